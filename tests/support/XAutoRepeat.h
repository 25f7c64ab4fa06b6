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

// The key presses the server reports on the root window: those of a key pressed while the
// pointer is on no client's window, the server having no window manager to give focus.
class XRootKeyPresses {
public:
    explicit XRootKeyPresses(const std::string& display);
    ~XRootKeyPresses();
    XRootKeyPresses(const XRootKeyPresses&) = delete;
    XRootKeyPresses& operator=(const XRootKeyPresses&) = delete;

    bool Open() const { return FDisplay != nullptr; }
    // Waits until the server has reported `count` presses of `keycode` since this object
    // was made (a held key's first and its repeats); false after `timeoutMs` without.
    bool WaitFor(int keycode, int count, int timeoutMs);

private:
    void* FDisplay; // the Xlib connection
};

// Has the server repeat a held key to the application's own connection with release-press
// pairs, as a server without detectable auto-repeat does; false without an application on
// an X display.
bool RepeatWithReleasePressPairs();
