/*
 * Queues one wheel event at the centre of a form's window and flushes it through Qt before
 * returning, using a window lookup private to this file.
 */
#include "QtWheel.h"

#include "host/Testing.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace {

QWindow* QtWindowOf(HWND window) {
    const unsigned long id = HostTesting::NativeWindowId(window);
    // Windows without a platform handle are passed over before winId(), which would otherwise
    // create one.
    for (QWindow* candidate : QGuiApplication::allWindows())
        if (candidate->handle() && candidate->winId() == id)
            return candidate;
    return nullptr;
}

} // namespace

void DeliverWheel(HWND window, WheelDelta angle, WheelDelta pixels) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    const QPointF local(target->width() / 2.0, target->height() / 2.0);
    // Pixels go first and angle second, as Qt's parameter order requires.
    QWindowSystemInterface::handleWheelEvent(target, local, target->mapToGlobal(local),
                                             QPoint(pixels.x, pixels.y), QPoint(angle.x, angle.y));
    QWindowSystemInterface::flushWindowSystemEvents();
}
