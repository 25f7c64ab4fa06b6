// Window-level Win32 calls.
#include "../internal/CallLog.h"
#include "FormWindow.h"

namespace scenik::host {

BOOL ShowWindow(HWND window, int command) {
    if (!window)
        return FALSE;
    FormWindow& native = *PrivateOf(window).window;
    // Read before anything changes, because the result says whether the window was visible
    // earlier, not whether the call succeeded.
    const bool wasVisible = native.isVisible();
    Qt::WindowStates target = Qt::WindowNoState;
    switch (command) {
    case SW_SHOWMAXIMIZED:
        target = Qt::WindowMaximized;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        target = Qt::WindowNoState;
        break;
    // Any other command keeps the present state, so SW_SHOW leaves a maximised window maximised.
    default:
        target = native.windowStates();
        break;
    }
    // Announced before setWindowStates asks for it, and only when the state really differs.
    if (target != native.windowStates())
        native.ExpectState(target);
    native.setWindowStates(target);
    native.setVisible(true);
    return wasVisible ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
    ReportCall([&] { return "PostQuitMessage(" + std::to_string(exitCode) + ")"; });
    Application->PostQuit(exitCode);
}

} // namespace scenik::host
