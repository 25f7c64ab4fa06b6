// The X display under the Qt host: a probe of it, and what the host sets on the server.
#pragma once

namespace scenik::host {

// A connection to the X display named by DISPLAY, held while Qt makes its own: a server
// whose last client leaves resets, and turns away whoever connects meanwhile.
class DisplayProbe {
public:
    DisplayProbe();
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    bool Connected() const { return FDisplay != nullptr; }

private:
    void* FDisplay;
};

// Whether the X server has `window` marked as transient for `owner` (WM_TRANSIENT_FOR).
bool TransientForOnServer(unsigned long window, unsigned long owner);

// Names the window's program on the X server: WM_CLASS with `name` as both its instance
// and its class, which is what desktops match a window's desktop entry by.
void SetClassOnServer(unsigned long window, const char* name);

// Asks the X server to repeat a held key with presses alone, not with release-press pairs
// that only a look-ahead in the event queue can tell from real ones (and under load does
// not). Win32 repeats a held key with key-downs only, too.
void RepeatHeldKeysWithPressesOnly();

} // namespace scenik::host
