// Construction and destruction of the view, its pixel format and its properties.
#include "Scenik.h"

#include "Captions.h"
#include "GlText.h"
#include "host/Dialogs.h"

#include <GL/gl.h>

namespace {

// The view that last made its context current, or let go of the current one because it
// has none to make current. When no context is current and that view is the one asking,
// its context was released on purpose or could not be made current: its GL calls have no
// effect, as with one view. Any other view takes the thread back.
const TScenik* gContextHolder = nullptr;
int gLiveViews = 0;

} // namespace

TScenik::TScenik(TComponent* Owner) : TForm(Owner) {
    ViewCreated();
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
    const BOOL current = wglMakeCurrent(FDC, FRC);
    ClaimContext(); // before the box: other views draw behind it
    if (!current)
        ShowMessage("Inicjacja grafiki OpenGL nie powiod\xB3"
                    "a si\xEA");
    SetupViewport();
    SetCaption("Scenik, OpenGL " + GlText(glGetString(GL_VERSION)));
    FSceneReady = true;
}

TScenik::~TScenik() {
    SelectContext();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(FRC);
    ReleaseDC(Handle(), FDC);
    // The program goes on while it shows another view.
    if (LastViewGoes())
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
    SelectContext();
    if (FShowInfo)
        SetCaption(AmbientText(FNatezenieSwiatlaOtoczenia));
    SetupLighting();
    RenderFrame();
}

bool TScenik::GetMgla() const {
    SelectContext();
    return glIsEnabled(GL_FOG) != 0;
}

void TScenik::SetMgla(bool value) {
    SelectContext();
    if (value)
        glEnable(GL_FOG);
    else
        glDisable(GL_FOG);
    RenderFrame();
}

// Each view has its own context; in a program with several, whatever a view draws or sets
// up must reach its own, so every entry into the view's GL code selects it first. With one
// view it stays current from construction on, and selecting it issues no call.
void TScenik::SelectContext() const {
    const bool usable = FContextTried && FRC;
    const HGLRC current = wglGetCurrentContext();
    if (usable && current == FRC)
        return;
    if (!current && (gContextHolder == this || !usable))
        return;
    // A view without a context of its own must not draw into another view's.
    wglMakeCurrent(usable ? FDC : nullptr, usable ? FRC : nullptr);
    gContextHolder = this;
}

void TScenik::ClaimContext() {
    FContextTried = true;
    gContextHolder = this;
}

void TScenik::ViewCreated() {
    ++gLiveViews;
}

bool TScenik::LastViewGoes() {
    if (gContextHolder == this)
        gContextHolder = nullptr;
    return --gLiveViews == 0;
}
