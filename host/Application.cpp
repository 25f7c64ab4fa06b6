// TApplication on every host: the main form, running the message loop, ending it, and
// tearing the forms down; the loop itself and the window system are the host's
// (internal/FormHost.h).
#include "internal/FormHost.h"

namespace scenik::host {

TApplication::TApplication() : TComponent(nullptr) {}

// A toolkit's own statics may already be gone at exit, so tearing the host down is left to
// Finalize, which whoever ran Initialize calls (the process entry does).
TApplication::~TApplication() = default;

AnsiString TApplication::Title() const {
    return FTitle.IsEmpty() ? ExecutableName() : FTitle;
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
    if (!MessageLoopReady() || !FMainForm || FQuitPosted)
        return;
    FMainForm->Show();
    FRunning = true;
    RunMessageLoop();
    FRunning = false;
}

void TApplication::Terminate() {
    PostQuit(0);
}

// A quit asked for before the loop runs keeps it from running at all.
void TApplication::PostQuit(int exitCode) {
    if (FRunning)
        QuitMessageLoop(exitCode);
    else
        FQuitPosted = true;
}

void TApplication::Finalize() {
    DestroyComponents();
    ReleaseWindowSystem();
    FMainForm = nullptr;
    FQuitPosted = false;
}

} // namespace scenik::host
