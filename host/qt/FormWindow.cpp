#include "FormWindow.h"

#include "Display.h"
#include "Keys.h"
#include "Text.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace scenik::host {

namespace {

// Posted to merge the expose events of one moment into a single WM_PAINT.
const QEvent::Type kPaintEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
// Posted to hand over the pointer's newest position.
const QEvent::Type kMoveEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

using Clock = std::chrono::steady_clock;
// The hand-over of a drag's newest move: how long the motions must have paused, how short
// a pass of the event loop that found nothing to do is, and the longest wait.
constexpr auto kMotionPause = std::chrono::microseconds(40);
constexpr auto kIdlePass = std::chrono::microseconds(8);
constexpr auto kTakeInLimit = std::chrono::milliseconds(2);
constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

// An interactive move or resize has ended once the geometry has been still this long.
constexpr int kSizeMoveSettleMs = 250;
// How long the geometry changes that a window-state change brings count as part of it.
constexpr int kStateChangeSettleMs = 500;
// Win32's double-click rectangle, half width in pixels.
constexpr double kDoubleClickSlop = 2.0;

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

LPARAM PackPoint(int x, int y) {
    return static_cast<LPARAM>((static_cast<DWORD>(x) & 0xFFFF) |
                               ((static_cast<DWORD>(y) & 0xFFFF) << 16));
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

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift << ssShift;
    if (modifiers & Qt::ControlModifier)
        shift << ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift << ssAlt;
    return shift;
}

FormWindow::FormWindow(TFormPrivate& owner)
    : FOwner(owner), FTouch(*this, MouseFlags, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
          Send(msg, wParam, lParam);
      }) {
    setSurfaceType(QSurface::OpenGLSurface);
    FSizeMoveSettle.setSingleShot(true);
    FSizeMoveSettle.setInterval(kSizeMoveSettleMs);
    QObject::connect(&FSizeMoveSettle, &QTimer::timeout, [this] { Send(WM_EXITSIZEMOVE, 0, 0); });
}

int FormWindow::DeviceWidth() const {
    return static_cast<int>(std::lround(width() * devicePixelRatio()));
}
int FormWindow::DeviceHeight() const {
    return static_cast<int>(std::lround(height() * devicePixelRatio()));
}

void FormWindow::Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    DeliverPendingMove();
    FOwner.Dispatch(msg, wParam, lParam);
}

LPARAM FormWindow::ClientPoint(QPointF position) const {
    const qreal ratio = devicePixelRatio();
    return PackPoint(static_cast<int>(std::floor(position.x() * ratio)),
                     static_cast<int>(std::floor(position.y() * ratio)));
}

bool FormWindow::event(QEvent* event) {
    // A key release held back goes before any other input.
    KeyReleaseHold::Instance().Before(*event);
    // Gestures, touches, and the mouse events made of touches.
    if (FTouch.Handle(*event))
        return true;
    switch (event->type()) {
    case QEvent::Expose:
        if (isExposed()) {
            FitFrameOnce();
            TakePresentSize(FOwner.dc.get());
            RequestPaint();
        }
        break;
    case QEvent::Show:
        // Once the native window is the one that is shown, and before it is mapped.
        FIcon.SetOn(*this);
        SetClassOnServer(winId(), ToUnicode(Application->Title()).toUtf8().constData());
        break;
    case QEvent::Resize:
        OnResize();
        break;
    case QEvent::Move:
        GeometryChanged();
        break;
    case QEvent::Close:
        event->ignore();
        Send(WM_CLOSE, 0, 0);
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        OnKey(static_cast<QKeyEvent&>(*event), event->type() == QEvent::KeyPress);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        OnMouseButton(static_cast<QMouseEvent&>(*event), event->type() == QEvent::MouseButtonPress);
        return true;
    case QEvent::MouseButtonDblClick:
        return true; // the second press has already been sent as the double-click message
    case QEvent::MouseMove:
        OnMouseMove(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::Wheel:
        OnWheel(static_cast<QWheelEvent&>(*event));
        return true;
    case QEvent::WindowStateChange:
        OnStateChange();
        break;
    case QEvent::FocusOut:
        FKeysDown.clear(); // their releases go to another window
        break;
    default:
        if (event->type() == kMoveEvent) {
            FMoveDeliveryPosted = false;
            TakeInAndDeliverMove();
            return true;
        }
        if (event->type() == kPaintEvent) {
            FPaintPending = false;
            // Hidden since the paint was asked for: the server's word of it comes later.
            if (isVisible() && isExposed())
                Send(WM_PAINT, 0, 0);
            return true;
        }
        break;
    }
    return QWindow::event(event);
}

void FormWindow::RequestPaint() {
    if (FPaintPending)
        return;
    FPaintPending = true;
    QCoreApplication::postEvent(this, new QEvent(kPaintEvent), Qt::LowEventPriority);
}

// With a window manager the designed size is the outer one: once the frame is known,
// the client area shrinks by it and the frame goes to the designed position. A window
// manager that has already given the window a size of its own (a tiling one: the window
// fills its tile) keeps it: it would refuse the request, and Qt would take the size asked
// for as the window's.
void FormWindow::FitFrameOnce() {
    if (FFrameFitted)
        return;
    FFrameFitted = true;
    FStateChanged.start();
    const QMargins frame = frameMargins();
    const QRect& designed = FOwner.designed;
    if (frame.isNull() || windowStates() != Qt::WindowNoState || size() != designed.size())
        return;
    resize(designed.width() - frame.left() - frame.right(),
           designed.height() - frame.top() - frame.bottom());
    if (!FOwner.placedBySystem)
        setFramePosition(designed.topLeft());
}

void FormWindow::OnResize() {
    WPARAM kind = SIZE_RESTORED;
    if (windowStates() & Qt::WindowMinimized)
        kind = SIZE_MINIMIZED;
    else if (windowStates() & Qt::WindowMaximized)
        kind = SIZE_MAXIMIZED;
    Send(WM_SIZE, kind, PackPoint(DeviceWidth(), DeviceHeight()));
    GeometryChanged();
}

// X11 does not announce the end of an interactive move or resize: it is taken to have
// ended when the geometry has been still for a while. Maximising, restoring and the
// start-up fit move the window too, but are no such loop; nor is the placing of a window
// that has not yet been on the screen.
void FormWindow::GeometryChanged() {
    if (!isVisible() || !FFrameFitted || windowStates() != Qt::WindowNoState)
        return;
    if (FStateChanged.isValid() && FStateChanged.elapsed() < kStateChangeSettleMs)
        return;
    FSizeMoveSettle.start();
}

void FormWindow::OnKey(const QKeyEvent& event, bool down) {
    // A held key repeats as presses alone (see RepeatHeldKeysWithPressesOnly); where the
    // server still sends release-press pairs, Qt marks the releases whose press it has read
    // already, and the others wait until it is known what they are (KeyReleaseHold).
    if (!down && event.isAutoRepeat())
        return;
    const quint32 code = event.nativeScanCode();
    const auto time = static_cast<quint32>(event.timestamp());
    KeyReleaseHold& releases = KeyReleaseHold::Instance();
    const bool paired = down && releases.PairedPress(code, time);
    const bool held = std::find(FKeysDown.begin(), FKeysDown.end(), code) != FKeysDown.end();
    const bool repeat = down && (held || paired || event.isAutoRepeat());
    if (down && !held)
        FKeysDown.push_back(code);
    const KeyTranslation translated = TranslateKey(event);
    const WORD key = translated.virtualKey;
    // AltGr is Ctrl and Alt held, as Win32 reports it: a character typed with it is no
    // command, and AltGr with an arrow acts as Ctrl+Alt with it.
    TShiftState shift = ShiftOf(event.modifiers());
    if (translated.altGr)
        shift << ssCtrl << ssAlt;
    // As on Win32: the system key messages are for Alt without Ctrl (so not for AltGr),
    // and for the Alt key's own release; lParam's context bit tells that Alt is held.
    const bool alt = shift.Contains(ssAlt);
    const bool system = !shift.Contains(ssCtrl) && (alt || (!down && key == VK_MENU));
    UINT msg = down ? WM_KEYDOWN : WM_KEYUP;
    if (system)
        msg = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    const LPARAM lParam = KeyLParam(translated, down, repeat, alt);
    auto deliver = [window = QPointer<FormWindow>(this), down, code, shift, msg, key, lParam] {
        if (!window)
            return;
        if (!down)
            std::erase(window->FKeysDown, code);
        window->FOwner.currentKeyShift = shift;
        window->FOwner.translatingKey = true;
        window->Send(msg, key, lParam);
        window->FOwner.translatingKey = false;
    };
    if (down)
        deliver();
    else
        releases.Release(*this, code, time, std::move(deliver));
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
    QCoreApplication::postEvent(this, new QEvent(kMoveEvent));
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
    const qreal ratio = devicePixelRatio();
    const LPARAM screenPoint =
        PackPoint(static_cast<int>(std::floor(event.globalPosition().x() * ratio)),
                  static_cast<int>(std::floor(event.globalPosition().y() * ratio)));
    const WPARAM flags = MouseFlags(event.buttons(), event.modifiers());
    while (std::abs(FWheelAccumulated) >= WHEEL_DELTA) {
        const int notch = FWheelAccumulated > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
        FWheelAccumulated -= notch;
        Send(WM_MOUSEWHEEL, (static_cast<WPARAM>(static_cast<WORD>(notch)) << 16) | flags,
             screenPoint);
    }
}

// A maximise or restore by the window manager reaches the form as a system command.
void FormWindow::OnStateChange() {
    const Qt::WindowStates state = windowStates();
    const Qt::WindowStates previous = FLastState;
    FLastState = state;
    FStateChanged.start();
    if (FExpectedState == state) {
        FExpectedState.reset();
        return;
    }
    if ((state & Qt::WindowMaximized) && !(previous & Qt::WindowMaximized))
        Send(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    else if ((state & Qt::WindowMinimized) && !(previous & Qt::WindowMinimized))
        Send(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else if (state == Qt::WindowNoState && previous != Qt::WindowNoState)
        Send(WM_SYSCOMMAND, SC_RESTORE, 0);
}

} // namespace scenik::host
