// Part of the swap-log shim: notes every pointer motion the process reads from its X
// connection, whichever of libxcb's calls reads it (Qt reads events on a thread of its
// own): core MotionNotify and the input extension's XI_Motion, in root coordinates.
#include "ShimRecord.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint8_t kGenericEvent = 35; // XCB_GE_GENERIC
constexpr std::uint16_t kInputMotion = 6;  // XI_Motion

int InputOpcode() {
    static const int opcode = [] {
        const char* value = std::getenv(SwapLog::kInputOpcodeVariable);
        return value ? std::atoi(value) : -1;
    }();
    return opcode;
}

template <class Field> Field Read(const xcb_generic_event_t* event, std::size_t offset) {
    Field field{};
    std::memcpy(&field, reinterpret_cast<const char*>(event) + offset, sizeof field);
    return field;
}

void Note(std::int32_t x, std::int32_t y) {
    SwapLog::Record* const record = ShimRecord();
    if (!record)
        return;
    const std::uint64_t index = record->motionCount.load(std::memory_order_relaxed);
    record->motions[index % SwapLog::kMotionRing] = {x, y, SwapLog::NowNs()};
    record->motionCount.store(index + 1, std::memory_order_release);
}

// The layouts are the protocol's as libxcb hands them over: a generic event has the full
// sequence number inserted after its first 32 bytes.
xcb_generic_event_t* Seen(xcb_generic_event_t* event) {
    if (!event)
        return event;
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_MOTION_NOTIFY) {
        const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
        Note(motion->root_x, motion->root_y);
    } else if (type == kGenericEvent && Read<std::uint8_t>(event, 1) == InputOpcode() &&
               Read<std::uint16_t>(event, 8) == kInputMotion) {
        // Root position in 16.16 fixed point.
        Note(Read<std::int32_t>(event, 36) >> 16, Read<std::int32_t>(event, 40) >> 16);
    }
    return event;
}

} // namespace

extern "C" {

xcb_generic_event_t* xcb_wait_for_event(xcb_connection_t* connection) {
    using Real = xcb_generic_event_t* (*)(xcb_connection_t*);
    static const Real real = NextSymbol<Real>("xcb_wait_for_event");
    return Seen(real ? real(connection) : nullptr);
}

xcb_generic_event_t* xcb_poll_for_event(xcb_connection_t* connection) {
    using Real = xcb_generic_event_t* (*)(xcb_connection_t*);
    static const Real real = NextSymbol<Real>("xcb_poll_for_event");
    return Seen(real ? real(connection) : nullptr);
}

xcb_generic_event_t* xcb_poll_for_queued_event(xcb_connection_t* connection) {
    using Real = xcb_generic_event_t* (*)(xcb_connection_t*);
    static const Real real = NextSymbol<Real>("xcb_poll_for_queued_event");
    return Seen(real ? real(connection) : nullptr);
}

} // extern "C"
