/*
 * Opens separate Xlib connections to a named display for changing the keyboard's repeat settings
 * and for counting key presses on the root window, while the last function works on the Qt
 * application's own connection. Each constructor leaves its object inert if the display cannot be
 * opened, and each setup ends in XSync, so the server has handled the requests before the caller
 * goes on to press keys.
 */
#include "tests/support/XAutoRepeat.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>

namespace {

Display* Of(void* display) {
    return static_cast<Display*>(display);
}

} // namespace

XAutoRepeat::XAutoRepeat(const std::string& display, unsigned delayMs, unsigned intervalMs)
    : FDisplay(XOpenDisplay(display.c_str())) {
    if (!FDisplay)
        return;
    XKeyboardState state{};
    XGetKeyboardControl(Of(FDisplay), &state);
    FWasOn = state.global_auto_repeat == AutoRepeatModeOn;
    // Read before anything is changed, since the destructor puts back these values, and only if
    // this call succeeded.
    FSaved = XkbGetAutoRepeatRate(Of(FDisplay), XkbUseCoreKbd, &FDelay, &FInterval);
    XAutoRepeatOn(Of(FDisplay));
    FSet = XkbSetAutoRepeatRate(Of(FDisplay), XkbUseCoreKbd, delayMs, intervalMs);
    XSync(Of(FDisplay), False);
}

XAutoRepeat::~XAutoRepeat() {
    if (!FDisplay)
        return;
    if (FSaved)
        XkbSetAutoRepeatRate(Of(FDisplay), XkbUseCoreKbd, FDelay, FInterval);
    if (!FWasOn)
        XAutoRepeatOff(Of(FDisplay));
    XSync(Of(FDisplay), False);
    XCloseDisplay(Of(FDisplay));
}

XRootKeyPresses::XRootKeyPresses(const std::string& display)
    : FDisplay(XOpenDisplay(display.c_str())) {
    if (!FDisplay)
        return;
    XSelectInput(Of(FDisplay), DefaultRootWindow(Of(FDisplay)), KeyPressMask);
    XSync(Of(FDisplay), False);
}

XRootKeyPresses::~XRootKeyPresses() {
    if (FDisplay)
        XCloseDisplay(Of(FDisplay));
}

// Each call counts from zero and drops other events as it reads. With three matching presses
// queued and a count of 2, the third stays for the next call.
bool XRootKeyPresses::WaitFor(int keycode, int count, int timeoutMs) {
    if (!FDisplay)
        return false;
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int presses = 0;
    while (presses < count) {
        // Emptied before poll, because events Xlib has already read into its queue no longer make
        // the socket readable.
        while (XPending(Of(FDisplay)) > 0 && presses < count) {
            XEvent event{};
            XNextEvent(Of(FDisplay), &event);
            presses += event.type == KeyPress && static_cast<int>(event.xkey.keycode) == keycode;
        }
        if (presses >= count)
            break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd watched{ConnectionNumber(Of(FDisplay)), POLLIN, 0};
        poll(&watched, 1, static_cast<int>(left));
    }
    return true;
}

bool RepeatWithReleasePressPairs() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return false;
    Bool supported = False;
    // Detectable auto-repeat is a per-client setting, so it has to be cleared on the application's
    // connection.
    XkbSetDetectableAutoRepeat(x11->display(), False, &supported);
    XSync(x11->display(), False);
    return true;
}
