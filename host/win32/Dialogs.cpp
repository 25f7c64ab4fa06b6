#include "Dialogs.h"

#include "../Dialogs.h"
#include "FormWindow.h"
#include "Text.h"

#include <vector>

namespace {
std::vector<UINT> gOpenBoxStyles;
} // namespace

const std::vector<UINT>& OpenBoxStyles() {
    return gOpenBoxStyles;
}

int ShowModalBox(HWND owner, const AnsiString& text, const AnsiString& caption, UINT style) {
    gOpenBoxStyles.push_back(style);
    const int result = MessageBoxW(owner, ToWide(text).c_str(), ToWide(caption).c_str(), style);
    gOpenBoxStyles.pop_back();
    return result;
}

void ShowMessage(const AnsiString& Msg) {
    ShowModalBox(DefaultBoxOwner(), Msg, Application->Title(), MB_OK);
}

int HostMessageBoxA(HWND owner, const char* text, const char* caption, UINT style) {
    return ShowModalBox(owner, text, caption, style);
}
