/*
 * Answers geometry and name queries and sends synthetic input, all over the one connection that
 * xtools::DefaultConnection() gives. Geometry is read twice, for the window itself and for the
 * top-level ancestor found by climbing the window tree. The input calls hand straight over to
 * xtools, and XFlushInput waits for the server.
 */
#include "XServer.h"

#include "XWindowTools.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display* Connection() {
    return reinterpret_cast<Display*>(xtools::DefaultConnection());
}

// The child of the root that holds `window`: its frame when a window manager reparents it.
Window TopLevel(Display* display, Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window current = window;
    while (XQueryTree(display, current, &root, &parent, &children, &count)) {
        if (children)
            XFree(children);
        // A parent of 0 means that the window asked about is the root itself.
        if (parent == root || parent == 0)
            return current;
        current = parent;
    }
    // Reached when a query fails; the caller then gets its own window back as the frame.
    return window;
}

} // namespace

WindowRect WindowGeometry(unsigned long window) {
    WindowRect geometry;
    Display* display = Connection();
    // Without a display or a window every field stays 0.
    if (!display || !window)
        return geometry;
    XSync(display, False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    Window child = 0;
    // The window's own origin (0, 0) is translated to root coordinates, because the attributes
    // give a position relative to the parent: a borderless client at (4, 24) in a frame whose
    // origin is (100, 50) gives x 104, y 74.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &geometry.x,
                          &geometry.y, &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    const Window frame = TopLevel(display, window);
    XWindowAttributes frameAttributes{};
    XGetWindowAttributes(display, frame, &frameAttributes);
    XTranslateCoordinates(display, frame, DefaultRootWindow(display), 0, 0, &geometry.frameX,
                          &geometry.frameY, &child);
    geometry.frameWidth = frameAttributes.width;
    geometry.frameHeight = frameAttributes.height;
    return geometry;
}

std::string WindowName(unsigned long window) {
    return window ? xtools::Utf8Name(xtools::DefaultConnection(), window) : std::string();
}

void XPlaceWindow(unsigned long window, int rootX, int rootY, int width, int height) {
    XMoveResizeWindow(Connection(), window, rootX, rootY, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    // The server has handled the request on return, but a window manager that intercepts it may
    // apply it later.
    XSync(Connection(), False);
}

void XMovePointer(int rootX, int rootY) {
    xtools::FakeMotion(xtools::DefaultConnection(), rootX, rootY);
}

void XButton(int button, bool down) {
    xtools::FakeButton(xtools::DefaultConnection(), button, down);
}

void XKey(const char* keysym, bool down) {
    xtools::FakeKey(xtools::DefaultConnection(), keysym, down);
}

void XKeyCode(int keycode, bool down) {
    xtools::FakeKeyCode(xtools::DefaultConnection(), keycode, down);
}

void XFlushInput() {
    XSync(Connection(), False);
}
