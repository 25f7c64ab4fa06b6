#include "Display.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

DisplayProbe::DisplayProbe() : FDisplay(XOpenDisplay(nullptr)) {}

DisplayProbe::~DisplayProbe() {
    if (FDisplay)
        XCloseDisplay(static_cast<Display*>(FDisplay));
}

void RepeatHeldKeysWithPressesOnly() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->display())
        XkbSetDetectableAutoRepeat(x11->display(), True, nullptr);
}
