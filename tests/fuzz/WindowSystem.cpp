/*
 * Both functions look up Qt's own X connection and the form's native window id, and give up when
 * either is missing. One sends a numbered marker to the window and runs the event loop until a
 * native event filter sees it return or a timer expires. The other empties a window property. Its
 * request is only sent, so the change notice is handled in a later run of the loop.
 */
#include "tests/fuzz/WindowSystem.h"

#include "tests/support/ClientMessageWatch.h"

#include "host/internal/Testing.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t* QtConnection() {
    // Null before the application object exists and on a platform plugin other than xcb.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    // A failed request gives no reply and so the none atom; a reply belongs to the caller, and
    // free accepts null.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

} // namespace

bool HandleServerEvents(HWND window) {
    xcb_connection_t* connection = QtConnection();
    const unsigned long id = scenik::host::HostTesting::NativeWindowId(window);
    if (!connection || id == 0)
        return false;
    static const xcb_atom_t marker = Atom(connection, "SCENIK_FUZZ_MARKER");
    // Each call has its own number, so a marker left over from a call that timed out is not
    // mistaken for this one's.
    static std::uint32_t number = 0;
    ClientMessageWatch watch(marker, ++number);
    QCoreApplication::instance()->installNativeEventFilter(&watch);
    SendMarker(connection, static_cast<xcb_window_t>(id), marker, number);
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] { late = true; });
    deadline.start(5000);
    // WaitForMoreEvents blocks while nothing arrives; the deadline's timeout wakes the loop, so a
    // silent server cannot hold it forever.
    while (!watch.Arrived && !late)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::instance()->removeNativeEventFilter(&watch);
    if (!watch.Arrived)
        return false;
    // What the events before the marker handed to Qt's window-system queue, then what
    // handling them posted (a paint after an expose).
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::sendPostedEvents();
    return true;
}

void ClearWindowManagerState(HWND window) {
    xcb_connection_t* connection = QtConnection();
    const unsigned long id = scenik::host::HostTesting::NativeWindowId(window);
    if (!connection || id == 0)
        return;
    static const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    // Emptied rather than deleted: Qt takes no notice of the property's deletion.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(id), state,
                        XCB_ATOM_ATOM, 32, 0, nullptr);
    // xcb buffers requests, so without the flush the change could wait there unsent.
    xcb_flush(connection);
}
