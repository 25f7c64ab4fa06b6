// The test seams on Win32: processing what waits, waiting, sending keys with a shift
// state, windows' ids and titles.
#include "../internal/Testing.h"

#include "FormWindow.h"
#include "Text.h"

#include <chrono>

namespace scenik::host {

namespace HostTesting {

namespace {

using Clock = std::chrono::steady_clock;

// Dispatches what waits. A WM_QUIT that a destroyed form posted outside Run has no loop
// to end here: it is dropped.
void DispatchWaiting() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Sleeps until a message arrives or `until` passes, 5 ms at most.
void WaitForMessages(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    // The lower clamp keeps a deadline just passed from becoming a huge unsigned wait: -3 ms left
    // gives 0, 2 gives 2, 40 gives 5. The cap lets WaitUntil test its condition again even when no
    // message arrives.
    const auto wait = std::min<long long>(std::max<long long>(left.count(), 0), 5);
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(wait), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
}

} // namespace

void ProcessEvents(int milliseconds) {
    // Drained before the deadline is even set, so a call with 0 ms still delivers what is already
    // queued.
    DispatchWaiting();
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < until) {
        WaitForMessages(until);
        DispatchWaiting();
    }
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        // The condition gets a last look at the deadline, so one that came true just after the
        // loop's test still counts.
        if (Clock::now() >= until)
            return done();
        WaitForMessages(until);
        DispatchWaiting();
    }
    return true;
}

void SendKeyDown(TForm& form, WORD key, TShiftState shift) {
    const HWND window = form.Handle();
    TFormPrivate& owner = *PrivateOf(window);
    owner.sentKeyShift = shift;
    const bool alt = shift.Contains(ssAlt);
    const bool system = alt && !shift.Contains(ssCtrl);
    // Alt without Ctrl makes a system key, while Ctrl+Alt stays an ordinary one, as Windows itself
    // sends them. Bit 29 of the LPARAM says Alt is down and the low word is the repeat count, so
    // Alt+Enter goes out with 0x20000001.
    SendMessageW(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, alt ? (LPARAM(1) << 29) | 1 : 1);
    owner.sentKeyShift.reset();
}

unsigned long NativeWindowId(HWND window) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window));
}

std::string WindowTitle(HWND window) {
    if (!window)
        return {};
    // The extra unit is room for the terminating null; the resize then cuts the string to the
    // count really copied.
    std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    title.resize(static_cast<std::size_t>(GetWindowTextW(window, title.data(), int(title.size()))));
    return ToUtf8(title);
}

} // namespace HostTesting

} // namespace scenik::host
