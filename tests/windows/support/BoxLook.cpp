/*
 * Describes a message box from its live windows. One enumeration picks the box among the calling
 * thread's top-level windows, a second visits its descendants, and both callbacks write their
 * results through the pointer carried in the LPARAM.
 */
#include "BoxLook.h"

#include <string>

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && ClassOf(window) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = window;
        // FALSE ends the enumeration, so the first visible match is the one kept.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK LookAtControl(HWND control, LPARAM look) {
    auto& seen = *reinterpret_cast<BoxLook*>(look);
    if (!IsWindowVisible(control))
        return TRUE;
    const std::wstring name = ClassOf(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    // The type in a static's style is a number, not a flag, so the other style bits are masked off
    // before the comparison.
    if (_wcsicmp(name.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON &&
        SendMessageW(control, STM_GETICON, 0, 0) != 0)
        seen.ShowsIcon = true;
    if (_wcsicmp(name.c_str(), L"Button") == 0)
        seen.VisibleButtons.push_back(GetDlgCtrlID(control));
    return TRUE;
}

} // namespace

BoxLook LookAtOpenBox() {
    BoxLook look;
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (!box)
        return look;
    look.Found = true;
    look.Owner = GetWindow(box, GW_OWNER);
    EnumChildWindows(box, LookAtControl, reinterpret_cast<LPARAM>(&look));
    return look;
}
