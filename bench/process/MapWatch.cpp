/*
 * Subscribes to the root window's child events on its own X connection and waits for a window of
 * one process to be mapped. The constructor's XSync makes sure the server has the request before
 * the caller goes on. WaitMapped discards the events that do not match.
 */
#include "MapWatch.h"

#include "../swaplog/SwapLog.h"
#include "WindowPid.h"

#include <X11/Xlib.h>

#include <poll.h>

namespace {

// A window may be gone by the time its pid is asked for.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

MapWatch::MapWatch() : FDisplay(XOpenDisplay(nullptr)) {
    if (!FDisplay)
        return;
    // Xlib has one error handler for the whole process, not one per connection.
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(FDisplay, DefaultRootWindow(FDisplay), SubstructureNotifyMask);
    XSync(FDisplay, False);
}

MapWatch::~MapWatch() {
    if (FDisplay)
        XCloseDisplay(FDisplay);
}

bool MapWatch::WaitMapped(pid_t pid, int timeoutMs, std::uint64_t& whenNs) {
    if (!FDisplay)
        return false;
    const std::uint64_t deadline = SwapLog::NowNs() + std::uint64_t(timeoutMs) * 1000000;
    pollfd connection{ConnectionNumber(FDisplay), POLLIN, 0};
    for (;;) {
        // Events already in Xlib's queue do not wake poll, so the queue is emptied first.
        while (XPending(FDisplay)) {
            XEvent event;
            XNextEvent(FDisplay, &event);
            const std::uint64_t arrived = SwapLog::NowNs();
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(FDisplay) &&
                !event.xmap.override_redirect && WindowPid(FDisplay, event.xmap.window) == pid) {
                whenNs = arrived;
                return true;
            }
        }
        const std::uint64_t now = SwapLog::NowNs();
        if (now >= deadline)
            return false;
        // The added 1 keeps a remainder under 1 ms from becoming a zero timeout.
        poll(&connection, 1, static_cast<int>((deadline - now) / 1000000) + 1);
    }
}
