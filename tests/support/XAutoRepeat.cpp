/*
 * Changes server-wide repeat settings over an Xlib connection of its own: the constructor reads
 * the old mode and rate before writing new ones, and the destructor writes them back before
 * closing. The free function works on Qt's connection instead.
 */
#include "tests/support/XAutoRepeat.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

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
    // Only the off case needs a request, since the constructor turned repeat on.
    if (!FWasOn)
        XAutoRepeatOff(Of(FDisplay));
    XSync(Of(FDisplay), False);
    XCloseDisplay(Of(FDisplay));
}

bool RepeatWithReleasePressPairs() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return false;
    Bool supported = False;
    // Detectable repeat is set per client, so the request has to go out on Qt's own connection.
    XkbSetDetectableAutoRepeat(x11->display(), False, &supported);
    XSync(x11->display(), False);
    return true;
}
