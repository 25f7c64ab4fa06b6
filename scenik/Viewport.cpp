// Viewport, projection and the maximise toggle.
#include "Scenik.h"

#include <GL/gl.h>

void TScenik::SetupViewport() {
    SelectContext();
    glViewport(0, 0, ClientWidth(), ClientHeight());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // An empty client area (a minimised window) keeps the identity until the next size;
    // a frustum with equal bounds would only leave a GL error behind.
    if (ClientWidth() > 0 && ClientHeight() > 0) {
        const float aspect = static_cast<float>(static_cast<long double>(ClientHeight()) /
                                                static_cast<long double>(ClientWidth()));
        glFrustum(-0.1, 0.1, -0.1 * aspect, 0.1 * aspect, 0.3, 100);
    }
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    SetupLighting();
}

void TScenik::ToggleMaximized() {
    FMaximized = !FMaximized;
    if (FMaximized)
        ShowWindow(Handle(), SW_SHOWMAXIMIZED);
    else
        ShowWindow(Handle(), SW_RESTORE);
    SetupViewport();
}
