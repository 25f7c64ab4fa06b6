// Message boxes on Win32, with the styles of the boxes open for the test seams.
#include "Dialogs.h"

#include "../Dialogs.h"
#include "FormWindow.h"
#include "Text.h"

#include <vector>

namespace scenik::host {

namespace {
std::vector<UINT> gOpenBoxStyles;
} // namespace

const std::vector<UINT>& OpenBoxStyles() {
    return gOpenBoxStyles;
}

int ShowModalBox(HWND owner, const AnsiString& text, const AnsiString& caption, UINT style) {
    // A box opened over another returns first, so pushes and pops pair up and back() belongs to
    // the innermost.
    gOpenBoxStyles.push_back(style);
    const int result = MessageBoxW(owner, ToWide(text).c_str(), ToWide(caption).c_str(), style);
    gOpenBoxStyles.pop_back();
    return result;
}

void ShowMessage(const AnsiString& Msg) {
    ShowModalBox(DefaultBoxOwner(), Msg, Application->Title(), MB_OK);
}

} // namespace scenik::host

// The system-wide name that <windows.h> routes the forms' MessageBoxA to (win32/System.h).
int HostMessageBoxA(HWND owner, const char* text, const char* caption, UINT style) {
    return scenik::host::ShowModalBox(owner, text, caption, style);
}
