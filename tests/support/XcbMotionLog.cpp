#include "XcbMotionLog.h"

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <mutex>

namespace xcbmotion {
namespace {

std::mutex gLock;
std::vector<Received> gLog;
int gInputOpcode = -1; // -1: not writing down

constexpr std::uint8_t kGenericEvent = 35;
constexpr std::uint16_t kXiMotion = 6;

std::int32_t Read32(const xcb_generic_event_t* event, std::size_t offset) {
    std::int32_t value;
    std::memcpy(&value, reinterpret_cast<const char*>(event) + offset, sizeof value);
    return value;
}
std::int16_t Read16(const xcb_generic_event_t* event, std::size_t offset) {
    std::int16_t value;
    std::memcpy(&value, reinterpret_cast<const char*>(event) + offset, sizeof value);
    return value;
}

xcb_generic_event_t* Note(xcb_generic_event_t* event) {
    if (!event)
        return event;
    const auto at = std::chrono::steady_clock::now();
    std::lock_guard lock(gLock);
    if (gInputOpcode < 0)
        return event;
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_MOTION_NOTIFY) {
        gLog.push_back({at, Read16(event, 20), Read16(event, 22)});
    } else if (type == kGenericEvent) {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        // libxcb puts full_sequence after the first 32 bytes of the wire event, so the
        // device event's root_x and root_y (16.16 fixed point) sit 4 bytes later.
        if (generic->extension == gInputOpcode && generic->event_type == kXiMotion)
            gLog.push_back({at, Read32(event, 36) >> 16, Read32(event, 40) >> 16});
    }
    return event;
}

template <class F> F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

bool Start(const std::string& display) {
    // XI2 motion arrives as generic events of the input extension, by its opcode on the
    // server; a server without it sends core motion only.
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (!XQueryExtension(x, "XInputExtension", &opcode, &firstEvent, &firstError))
        opcode = 0;
    XCloseDisplay(x);
    std::lock_guard lock(gLock);
    gLog.clear();
    gInputOpcode = opcode;
    return true;
}

void Stop() {
    std::lock_guard lock(gLock);
    gInputOpcode = -1;
}

std::vector<Received> Log() {
    std::lock_guard lock(gLock);
    return gLog;
}

} // namespace xcbmotion

// Qt's xcb plugin calls these through libxcb's exported names; the executable's own
// definitions come first in the lookup and pass every call on.
extern "C" {

xcb_generic_event_t* xcb_wait_for_event(xcb_connection_t* c) {
    static const auto real =
        xcbmotion::Real<xcb_generic_event_t* (*)(xcb_connection_t*)>("xcb_wait_for_event");
    return xcbmotion::Note(real(c));
}

xcb_generic_event_t* xcb_poll_for_event(xcb_connection_t* c) {
    static const auto real =
        xcbmotion::Real<xcb_generic_event_t* (*)(xcb_connection_t*)>("xcb_poll_for_event");
    return xcbmotion::Note(real(c));
}

xcb_generic_event_t* xcb_poll_for_queued_event(xcb_connection_t* c) {
    static const auto real =
        xcbmotion::Real<xcb_generic_event_t* (*)(xcb_connection_t*)>("xcb_poll_for_queued_event");
    return xcbmotion::Note(real(c));
}
}
