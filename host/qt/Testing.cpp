// The test seams on the Qt host: processing events, waiting, sending keys, windows' ids
// and titles.
#include "../internal/Testing.h"

#include "../internal/CallLog.h"
#include "FormWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

namespace scenik::host {

namespace HostTesting {

// A positive time is run out in full even when no event comes; zero or less makes a single pass
// over what is already queued.
void ProcessEvents(int milliseconds) {
    if (!QCoreApplication::instance())
        return;
    if (milliseconds <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The pause keeps an idle wait from spinning the processor.
        QThread::msleep(1);
    }
}

// The condition is tested before any event is processed, so one that already holds returns at
// once; a timeout of -1 never expires.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

void SendKeyDown(TForm& form, WORD key, TShiftState shift) {
    TFormPrivate& owner = PrivateOf(form.Handle());
    // Both fields are set before the dispatch, which runs within this call.
    owner.currentKeyShift = shift;
    owner.translatingKey = true;
    const bool alt = shift.Contains(ssAlt);
    // Ctrl+Alt, as AltGr counts, stays WM_KEYDOWN but keeps the context bit: lParam is 0x20000001
    // with Alt, else 1.
    owner.Dispatch(alt && !shift.Contains(ssCtrl) ? WM_SYSKEYDOWN : WM_KEYDOWN, key,
                   alt ? (LPARAM(1) << 29) | 1 : 1);
    owner.translatingKey = false;
}

unsigned long NativeWindowId(HWND window) {
    // winId() creates the native window if there is none yet.
    return window ? static_cast<unsigned long>(PrivateOf(window).window->winId()) : 0;
}

bool SizeMoveEndPending(HWND window) {
    return window && PrivateOf(window).window->SizeMoveEndPending();
}

// The title comes back as UTF-8, empty for a null window.
std::string WindowTitle(HWND window) {
    return window ? PrivateOf(window).window->title().toStdString() : std::string();
}

} // namespace HostTesting

} // namespace scenik::host
