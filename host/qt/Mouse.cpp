// Buttons, double-clicks, the wheel and the hand-over of mouse moves on the Qt host, as
// Win32 gives them to a form.
#include "Mouse.h"

#include "FormWindow.h"
#include "Points.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace scenik::host {

const QEvent::Type kMoveHandOverEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

namespace {

using Clock = std::chrono::steady_clock;
// The hand-over of a drag's newest move (TakeInAndDeliverMove): how long the motions must
// have paused, how short a pass of the event loop that found nothing to do is, and the
// longest wait. Qt's main thread spends 3 to 15 us on each motion it takes from its reader
// thread, and the X server sends motions in bursts (at 4K, what it queued during an image
// transfer, just as the next frame starts): a frame begun on a burst's first motion draws
// a stale position. 40 us without a motion ends a burst; 2 ms bounds the wait, so that a
// pointer that never rests still gets its frames. Measured at 8000 Hz, frames that started
// on a stale position: with one pass of the loop 5.8 % at 1080p and 44 % at 4K, with the
// pause 3.2 and 7.1 %, for about 40 us of idle passes a step. Taking in only while passes
// bring newer moves, until a short pass alone, or until the server's pointer query came
// back measured no better (the benchmark notes, bench/README.md).
constexpr auto kMotionPause = std::chrono::microseconds(40);
constexpr auto kIdlePass = std::chrono::microseconds(8);
constexpr auto kTakeInLimit = std::chrono::milliseconds(2);
constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

// Win32's double-click rectangle, half width in pixels.
constexpr double kDoubleClickSlop = 2.0;

// A touchpad that reports only pixels scrolls this far for one notch of a wheel.
constexpr int kPixelsPerWheelNotch = 60;
// No real event turns this far; the bound keeps the sums far from overflowing.
constexpr qint64 kMostWheelUnits = 100 * WHEEL_DELTA;

// The turn of the vertical wheel in Win32's units (120 a notch). Qt's xcb backend swaps
// the two axes while Alt is held (Alt+wheel scrolls sideways in Qt's widgets); Win32 sends
// the vertical wheel as WM_MOUSEWHEEL whatever is held, so the swap is undone here. A
// horizontal wheel or a tilt is no zoom. An event with pixels only (some touchpads) counts
// kPixelsPerWheelNotch pixels as a notch.
int VerticalWheelUnits(const QWheelEvent& event) {
    const bool swapped = event.modifiers().testFlag(Qt::AltModifier);
    const QPoint angle = swapped ? event.angleDelta().transposed() : event.angleDelta();
    const QPoint pixels = swapped ? event.pixelDelta().transposed() : event.pixelDelta();
    const qint64 units =
        !angle.isNull() ? angle.y() : qint64(pixels.y()) * WHEEL_DELTA / kPixelsPerWheelNotch;
    return static_cast<int>(std::clamp(units, -kMostWheelUnits, kMostWheelUnits));
}

// The messages of a button: press, release, double-click, and for the back and forward
// buttons which of the two, in the high word of wParam.
struct ButtonMessages {
    UINT down, up, doubleClick;
    WORD xButton = 0;
};

bool MessagesOf(Qt::MouseButton button, ButtonMessages& messages) {
    switch (button) {
    case Qt::LeftButton:
        messages = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
        return true;
    case Qt::RightButton:
        messages = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
        return true;
    case Qt::MiddleButton:
        messages = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
        return true;
    case Qt::BackButton:
        messages = {WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON1};
        return true;
    case Qt::ForwardButton:
        messages = {WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON2};
        return true;
    default:
        return false;
    }
}

} // namespace

WPARAM MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (buttons & Qt::BackButton)
        flags |= MK_XBUTTON1;
    if (buttons & Qt::ForwardButton)
        flags |= MK_XBUTTON2;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

void FormWindow::OnMouseButton(const QMouseEvent& event, bool down) {
    ButtonMessages messages;
    if (!MessagesOf(event.button(), messages))
        return;
    UINT msg = down ? messages.down : messages.up;
    if (down) {
        const QPointF offset = event.position() - FLastPressPosition;
        const bool isDouble =
            !FLastPressWasDouble && event.button() == FLastPressButton &&
            event.timestamp() - FLastPressTime <=
                quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
            std::abs(offset.x()) <= kDoubleClickSlop && std::abs(offset.y()) <= kDoubleClickSlop;
        if (isDouble)
            msg = messages.doubleClick;
        FLastPressWasDouble = isDouble;
        FLastPressButton = event.button();
        FLastPressTime = event.timestamp();
        FLastPressPosition = event.position();
    }
    const WPARAM which = static_cast<WPARAM>(messages.xButton) << 16;
    Send(msg, which | MouseFlags(event.buttons(), event.modifiers()),
         ClientPoint(event.position()));
}

// Qt compresses a motion only against the events already in its queue when it reads
// them, so the frame for one move could start while newer ones have arrived. The position
// is kept instead and handed over from an event posted behind it, outside Qt's handling of
// mouse input (which must not be entered again): what has arrived meanwhile is taken in
// first, in a drag until the motions pause (a newer move replaces the position, anything
// else hands it over before itself), and then the newest position goes to the form.
void FormWindow::OnMouseMove(const QMouseEvent& event) {
    FPendingMove =
        PendingMove{MouseFlags(event.buttons(), event.modifiers()), ClientPoint(event.position())};
    FNewerMoveArrived = true;
    if (FTakingInEvents || FMoveDeliveryPosted)
        return;
    FMoveDeliveryPosted = true;
    QCoreApplication::postEvent(this, new QEvent(kMoveHandOverEvent));
}

void FormWindow::TakeInAndDeliverMove() {
    if (!FPendingMove)
        return;
    FTakingInEvents = true;
    const QPointer<FormWindow> alive(this);
    const bool dragging = FPendingMove->flags & kAnyButton;
    const Clock::time_point start = Clock::now();
    Clock::time_point lastMove = start;
    for (;;) {
        FNewerMoveArrived = false;
        const Clock::time_point passStart = Clock::now();
        QCoreApplication::processEvents();
        if (!alive)
            return;
        const Clock::time_point passEnd = Clock::now();
        if (FNewerMoveArrived)
            lastMove = passEnd;
        // Without a button held no frame is drawn: one pass does. In a drag, the motions
        // come in bursts (the X server sends what it queued while busy); Qt's main thread
        // spends microseconds on each, and one read meanwhile would be newer than the
        // frame's. The newest is handed over once the motions have paused and a pass has
        // found nothing to do, or after a bounded wait.
        if (!dragging || !FPendingMove || passEnd - start >= kTakeInLimit ||
            (passEnd - lastMove >= kMotionPause && passEnd - passStart < kIdlePass))
            break;
    }
    FTakingInEvents = false;
    DeliverPendingMove();
}

void FormWindow::DeliverPendingMove() {
    if (!FPendingMove)
        return;
    const PendingMove move = *FPendingMove;
    FPendingMove.reset();
    FOwner.Dispatch(WM_MOUSEMOVE, move.flags, move.point);
}

// One WM_MOUSEWHEEL for every notch's worth (120) of turning, so a fine-grained wheel
// or a touchpad zooms at the rate of a notched wheel; what is left waits for more, and a
// turn the other way starts afresh.
void FormWindow::OnWheel(const QWheelEvent& event) {
    const int delta = VerticalWheelUnits(event);
    if (delta == 0)
        return;
    if ((delta > 0) != (FWheelAccumulated > 0))
        FWheelAccumulated = 0;
    FWheelAccumulated += delta;
    const LPARAM screenPoint = PackDevicePoint(event.globalPosition(), devicePixelRatio());
    const WPARAM flags = MouseFlags(event.buttons(), event.modifiers());
    while (std::abs(FWheelAccumulated) >= WHEEL_DELTA) {
        const int notch = FWheelAccumulated > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
        FWheelAccumulated -= notch;
        Send(WM_MOUSEWHEEL, (static_cast<WPARAM>(static_cast<WORD>(notch)) << 16) | flags,
             screenPoint);
    }
}

} // namespace scenik::host
