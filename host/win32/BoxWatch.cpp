// HostTesting::WatchModalBoxes: the box that is open is reported, then closed with OK.
#include "../internal/Testing.h"
#include "Dialogs.h"
#include "FormWindow.h"
#include "Text.h"

#include <string>

namespace scenik::host {

namespace HostTesting {

namespace {

// A message box's text is the static control with this id, on Windows and in Wine.
constexpr int kBoxTextId = 0xFFFF;
constexpr UINT_PTR kNoTimer = 0;

std::function<void(const ModalBox&)> gBoxObserver;
UINT_PTR gBoxPoll = kNoTimer;
// Keeps the 20 ms poll from reporting one box twice while it is still closing.
HWND gLastReported = nullptr;

std::wstring TextOf(HWND window) {
    // The reported length leaves out the terminator, hence the extra character: for "OK" the
    // buffer holds 3, then shrinks to the 2 copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

// Matches the window class of system dialogs; FALSE ends the enumeration at the first visible one.
BOOL CALLBACK FindOpenBox(HWND window, LPARAM found) {
    wchar_t className[16];
    if (IsWindowVisible(window) && GetClassNameW(window, className, 16) &&
        std::wstring(className) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Runs from the box's own message loop, on the thread blocked in MessageBoxW, so that thread's
// windows are the ones to search.
void CALLBACK PollModalBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindOpenBox, reinterpret_cast<LPARAM>(&box));
    // With no style recorded, the dialog did not come from ShowModalBox, and back() below would
    // have no element to read.
    if (!box || box == gLastReported || !gBoxObserver || OpenBoxStyles().empty())
        return;
    // Set before the observer runs, so a poll nested inside it returns early.
    gLastReported = box;
    const UINT icon = OpenBoxStyles().back() & MB_ICONMASK;
    ModalBox seen;
    seen.Title = ToUtf8(TextOf(box));
    if (HWND text = GetDlgItem(box, kBoxTextId))
        seen.Text = ToUtf8(TextOf(text));
    seen.Information = icon == MB_ICONINFORMATION;
    seen.Critical = icon == MB_ICONERROR;
    const HWND owner = GetWindow(box, GW_OWNER);
    seen.TransientForForm = IsFormWindow(owner);
    auto observer = gBoxObserver; // the observer may stop the watch
    observer(seen);
    if (HWND ok = GetDlgItem(box, IDOK))
        SendMessageW(ok, BM_CLICK, 0, 0);
    else
        PostMessageW(box, WM_COMMAND, IDOK, 0);
}

} // namespace

void WatchModalBoxes(std::function<void(const ModalBox&)> observer) {
    gBoxObserver = std::move(observer);
    if (!gBoxObserver) {
        if (gBoxPoll != kNoTimer)
            KillTimer(nullptr, gBoxPoll);
        gBoxPoll = kNoTimer;
        return;
    }
    // A new observer reuses the running timer. It belongs to the calling thread, which must
    // therefore be the one that opens the boxes.
    if (gBoxPoll == kNoTimer)
        gBoxPoll = SetTimer(nullptr, 0, 20, PollModalBox);
}

} // namespace HostTesting

} // namespace scenik::host
