// Status captions and the about box.
#include "Captions.h"

#include "GlText.h"
#include "Scenik.h"

#include <GL/glu.h>

#include <cmath>

namespace {

// Whole degrees, halves upwards.
float RoundedDegrees(float angle) {
    return static_cast<float>(std::floor(angle + 0.5));
}

} // namespace

AnsiString AmbientText(float intensity) {
    // In double: a single-precision product would round 0.51f (just below) up to 51.
    const int percent = static_cast<int>(100.0 * intensity);
    return "Natezenie oswietlenia otoczenia: " + IntToStr(percent) + "%";
}

AnsiString SpeedText(float speedPhi, float speedTheta) {
    return "Szybkosc obrotow: Phi=" + FloatToStr(speedPhi) + ", Theta=" + FloatToStr(speedTheta);
}

AnsiString CameraText(float r, float phi, float theta, float x, float y) {
    // Two passes of the wrap bring anything from -720 up to 1080 into [0, 360).
    for (int pass = 0; pass < 2; ++pass) {
        if (phi >= 360)
            phi = phi - 360;
        if (phi < 0)
            phi = phi + 360;
    }
    return "Kamera: R=" + FloatToStr(r) + ", Phi=" + FloatToStr(RoundedDegrees(phi)) +
           ", Theta=" + FloatToStr(RoundedDegrees(theta)) + ", X=" + FloatToStr(x) +
           ", Y=" + FloatToStr(y);
}

void TScenik::ShowCameraInfo() {
    SetCaption(CameraText(FCameraR, FCameraPhi + FDragPhi, FCameraTheta + FDragTheta,
                          FCameraX + FDragX, FCameraY + FDragY));
}

AnsiString TScenik::AboutText() const {
    SelectContext();
    return "Scenik 1.1\n"
           "Formularz z widokiem OpenGL i nawigacj\xB9 mysz\xB9\n\n"
           "OpenGL, wersja " +
           GlText(glGetString(GL_VERSION)) + "\nGLU, wersja " + GlText(gluGetString(GLU_VERSION));
}

void TScenik::ShowAbout() {
    MessageBoxA(Handle(), AboutText().c_str(), "TScenik", MB_ICONINFORMATION);
}
