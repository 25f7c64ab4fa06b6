#include "QtEvents.h"

#include "host/Testing.h"

#include <QGuiApplication>
#include <QRect>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

QWindow* QtWindowOf(HWND window) {
    const unsigned long id = HostTesting::NativeWindowId(window);
    for (QWindow* candidate : QGuiApplication::allWindows())
        if (candidate->handle() && candidate->winId() == id)
            return candidate;
    return nullptr;
}

void DeliverWheel(HWND window, WheelDelta angle, WheelDelta pixels, bool altHeld) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    const QPointF local(target->width() / 2.0, target->height() / 2.0);
    QWindowSystemInterface::handleWheelEvent(target, local, target->mapToGlobal(local),
                                             QPoint(pixels.x, pixels.y), QPoint(angle.x, angle.y),
                                             altHeld ? Qt::AltModifier : Qt::NoModifier);
    QWindowSystemInterface::flushWindowSystemEvents();
}

void DeliverMove(HWND window, int x, int y) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    const QPointF local = QPointF(x, y) / target->devicePixelRatio();
    QWindowSystemInterface::handleMouseEvent(target, local, target->mapToGlobal(local),
                                             Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    QWindowSystemInterface::flushWindowSystemEvents();
}

void DeliverMoveWithAnotherQueued(HWND window, int x, int y, int laterX, int laterY) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    const QPointF first = QPointF(x, y) / target->devicePixelRatio();
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        target, first, target->mapToGlobal(first), Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    const QPointF later = QPointF(laterX, laterY) / target->devicePixelRatio();
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        target, later, target->mapToGlobal(later), Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
}

void DeliverExposes(HWND window, int count, bool thenUnmapped) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    for (int i = 0; i < count; ++i)
        QWindowSystemInterface::handleExposeEvent(target, QRect(QPoint(), target->size()));
    QWindowSystemInterface::flushWindowSystemEvents();
    if (thenUnmapped) {
        target->hide();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}
