/*
 * Drives a measured program's window over its own X connection: FindWindow fills the ClientArea
 * that Grab later reads, while Move, Button and Key inject input through XTest. Requests gather in
 * Xlib's output buffer until Flush sends them or Sync also waits for the server. Connected must be
 * true before the other calls, because apart from ScreenSize and FindWindow they pass FDisplay on
 * unchecked.
 */
#include "XDriver.h"

#include "../swaplog/SwapLog.h"
#include "Launch.h"
#include "WindowPid.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

XDriver::XDriver() : FDisplay(XOpenDisplay(nullptr)) {
    if (!FDisplay)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    FXTest = XTestQueryExtension(FDisplay, &event, &error, &major, &minor);
    int opcode = 0;
    if (XQueryExtension(FDisplay, "XInputExtension", &opcode, &event, &error))
        FInputOpcode = opcode;
}

void XDriver::ScreenSize(int& width, int& height) const {
    width = FDisplay ? DisplayWidth(FDisplay, DefaultScreen(FDisplay)) : 0;
    height = FDisplay ? DisplayHeight(FDisplay, DefaultScreen(FDisplay)) : 0;
}

void XDriver::Place(unsigned long window, int x, int y, int width, int height) {
    XMoveResizeWindow(FDisplay, window, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
}

void XDriver::Flush() {
    XFlush(FDisplay);
}

XDriver::~XDriver() {
    if (FDisplay)
        XCloseDisplay(FDisplay);
}

bool XDriver::FindWindow(pid_t pid, ClientArea& area, int timeoutMs) {
    if (!FDisplay)
        return false;
    // Widened before multiplying, since 30000 ms is 30000000000 ns and overflows an int. With a
    // timeout of 0 the loop body never runs.
    const std::uint64_t deadline = SwapLog::NowNs() + std::uint64_t(timeoutMs) * 1000000;
    while (SwapLog::NowNs() < deadline) {
        XSync(FDisplay, False);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        bool found = false;
        if (XQueryTree(FDisplay, DefaultRootWindow(FDisplay), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes{};
                // WindowPid comes last because it asks the server again, so only viewable windows
                // at least 16 pixels wide cost that. A window without the property yields 0 and
                // matches no real pid.
                if (!XGetWindowAttributes(FDisplay, children[i], &attributes) ||
                    attributes.map_state != IsViewable || attributes.width < 16 ||
                    WindowPid(FDisplay, children[i]) != pid)
                    continue;
                Window child = 0;
                area.window = children[i];
                area.width = attributes.width;
                area.height = attributes.height;
                // The window's own (0, 0) is translated because attributes.x and y would give the
                // outer corner of its border instead.
                XTranslateCoordinates(FDisplay, children[i], root, 0, 0, &area.x, &area.y, &child);
                found = true;
            }
            if (children)
                XFree(children);
        }
        if (found)
            return true;
        SleepMs(20);
    }
    return false;
}

void XDriver::Move(int rootX, int rootY) {
    // Screen -1 means the one the pointer is on; the last argument is a delay, and CurrentTime is
    // 0, so none.
    XTestFakeMotionEvent(FDisplay, -1, rootX, rootY, CurrentTime);
}

void XDriver::Button(int button, bool down) {
    XTestFakeButtonEvent(FDisplay, static_cast<unsigned>(button), down, CurrentTime);
}

void XDriver::Key(const char* keysym) {
    const KeyCode code = XKeysymToKeycode(FDisplay, XStringToKeysym(keysym));
    XTestFakeKeyEvent(FDisplay, code, True, CurrentTime);
    XTestFakeKeyEvent(FDisplay, code, False, CurrentTime);
}

void XDriver::Sync() {
    XSync(FDisplay, False);
}

std::vector<std::uint32_t> XDriver::Grab(const ClientArea& area) {
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(FDisplay, area.window, 0, 0, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(std::size_t(area.width) * area.height);
    // Row by row from the top: pixel (x, y) lands at y * area.width + x, so (5, 2) in an 800 wide
    // area is entry 1605.
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}
