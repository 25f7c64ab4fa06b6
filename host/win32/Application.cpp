// The application object on Win32: the window class, the GetMessage loop, the error box
// and the screen.
#include "../internal/CallLog.h"
#include "../internal/FormHost.h"

#include "Dialogs.h"
#include "FormWindow.h"
#include "Text.h"

#include <string>

namespace scenik::host {

namespace {
TApplication gApplication;
TScreen gScreen;
} // namespace

// The executable's file name without its extension ("scenik" for scenik.exe), in the
// forms' code page.
AnsiString ExecutableName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return AnsiString();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return FromWide(name);
}

TApplication* Application = &gApplication;
TScreen* Screen = &gScreen;

void TApplication::Initialize() {
    // Client sizes, mouse positions and the screen in the display's own pixels, as on a
    // scaled display the viewport must cover the whole client area.
    ReportCall([] { return std::string("SetProcessDPIAware()"); });
    SetProcessDPIAware();
    RegisterFormClass();
}

void TApplication::SetTitle(const AnsiString& value) {
    FTitle = value;
}

void ReleaseWindowSystem() {}

bool MessageLoopReady() {
    return true;
}

void RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void QuitMessageLoop(int exitCode) {
    PostQuitMessage(exitCode);
}

void TApplication::ShowException(const Exception* E) {
    ShowModalBox(DefaultBoxOwner(), E ? E->Message() : AnsiString(), Title(), MB_OK | MB_ICONERROR);
}

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}
int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

} // namespace scenik::host
