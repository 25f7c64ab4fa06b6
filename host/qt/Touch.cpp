// Touchpad gestures and touchscreen fingers on the Qt host, as the mouse messages a form
// gets for them on Win32.
#include "Touch.h"

#include "Points.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace scenik::host {

namespace {

// The scale of a pinch that makes one wheel notch.
constexpr double kScalePerNotch = 1.1;
// Whole notches are counted with this much slack, so that 1.1 * 1.1 is two despite rounding.
constexpr double kNotchSlack = 1e-9;
// No real pinch goes this far; the bound keeps the counts far from overflowing.
constexpr double kMostNotches = 1000;
// Fingers closer than this when the pinch starts give no distance to compare with.
constexpr double kLeastPinchDistance = 1.0;

// Whole factors of kScalePerNotch in a scale, counted towards 1: 1.21 is 2, 0.95 is 0.
int NotchesIn(double scale) {
    const double steps = std::log(scale) / std::log(kScalePerNotch);
    const double whole = std::trunc(steps + std::copysign(kNotchSlack, steps));
    return static_cast<int>(std::clamp(whole, -kMostNotches, kMostNotches));
}

double ClampedScale(double scale) {
    const double most = std::pow(kScalePerNotch, kMostNotches + 1);
    return std::clamp(scale, 1 / most, most);
}

bool IsTouchScreen(const QInputDevice* device) {
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

// A mouse event made from a touch, by Qt or by the system, repeats what the touch itself
// has already sent.
bool ComesFromTouch(const QMouseEvent& event) {
    const Qt::MouseEventSource source = event.source();
    return source == Qt::MouseEventSynthesizedByQt || source == Qt::MouseEventSynthesizedBySystem ||
           IsTouchScreen(event.pointingDevice());
}

bool BlockedByModal(const QWindow& window) {
    const QWindow* modal = QGuiApplication::modalWindow();
    return modal && modal != &window;
}

const QEventPoint* FindPoint(const QTouchEvent& event, int id) {
    for (const QEventPoint& point : event.points())
        if (point.id() == id)
            return &point;
    return nullptr;
}

bool IsHeld(const QEventPoint* point) {
    return point && point->state() != QEventPoint::State::Released;
}

double Distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

TouchInput::TouchInput(const QWindow& window, FlagsFunction flags, SendFunction send)
    : FWindow(window), FFlags(flags), FSend(std::move(send)) {}

bool TouchInput::Handle(QEvent& event) {
    switch (event.type()) {
    case QEvent::NativeGesture:
        // Qt keeps the mouse and touches from a window that a modal box blocks, but not
        // the gestures.
        if (!BlockedByModal(FWindow))
            OnGesture(static_cast<const QNativeGestureEvent&>(event));
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto& touch = static_cast<QTouchEvent&>(event);
        // A touchpad's fingers move the pointer, which the system reports as a mouse.
        if (!IsTouchScreen(touch.device()))
            return false;
        // Accepted: Qt makes no mouse events of it.
        touch.accept();
        if (event.type() == QEvent::TouchCancel)
            OnCancel(touch.modifiers());
        else
            OnTouch(touch);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        if (ComesFromTouch(mouse))
            return true;
        FMouseButtons = mouse.buttons();
        return false;
    }
    default:
        return false;
    }
}

// Value of a zoom gesture: what its scale grew by since the last event (0.1: 10 % more).
// Rotations, swipes, pans and the smart zoom are no zoom.
void TouchInput::OnGesture(const QNativeGestureEvent& event) {
    switch (event.gestureType()) {
    case Qt::BeginNativeGesture:
    case Qt::EndNativeGesture:
        FGesture = {};
        break;
    case Qt::ZoomNativeGesture: {
        const double factor = 1 + event.value();
        if (!std::isfinite(factor) || factor <= 0)
            break;
        PinchTo(FGesture, FGesture.scale * factor, event.globalPosition(), event.modifiers());
        break;
    }
    default:
        break;
    }
}

void TouchInput::OnTouch(QTouchEvent& event) {
    if (event.type() == QEvent::TouchBegin)
        Reset();
    const Qt::KeyboardModifiers keys = event.modifiers();

    if (FPhase == TouchPhase::Dragging) {
        if (const QEventPoint* finger = FindPoint(event, FDragFinger)) {
            if (finger->position() != FDragPoint)
                DragTo(finger->position(), keys);
            if (finger->state() == QEventPoint::State::Released)
                EndDrag(keys, true);
        }
    }

    const QEventPoint* pressed = nullptr;
    for (const QEventPoint& point : event.points())
        if (point.state() == QEventPoint::State::Pressed)
            pressed = &point;
    const auto held = std::count_if(event.points().begin(), event.points().end(),
                                    [](const QEventPoint& point) { return IsHeld(&point); });
    if (pressed && FPhase != TouchPhase::Pinching) {
        if (event.type() == QEvent::TouchBegin && held == 1) {
            StartDrag(*pressed, keys);
        } else if (held >= 2) {
            if (FPhase == TouchPhase::Dragging)
                EndDrag(keys, false);
            // The new finger pinches with the one that dragged, else with any held.
            int other = FDragFinger;
            if (!IsHeld(FindPoint(event, other)) || other == pressed->id())
                for (const QEventPoint& point : event.points())
                    if (point.id() != pressed->id() && IsHeld(&point))
                        other = point.id();
            StartPinch(event, other, pressed->id());
        }
    }

    if (FPhase == TouchPhase::Pinching) {
        const QEventPoint* a = FindPoint(event, FPinchFingers[0]);
        const QEventPoint* b = FindPoint(event, FPinchFingers[1]);
        if (!IsHeld(a) || !IsHeld(b)) {
            EndPinch();
        } else {
            const double distance = Distance(a->position(), b->position());
            if (FPinchStartDistance < kLeastPinchDistance)
                FPinchStartDistance = distance;
            else
                PinchTo(FTouchPinch, distance / FPinchStartDistance,
                        (a->globalPosition() + b->globalPosition()) / 2, keys);
        }
    }

    if (event.type() == QEvent::TouchEnd) {
        if (FPhase == TouchPhase::Dragging)
            EndDrag(keys, true);
        Reset();
    }
}

void TouchInput::OnCancel(Qt::KeyboardModifiers keys) {
    if (FPhase == TouchPhase::Dragging)
        EndDrag(keys, false);
    Reset();
}

void TouchInput::Reset() {
    FPhase = TouchPhase::Idle;
    FDragFinger = -1;
    FTouchPinch = {};
}

// What is left of a notch goes with the pinch.
void TouchInput::EndPinch() {
    FPhase = TouchPhase::Idle;
    FTouchPinch = {};
}

void TouchInput::StartPinch(const QTouchEvent& event, int first, int second) {
    const QEventPoint* a = FindPoint(event, first);
    const QEventPoint* b = FindPoint(event, second);
    if (!a || !b)
        return;
    FPhase = TouchPhase::Pinching;
    FTouchPinch = {};
    FPinchFingers[0] = first;
    FPinchFingers[1] = second;
    FPinchStartDistance = Distance(a->position(), b->position());
}

// One WM_MOUSEWHEEL with Ctrl for every whole notch the pinch's scale has gained or lost
// since the last, at the pinch's centre on the screen. Spreading the fingers brings the
// scene closer, as a wheel notch towards the user does.
void TouchInput::PinchTo(Pinch& pinch, double scale, QPointF screenCentre,
                         Qt::KeyboardModifiers keys) {
    pinch.scale = ClampedScale(scale);
    const int target = NotchesIn(pinch.scale);
    const WPARAM flags = FFlags(FMouseButtons, keys) | MK_CONTROL;
    const LPARAM where = Packed(screenCentre);
    while (pinch.notchesSent != target) {
        const int step = target > pinch.notchesSent ? 1 : -1;
        pinch.notchesSent += step;
        const int delta = -step * WHEEL_DELTA;
        FSend(WM_MOUSEWHEEL, (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16) | flags, where);
    }
}

void TouchInput::StartDrag(const QEventPoint& finger, Qt::KeyboardModifiers keys) {
    FPhase = TouchPhase::Dragging;
    FDragFinger = finger.id();
    FDragPoint = finger.position();
    FSend(WM_LBUTTONDOWN, FFlags(Qt::LeftButton, keys), Packed(FDragPoint));
}

void TouchInput::DragTo(QPointF position, Qt::KeyboardModifiers keys) {
    FDragPoint = position;
    FSend(WM_MOUSEMOVE, FFlags(Qt::LeftButton, keys), Packed(position));
}

// The release of the dragging finger. Without `keepStep`, the finger is taken to rest
// first at its last point: the view keeps turning after a release only at the speed of
// the last step, and a drag that a second finger or a cancel ends is no flick.
void TouchInput::EndDrag(Qt::KeyboardModifiers keys, bool keepStep) {
    FPhase = TouchPhase::Idle;
    if (!keepStep)
        FSend(WM_MOUSEMOVE, FFlags(Qt::LeftButton, keys), Packed(FDragPoint));
    FSend(WM_LBUTTONUP, FFlags(Qt::NoButton, keys), Packed(FDragPoint));
}

// A point in the window's logical coordinates, or on the screen, in device pixels.
LPARAM TouchInput::Packed(QPointF position) const {
    return PackDevicePoint(position, FWindow.devicePixelRatio());
}

} // namespace scenik::host
