/*
 * Locks Num Lock and the layout group through XKB, with a sync so that the server has handled the
 * change on return.
 */
#include "tests/support/XKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

Display* Of(void* display) {
    return static_cast<Display*>(display);
}

} // namespace

XKeyboard::XKeyboard(const std::string& display) : FDisplay(XOpenDisplay(display.c_str())) {}

XKeyboard::~XKeyboard() {
    if (FDisplay)
        XCloseDisplay(Of(FDisplay));
}

void XKeyboard::SetNumLock(bool on) {
    // The modifier bit depends on the key map; other locked modifiers stay as they are.
    const unsigned mask = XkbKeysymToModifiers(Of(FDisplay), XK_Num_Lock);
    XkbLockModifiers(Of(FDisplay), XkbUseCoreKbd, mask, on ? mask : 0);
    XSync(Of(FDisplay), False);
}

void XKeyboard::SetGroup(unsigned group) {
    XkbLockGroup(Of(FDisplay), XkbUseCoreKbd, group);
    XSync(Of(FDisplay), False);
}
