// Another X client's view of a program's start: a connection of its own that listens on
// the root window for the top-level windows being mapped, opened before the program is
// started so that no map goes unseen. Without a window manager, a mapped top-level window
// is on the screen.
#pragma once

#include <sys/types.h>

#include <cstdint>

struct _XDisplay;

class MapWatch {
public:
    MapWatch();
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    bool Connected() const { return FDisplay != nullptr; }
    // Waits for the first top-level window of process `pid` to be mapped; `whenNs` is the
    // moment, on CLOCK_MONOTONIC, at which the server's MapNotify arrived.
    bool WaitMapped(pid_t pid, int timeoutMs, std::uint64_t& whenNs);

private:
    _XDisplay* FDisplay = nullptr;
};
