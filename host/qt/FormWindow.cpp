// A form's QWindow on the Qt host: Qt's events turned into the form's window messages,
// with the merging of paints, the settling of an interactive move or resize, keys and
// window states; the mouse's messages are in Mouse.cpp, touch in Touch.cpp.
#include "FormWindow.h"

#include "Display.h"
#include "KeyReleaseHold.h"
#include "Keys.h"
#include "Mouse.h"
#include "Points.h"
#include "Text.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace scenik::host {

namespace {

// Posted to merge the expose events of one moment into a single WM_PAINT.
const QEvent::Type kPaintEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// An interactive move or resize has ended once the geometry has been still this long.
constexpr int kSizeMoveSettleMs = 250;
// How long the geometry changes that a window-state change brings count as part of it.
constexpr int kStateChangeSettleMs = 500;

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
    return PackDevicePoint(position, devicePixelRatio());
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
        if (event->type() == kMoveHandOverEvent) {
            FMoveDeliveryPosted = false;
            TakeInAndDeliverMove();
            return true;
        }
        if (event->type() == kPaintEvent) {
            FPaintPending = false;
            // Hidden or no longer exposed since the paint was asked for: no paint now; the
            // window's next expose event asks for one.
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
    const QSize client(designed.width() - frame.left() - frame.right(),
                       designed.height() - frame.top() - frame.bottom());
    if (FOwner.placedBySystem) {
        resize(client);
        return;
    }
    // One request for the client's place and size, as the window's geometry was asked for
    // from the start. A resize and then the frame's place (a second request, under another
    // gravity) now and then left the frame a title bar too high under a busy openbox: the
    // client area, not the frame, at the designed place (3 of 90 runs at load 40).
    setGeometry(QRect(designed.topLeft() + QPoint(frame.left(), frame.top()), client));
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
