#include "Display.h"

#include "../Windows.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

DisplayProbe::DisplayProbe() : FDisplay(XOpenDisplay(nullptr)) {}

DisplayProbe::~DisplayProbe() {
    if (FDisplay)
        XCloseDisplay(static_cast<Display*>(FDisplay));
}

unsigned short UnshiftedVirtualKey(unsigned int keycode) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display() || keycode < 8 || keycode > 255)
        return 0;
    const KeySym symbol = XkbKeycodeToKeysym(x11->display(), static_cast<KeyCode>(keycode), 0, 0);
    if (symbol >= XK_0 && symbol <= XK_9)
        return static_cast<unsigned short>('0' + (symbol - XK_0));
    if (symbol >= XK_a && symbol <= XK_z)
        return static_cast<unsigned short>('A' + (symbol - XK_a));
    switch (symbol) {
    case XK_equal:
        return VK_OEM_PLUS;
    case XK_minus:
        return VK_OEM_MINUS;
    case XK_comma:
        return VK_OEM_COMMA;
    case XK_period:
        return VK_OEM_PERIOD;
    case XK_semicolon:
        return VK_OEM_1;
    case XK_slash:
        return VK_OEM_2;
    case XK_grave:
        return VK_OEM_3;
    case XK_bracketleft:
        return VK_OEM_4;
    case XK_backslash:
        return VK_OEM_5;
    case XK_bracketright:
        return VK_OEM_6;
    case XK_apostrophe:
        return VK_OEM_7;
    case XK_less:
        return VK_OEM_102;
    default:
        return 0;
    }
}

bool TransientForOnServer(unsigned long window, unsigned long owner) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Window named = 0;
    return x11 && x11->display() && XGetTransientForHint(x11->display(), window, &named) &&
           named == owner;
}

void RepeatHeldKeysWithPressesOnly() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->display())
        XkbSetDetectableAutoRepeat(x11->display(), True, nullptr);
}
