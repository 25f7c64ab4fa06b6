#include "tests/fuzz/WindowSystem.h"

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
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Watches Qt's X events for the client message with the marker's atom and number.
class ClientMessageWatch : public QAbstractNativeEventFilter {
public:
    ClientMessageWatch(xcb_atom_t atom, std::uint32_t number) : FAtom(atom), FNumber(number) {}
    bool Arrived = false;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type != FAtom || client->data.data32[0] != FNumber)
            return false;
        Arrived = true;
        return true;
    }

private:
    xcb_atom_t FAtom;
    std::uint32_t FNumber;
};

} // namespace

bool HandleServerEvents(HWND window) {
    xcb_connection_t* connection = QtConnection();
    const unsigned long id = scenik::host::HostTesting::NativeWindowId(window);
    if (!connection || id == 0)
        return false;
    static const xcb_atom_t marker = Atom(connection, "SCENIK_FUZZ_MARKER");
    static std::uint32_t number = 0;
    ClientMessageWatch watch(marker, ++number);
    QCoreApplication::instance()->installNativeEventFilter(&watch);
    // With no event mask the server sends the event to the window's creator: Qt, behind
    // every event it had queued for Qt by then.
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(id);
    event.type = marker;
    event.data.data32[0] = number;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] { late = true; });
    deadline.start(5000);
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
    xcb_flush(connection);
}
