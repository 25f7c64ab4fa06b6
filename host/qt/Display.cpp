// What the Qt host asks of the X server itself: the display probe, a window's class and
// owner, and held keys repeated as presses alone.
#include "Display.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <string>

namespace scenik::host {

DisplayProbe::DisplayProbe() : FDisplay(XOpenDisplay(nullptr)) {}

DisplayProbe::~DisplayProbe() {
    if (FDisplay)
        XCloseDisplay(static_cast<Display*>(FDisplay));
}

bool TransientForOnServer(unsigned long window, unsigned long owner) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Stays 0 when the window has no such property; the call then returns zero and the answer is
    // false.
    Window named = 0;
    return x11 && x11->display() && XGetTransientForHint(x11->display(), window, &named) &&
           named == owner;
}

void SetClassOnServer(unsigned long window, const char* name) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !window)
        return;
    // Through Qt's own connection, so that it reaches the server before the window's map.
    const std::string value = std::string(name) + '\0' + name + '\0';
    // The size is passed explicitly because the value holds two null-terminated strings: the name
    // "abc" makes "abc", 0, "abc", 0, which is 8 bytes.
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window),
                        XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, static_cast<uint32_t>(value.size()),
                        value.data());
}

void RepeatHeldKeysWithPressesOnly() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->display())
        XkbSetDetectableAutoRepeat(x11->display(), True, nullptr);
}

} // namespace scenik::host
