// The X server's keyboard auto-repeat, turned on at a chosen delay and interval for as
// long as the object lives, then put back as it was; and the way the server repeats a
// held key to this process's application.
#pragma once

#include <string>

class XAutoRepeat {
public:
    XAutoRepeat(const std::string& display, unsigned delayMs, unsigned intervalMs);
    ~XAutoRepeat();
    XAutoRepeat(const XAutoRepeat&) = delete;
    XAutoRepeat& operator=(const XAutoRepeat&) = delete;

    // Whether the server took the settings.
    bool Ready() const { return FDisplay && FSaved && FSet; }

private:
    void* FDisplay; // the Xlib connection
    bool FWasOn = false, FSaved = false, FSet = false;
    unsigned FDelay = 0, FInterval = 0;
};

// Has the server repeat a held key to the application's own connection with release-press
// pairs, as a server without detectable auto-repeat does; false without an application on
// an X display.
bool RepeatWithReleasePressPairs();
