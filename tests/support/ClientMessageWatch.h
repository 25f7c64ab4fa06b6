// Watches Qt's X events for a client message of one atom and number: the marker a test or a
// fuzz target sends itself through the server, to know when the server's earlier events
// have been handled.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>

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

// Sends the marker to `window`. With no event mask the server sends it to the window's
// creator, Qt, behind every event it had queued for Qt by then.
inline void SendMarker(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom,
                       std::uint32_t number) {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom;
    event.data.data32[0] = number;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}
