/*
 * Plays touch, emulated mouse, plain mouse and touchpad gesture input into a form through Qt's
 * window-system interface. Each Deliver function finds the form's QWindow, maps the points it is
 * given to global positions, queues one event and flushes the queue, so the form has been handed
 * it on return. Touches, their cancel and the emulated pointer share one registered touchscreen,
 * and gestures come from a registered touchpad. ScreenParam goes the other way and works out the
 * packed screen position to compare with.
 */
#include "QtTouch.h"

#include "QtEvents.h"

#include "host/internal/Testing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Made once the application exists, and registered as the platform plugin registers a
// device it finds; the application owns them.
const QPointingDevice* Registered(QPointingDevice* device) {
    device->setParent(QCoreApplication::instance());
    QWindowSystemInterface::registerInputDevice(device);
    return device;
}

const QPointingDevice* TouchScreen() {
    // A local static puts construction off to the first use, when there is an application to be
    // the parent. The device reports up to ten points and has no buttons.
    static const QPointingDevice* device = Registered(new QPointingDevice(
        "test touchscreen", 9001, QInputDevice::DeviceType::TouchScreen,
        QPointingDevice::PointerType::Finger,
        QInputDevice::Capability::Position | QInputDevice::Capability::Area, 10, 0));
    return device;
}

const QPointingDevice* TouchPad() {
    // The system id must differ from the touchscreen's. This device reports up to five points and
    // has two buttons.
    static const QPointingDevice* device = Registered(new QPointingDevice(
        "test touchpad", 9002, QInputDevice::DeviceType::TouchPad,
        QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 5, 2));
    return device;
}

QEventPoint::State QtState(FingerState state) {
    switch (state) {
    case FingerState::Down:
        return QEventPoint::State::Pressed;
    case FingerState::Moved:
        return QEventPoint::State::Updated;
    case FingerState::Still:
        return QEventPoint::State::Stationary;
    case FingerState::Up:
        return QEventPoint::State::Released;
    }
    // Reached only by a value outside the enumerators; without a default label, a compiler can
    // warn when a new state is not handled.
    return QEventPoint::State::Stationary;
}

Qt::NativeGestureType QtGesture(GestureKind kind) {
    switch (kind) {
    case GestureKind::Begin:
        return Qt::BeginNativeGesture;
    case GestureKind::End:
        return Qt::EndNativeGesture;
    case GestureKind::Zoom:
        return Qt::ZoomNativeGesture;
    case GestureKind::Rotate:
        return Qt::RotateNativeGesture;
    case GestureKind::Swipe:
        return Qt::SwipeNativeGesture;
    case GestureKind::Pan:
        return Qt::PanNativeGesture;
    case GestureKind::SmartZoom:
        return Qt::SmartZoomNativeGesture;
    }
    return Qt::BeginNativeGesture;
}

} // namespace

// All fingers travel in one event, so a still finger has to be listed along with the moving ones.
// Positions are taken as logical pixels, with no division by the device pixel ratio as in
// DeliverMove.
void DeliverTouch(HWND window, const std::vector<Finger>& fingers, bool shift) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    const QRect screen = target->screen()->geometry();
    QList<QWindowSystemInterface::TouchPoint> points;
    for (const Finger& finger : fingers) {
        QWindowSystemInterface::TouchPoint point;
        point.id = finger.id;
        point.state = QtState(finger.state);
        // A lifted finger presses no more, so its last point carries no pressure.
        point.pressure = finger.state == FingerState::Up ? 0 : 1;
        const QPointF global = target->mapToGlobal(QPointF(finger.x, finger.y));
        point.area = QRectF(0, 0, 4, 4);
        // Qt takes the contact area in global coordinates and the finger's position from its
        // centre: a finger at (100, 50) covers 98 to 102 by 48 to 52.
        point.area.moveCenter(global);
        // The position as a fraction of the screen: 480 on a width of 1920 gives 0.25.
        point.normalPosition = QPointF(global.x() / screen.width(), global.y() / screen.height());
        points.append(point);
    }
    QWindowSystemInterface::handleTouchEvent(target, TouchScreen(), points,
                                             shift ? Qt::ShiftModifier : Qt::NoModifier);
    QWindowSystemInterface::flushWindowSystemEvents();
}

void DeliverTouchCancel(HWND window) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    // A cancel carries no points; it names the same device as the touches, so that it ends their
    // sequence.
    QWindowSystemInterface::handleTouchCancelEvent(target, TouchScreen());
    QWindowSystemInterface::flushWindowSystemEvents();
}

void DeliverEmulatedPointer(HWND window, PointerAction action, int x, int y) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    const QPointF local(x, y);
    const QEvent::Type type = action == PointerAction::Press     ? QEvent::MouseButtonPress
                              : action == PointerAction::Release ? QEvent::MouseButtonRelease
                                                                 : QEvent::MouseMove;
    // Qt wants the buttons held after the event, so a release reports none. A move reports the
    // left button and is therefore a drag.
    const Qt::MouseButtons held =
        action == PointerAction::Release ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    // The button that caused the event, which for a move is none.
    const Qt::MouseButton button = action == PointerAction::Move ? Qt::NoButton : Qt::LeftButton;
    // The touchscreen as source and the synthesized flag let the form tell this from a real mouse.
    QWindowSystemInterface::handleMouseEvent(target, TouchScreen(), local,
                                             target->mapToGlobal(local), held, button, type,
                                             Qt::NoModifier, Qt::MouseEventSynthesizedBySystem);
    QWindowSystemInterface::flushWindowSystemEvents();
}

void DeliverMouseMove(HWND window, int x, int y) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    const QPointF local(x, y);
    QWindowSystemInterface::handleMouseEvent(target, local, target->mapToGlobal(local),
                                             Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    QWindowSystemInterface::flushWindowSystemEvents();
}

void DeliverMouseLeft(HWND window, int x, int y, bool down) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    const QPointF local(x, y);
    // The left button is the cause both ways, but it counts as held only after a press.
    QWindowSystemInterface::handleMouseEvent(
        target, local, target->mapToGlobal(local), down ? Qt::LeftButton : Qt::NoButton,
        Qt::LeftButton, down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease);
    QWindowSystemInterface::flushWindowSystemEvents();
}

void DeliverGesture(HWND window, GestureKind kind, double value, int x, int y) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    const QPointF local(x, y);
    // The timestamp is 0 and the gesture is reported as made with two fingers.
    QWindowSystemInterface::handleGestureEventWithRealValue(
        target, 0, TouchPad(), QtGesture(kind), value, local, target->mapToGlobal(local), 2);
    QWindowSystemInterface::flushWindowSystemEvents();
}

LPARAM ScreenParam(HWND window, int x, int y) {
    QWindow* target = QtWindowOf(window);
    if (!target)
        return 0;
    // Back to device pixels, as a native message carries them: at a ratio of 2, global (150, 100)
    // becomes (300, 200).
    const QPointF global = target->mapToGlobal(QPointF(x, y)) * target->devicePixelRatio();
    const auto sx = static_cast<DWORD>(std::floor(global.x()));
    const auto sy = static_cast<DWORD>(std::floor(global.y()));
    // x fills the low word and y the high one: (300, 200) packs to 200 * 65536 + 300 = 13107500.
    // The masks keep a wide x from spilling into y.
    return static_cast<LPARAM>((sx & 0xFFFF) | ((sy & 0xFFFF) << 16));
}
