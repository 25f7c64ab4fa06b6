#include "WindowPid.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

long WindowPid(Display* display, Window window) {
    // Only looked up: a server that has never seen the atom has no window carrying it.
    const Atom atom = XInternAtom(display, "_NET_WM_PID", True);
    if (atom == None)
        return 0;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &remaining, &data) == Success &&
        data) {
        if (items == 1 && format == 32)
            pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}
