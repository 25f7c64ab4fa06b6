// Construction and destruction of the view, its pixel format and its properties.
#include "Scenik.h"

#include "Captions.h"
#include "GlText.h"
#include "host/Dialogs.h"

#include <GL/gl.h>

TScenik::TScenik(TComponent* Owner) : TForm(Owner) {
    FInertiaTimer = new TTimer(this);
    FInertiaTimer->SetEnabled(false);
    FInertiaTimer->SetInterval(10);
    FInertiaTimer->SetOnTimer(Closure(this, &TScenik::InertiaTimerTick));

    FDC = GetDC(Handle());
    if (!SetupPixelFormat(FDC))
        ShowMessage("Nie uda\xB3o si\xEA ustali\xE6 formatu pikseli");
    FRC = wglCreateContext(FDC);
    if (!FRC)
        ShowMessage("Nie uda\xB3o si\xEA pobra\xE6 uchwytu kontekstu grafiki");
    if (!wglMakeCurrent(FDC, FRC))
        ShowMessage("Inicjacja grafiki OpenGL nie powiod\xB3"
                    "a si\xEA");
    SetupViewport();
    SetCaption("Scenik, OpenGL " + GlText(glGetString(GL_VERSION)));
    FSceneReady = true;
}

TScenik::~TScenik() {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(FRC);
    ReleaseDC(Handle(), FDC);
    PostQuitMessage(0);
}

bool TScenik::SetupPixelFormat(HDC dc) {
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = 32;
    request.cDepthBits = 16;
    request.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc, &request);
    if (format == 0)
        return false;
    return SetPixelFormat(dc, format, &request) == TRUE;
}

void TScenik::SetKolorTla(TColor value) {
    FKolorTla = value;
    RenderFrame();
}

void TScenik::SetNatezenieSwiatlaOtoczenia(float value) {
    if (!(value >= 0))
        value = 0;
    if (value > 1)
        value = 1;
    FNatezenieSwiatlaOtoczenia = value;
    if (FShowInfo)
        SetCaption(AmbientText(FNatezenieSwiatlaOtoczenia));
    SetupLighting();
    RenderFrame();
}

bool TScenik::GetMgla() const {
    return glIsEnabled(GL_FOG) != 0;
}

void TScenik::SetMgla(bool value) {
    if (value)
        glEnable(GL_FOG);
    else
        glDisable(GL_FOG);
    RenderFrame();
}
