#include "Display.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

DisplayProbe::DisplayProbe() : FDisplay(XOpenDisplay(nullptr)) {}

DisplayProbe::~DisplayProbe() {
    if (FDisplay)
        XCloseDisplay(static_cast<Display*>(FDisplay));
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
