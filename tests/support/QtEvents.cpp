/*
 * Hands made-up events to Qt's window-system interface, where the platform plugin hands over real
 * ones, and waits until they are handled. The delivering functions find the QWindow by its native
 * id and flush the queue, unless an event is meant to stay waiting. The waits build on each other:
 * HandledUntilStill repeats HandledServerEvents, which sends an X client message round and then
 * ends in DeliverPostedEvents. Without a window the void functions record a fatal gtest failure
 * and return to their caller, which runs on.
 */
#include "QtEvents.h"
#include "ClientMessageWatch.h"

#include "host/internal/Testing.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

QWindow* QtWindowOf(HWND window) {
    const unsigned long id = HostTesting::NativeWindowId(window);
    // The handle is checked first because winId() would create a native window for a candidate
    // that has none yet.
    for (QWindow* candidate : QGuiApplication::allWindows())
        if (candidate->handle() && candidate->winId() == id)
            return candidate;
    return nullptr;
}

bool Exposed(HWND window) {
    QWindow* target = QtWindowOf(window);
    return target && target->isExposed();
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
    // Client coordinates are device pixels and Qt takes logical ones: at a ratio of 2, (100, 50)
    // goes in as (50, 25).
    const QPointF local = QPointF(x, y) / target->devicePixelRatio();
    QWindowSystemInterface::handleMouseEvent(target, local, target->mapToGlobal(local),
                                             Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    QWindowSystemInterface::flushWindowSystemEvents();
}

void DeliverMoveWithAnotherQueued(HWND window, int x, int y, int laterX, int laterY) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    const QPointF first = QPointF(x, y) / target->devicePixelRatio();
    // Synchronous delivery from the GUI thread hands this move over directly. No flush may follow
    // the second one, as that would deliver it too.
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
        // A round trip on Qt's own connection: the server has unmapped the window, and its
        // word of that has come in ahead of the reply.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_NE(x11, nullptr) << "Qt runs on no X server";
        xcb_connection_t* connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

void QueueSpace(HWND window) {
    QWindow* target = QtWindowOf(window);
    ASSERT_NE(target, nullptr) << "the form has no native window";
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            target, type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
}

namespace {

// A registered type cannot clash with Qt's own events or with another registered one.
const QEvent::Type kMarkerEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class MarkerWatch : public QObject {
public:
    bool Arrived = false;

protected:
    // Swallows the marker so that the window never handles it; other events pass through
    // untouched.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != kMarkerEvent)
            return false;
        Arrived = true;
        return true;
    }
};

} // namespace

bool DeliverPostedEvents(HWND window) {
    QWindow* target = QtWindowOf(window);
    if (!target)
        return false;
    MarkerWatch watch;
    target->installEventFilter(&watch);
    // The filter is in place before the marker is posted, and the queue owns the event from here
    // on. The lowest priority sorts it behind all that is already posted, and also behind events
    // of higher priority posted during the wait.
    QCoreApplication::postEvent(target, new QEvent(kMarkerEvent), std::numeric_limits<int>::min());
    const bool arrived = HostTesting::WaitUntil([&] { return watch.Arrived; });
    // The watch lives on this stack frame, so it is taken off whether or not the marker came.
    target->removeEventFilter(&watch);
    return arrived;
}

namespace {

xcb_connection_t* QtConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

bool HandledServerEvents(HWND window) {
    xcb_connection_t* connection = QtConnection();
    const unsigned long id = HostTesting::NativeWindowId(window);
    if (!connection || id == 0)
        return false;
    // Interned once for the process, and created if the server does not know it. The length leaves
    // out the closing null: 18 of the array's 19 bytes. Without a reply the atom stays
    // XCB_ATOM_NONE for later calls too.
    static const xcb_atom_t atom = [&] {
        static const char kName[] = "SCENIK_TEST_MARKER";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
        const xcb_atom_t interned = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return interned;
    }();
    // A new number for each call tells this marker from a late one whose wait had already timed
    // out.
    static std::uint32_t number = 0;
    ClientMessageWatch watch(atom, ++number);
    QCoreApplication::instance()->installNativeEventFilter(&watch);
    SendMarker(connection, static_cast<xcb_window_t>(id), atom, number);
    const bool arrived = HostTesting::WaitUntil([&] { return watch.Arrived; });
    QCoreApplication::instance()->removeNativeEventFilter(&watch);
    if (!arrived)
        return false;
    // Server events ahead of the marker may have left entries in Qt's window-system queue, and
    // handling those may post more. So the queue is flushed first and the posted events are waited
    // for after it.
    QWindowSystemInterface::flushWindowSystemEvents();
    return DeliverPostedEvents(window);
}

bool HandledUntilStill(HWND window, const std::function<int()>& count) {
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        const int before = count();
        if (!HandledServerEvents(window))
            return false;
        // One round without change is enough: counts of 3, 5 and 5 end after the second round. The
        // deadline is looked at only between rounds, so a round already begun runs to its own end.
        if (count() == before)
            return true;
    }
    return false;
}

void FinishServerRequests() {
    // Deferred deletions are asked for by type, since processing events outside a running loop
    // need not deliver them. They go first so that their destroy requests are sent ahead of the
    // round trip below; the server works in order, so its reply means those requests are done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HostTesting::ProcessEvents();
    if (xcb_connection_t* connection = QtConnection())
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
