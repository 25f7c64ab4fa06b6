// The application object on Win32: the window class, the GetMessage loop, the error box
// and the screen.
#include "../Forms.h"

#include "Dialogs.h"
#include "FormWindow.h"

namespace {
TApplication gApplication;
TScreen gScreen;
} // namespace

TApplication* Application = &gApplication;
TScreen* Screen = &gScreen;

TApplication::TApplication() : TComponent(nullptr) {}
TApplication::~TApplication() = default;

void TApplication::Initialize() {
    // Client sizes, mouse positions and the screen in the display's own pixels, as on a
    // scaled display the viewport must cover the whole client area.
    SetProcessDPIAware();
    RegisterFormClass();
}

void TApplication::Finalize() {
    DestroyComponents();
    FMainForm = nullptr;
    FQuitPosted = false;
}

void TApplication::AddForm(TForm* form) {
    if (!FMainForm)
        FMainForm = form;
}

void TApplication::FormDestroyed(TForm* form) {
    if (FMainForm == form)
        FMainForm = nullptr;
}

void TApplication::Run() {
    if (!FMainForm || FQuitPosted)
        return;
    FMainForm->Show();
    FRunning = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    FRunning = false;
}

void TApplication::Terminate() {
    PostQuit(0);
}

void TApplication::PostQuit(int exitCode) {
    if (FRunning)
        PostQuitMessage(exitCode);
    else
        FQuitPosted = true;
}

void TApplication::ShowException(const Exception* E) {
    ShowModalBox(DefaultBoxOwner(), E ? E->Message() : AnsiString(), "Scenik",
                 MB_OK | MB_ICONERROR);
}

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}
int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}
