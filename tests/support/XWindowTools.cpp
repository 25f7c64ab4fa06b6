/*
 * Carries out X11 operations for tests through Xlib, on the connection that the caller passes in.
 * Functions that change a window or send input finish with XSync, so the server has processed the
 * request by the time they return. Property readers go through ReadProperty and client messages
 * through SendClientMessage. CreationWatch stands apart, with an xcb connection and an event queue
 * of its own.
 */
#include "XWindowTools.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace xtools {

namespace {
// Connection is only a name that keeps the Xlib headers away from callers; the pointer is a
// Display and is cast both ways.
Display* D(Connection* connection) {
    return reinterpret_cast<Display*>(connection);
}

// Windows of the program under test come and go while a test looks at them (a native
// window needed before its pixel format is made anew with it): a request on one that has just gone
// fails, and Xlib's default handler would end the test process for it. The calls read as empty.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

Display* Open(const char* name) {
    // The handler belongs to the whole process, not to one connection, so it also replaces one set
    // earlier elsewhere.
    XSetErrorHandler(IgnoreErrors);
    return XOpenDisplay(name);
}

// Reads property `name` of `window`, up to `length` 32-bit units of `type`, and hands what
// the server has to `read(format, items, data)` before freeing it (Xlib gives 32-bit items
// as longs). `read` is not called when the window has no such property.
template <typename Read>
void ReadProperty(Display* display, Window window, const char* name, Atom type, long length,
                  const Read& read) {
    const Atom property = XInternAtom(display, name, False);
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    // A property of another type than the one asked for still counts as success, but with no
    // items. That is why readers look at the item count before they use the data.
    if (XGetWindowProperty(display, window, property, 0, length, False, type, &actualType, &format,
                           &items, &remaining, &data) == Success &&
        data) {
        read(format, items, data);
        XFree(data);
    }
}
} // namespace

Connection* DefaultConnection() {
    // Opened on the first call. A failed attempt is kept as well: later calls return the same
    // nullptr without trying again. Closing this connection would leave later callers with a dead
    // pointer.
    static Display* display = Open(nullptr);
    return reinterpret_cast<Connection*>(display);
}

Connection* Connect(const std::string& name) {
    return reinterpret_cast<Connection*>(Open(name.c_str()));
}

void Close(Connection* connection) {
    if (connection)
        XCloseDisplay(D(connection));
}

void Resize(Connection* connection, unsigned long window, int width, int height) {
    XResizeWindow(D(connection), window, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    // The sync proves only that the server has taken the request. A window manager may have it
    // redirected to itself and apply the size later, or another one.
    XSync(D(connection), False);
}

bool Viewable(Connection* connection, unsigned long window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(D(connection), window, &attributes))
        return false;
    // IsViewable needs the window and all its ancestors to be mapped; a mapped window inside an
    // unmapped parent gives false, as does one that is gone.
    return attributes.map_state == IsViewable;
}

int Depth(Connection* connection, unsigned long window) {
    XWindowAttributes attributes{};
    // A real window has a depth above 0, so 0 means that it could not be read.
    return XGetWindowAttributes(D(connection), window, &attributes) ? attributes.depth : 0;
}

Geometry GeometryOf(Connection* connection, unsigned long window) {
    Display* display = D(connection);
    Geometry geometry;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return geometry;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame. Translating the window's own (0, 0) gives the place on the root instead.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &geometry.x,
                          &geometry.y, &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return geometry;
}

std::string Utf8Name(Connection* connection, unsigned long window) {
    Display* display = D(connection);
    std::string text;
    // The limit counts 32-bit units, so up to 16384 bytes are read. The text has 8-bit items,
    // which makes the item count its length in bytes.
    ReadProperty(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), 4096,
                 [&](int, unsigned long items, const unsigned char* data) {
                     text.assign(reinterpret_cast<const char*>(data), items);
                 });
    return text;
}

std::vector<unsigned long> ViewableTopLevels(Connection* connection) {
    Display* display = D(connection);
    XSync(display, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<unsigned long> found;
    // The server lists children from the bottom of the stack to the top, so the topmost window
    // comes last in the result.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i)
        if (Viewable(connection, children[i]))
            found.push_back(children[i]);
    if (children)
        XFree(children);
    return found;
}

void Raise(Connection* connection, unsigned long window) {
    XRaiseWindow(D(connection), window);
    XSync(D(connection), False);
}

CreationWatch::CreationWatch() : FConnection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(FConnection))
        return;
    const xcb_setup_t* setup = xcb_get_setup(FConnection);
    // The server's mask covers the bits a client may choose in its ids; the others name the
    // client. With a mask of 0x1FFFFF, the ids 0x400001 and 0x400007 both leave 0x400000.
    FClientMask = ~static_cast<unsigned long>(setup->resource_id_mask);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(FConnection, root, XCB_CW_EVENT_MASK, &events);
    // The focus itself is of no interest. Waiting for the reply makes sure that the event mask is
    // in force before the constructor returns, so a window created right afterwards is seen.
    free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
}

CreationWatch::~CreationWatch() {
    // xcb_connect returns an object even when it fails, and that one has to be released too.
    xcb_disconnect(FConnection);
}

std::vector<CreationWatch::Created> CreationWatch::CreatedSoFar() {
    if (xcb_connection_has_error(FConnection))
        return FCreated;
    // The reply comes after every event that the server sent before it.
    free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
    // Waiting for the reply has already moved the earlier events into xcb's queue, so it is enough
    // to empty the queue without reading the socket again. The list grows from call to call, and
    // the caller gets a copy of all of it.
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(FConnection)) {
        if ((event->response_type & 0x7F) == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            if (created->parent == root)
                FCreated.push_back(
                    {created->window, {created->x, created->y, created->width, created->height}});
        }
        // xcb hands over each event as malloc'd memory that the receiver frees.
        free(event);
    }
    return FCreated;
}

bool CreationWatch::SameClient(unsigned long a, unsigned long b) const {
    return (a & FClientMask) == (b & FClientMask);
}

bool WindowManagerRuns(Connection* connection) {
    Display* display = D(connection);
    bool set = false;
    // The property holds one window id; its presence is the whole test, and the id is not
    // followed.
    ReadProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1,
                 [&](int, unsigned long items, const unsigned char*) { set = items == 1; });
    return set;
}

AskedPlace AskedPlaceOf(Connection* connection, unsigned long window) {
    XSizeHints hints{};
    long supplied = 0;
    AskedPlace place;
    // The coordinates count only when one of the two flags is set. Otherwise the place keeps its
    // default, with asked false.
    if (XGetWMNormalHints(D(connection), window, &hints, &supplied) &&
        (hints.flags & (USPosition | PPosition)))
        place = {true, hints.x, hints.y};
    return place;
}

unsigned long ActiveWindow(Connection* connection) {
    Display* display = D(connection);
    unsigned long window = 0;
    ReadProperty(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW, 1,
                 [&](int format, unsigned long items, const unsigned char* data) {
                     // Xlib stores 32-bit items as longs, 8 bytes apart on 64-bit Linux, so the
                     // data has to be read as unsigned long and not as a 32-bit type.
                     if (items == 1 && format == 32)
                         window = *reinterpret_cast<const unsigned long*>(data);
                 });
    return window;
}

void Focus(Connection* connection, unsigned long window) {
    // The window must be viewable, or the server refuses with an error that IgnoreErrors swallows.
    // If the window later goes away, the focus falls back to the pointer root.
    XSetInputFocus(D(connection), window, RevertToPointerRoot, CurrentTime);
    XSync(D(connection), False);
}

// One event structure serves for both press and release. Its modifier state stays 0, so "A"
// arrives as the plain key that "a" gives, without Shift. The server's own key state and focus are
// not involved, unlike with FakeKey.
void SendKey(Connection* connection, unsigned long window, const char* keysym) {
    Display* display = D(connection);
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, XStringToKeysym(keysym));
    key.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
    key.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
    XSync(display, False);
}

namespace {
// A 32-bit client message of `type` about `window`, sent to `to` with `mask`, then synced.
void SendClientMessage(Display* display, Window to, long mask, unsigned long window,
                       const char* type, std::initializer_list<long> data) {
    // Zeroed first, so data that the caller leaves out is sent as 0. The message has room for five
    // longs, which is the most that the list may hold.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    int i = 0;
    for (const long value : data)
        event.xclient.data.l[i++] = value;
    XSendEvent(display, to, False, mask, &event);
    XSync(display, False);
}
} // namespace

void SendDeleteWindow(Connection* connection, unsigned long window) {
    Display* display = D(connection);
    // An empty event mask sends the message to the client that created the window, whatever events
    // it has selected.
    SendClientMessage(
        display, window, NoEventMask, window, "WM_PROTOCOLS",
        {static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)), CurrentTime});
}

void AskWindowManagerToMaximise(Connection* connection, unsigned long window, bool maximised) {
    Display* display = D(connection);
    // The message names the window but goes to the root with these two masks, because that is
    // where a window manager listens. Both directions travel in one message, so they change
    // together.
    SendClientMessage(
        display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask,
        window, "_NET_WM_STATE",
        {maximised ? 1 : 0, // add or remove
         static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
         static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
         1}); // from an application
}

namespace {
// Scales one colour channel to 0..255 for masks of different widths. Pixel 0x336699 with mask
// 0xFF0000 gives 0x33, which is 51; a 5-bit channel holding 16 gives 16 * 255 / 31 = 131. An empty
// mask has to leave early, since the loop would never find a set bit in it.
int Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return -1;
    unsigned long value = pixel & mask;
    while (!(mask & 1)) {
        mask >>= 1;
        value >>= 1;
    }
    return static_cast<int>(value * 255 / mask);
}
} // namespace

std::vector<Rgb> Capture(Connection* connection, unsigned long window, int x, int y, int width,
                         int height) {
    Display* display = D(connection);
    XWindowAttributes attributes{};
    std::vector<Rgb> pixels;
    // The sizes are checked before they are cast to unsigned, where a negative one would become
    // huge.
    if (width <= 0 || height <= 0 || !XGetWindowAttributes(display, window, &attributes) ||
        !attributes.visual)
        return pixels;
    // A rectangle that reaches outside the window is an X error. With the handler from Open in
    // place it ends as a null image instead of ending the process.
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    const Visual& visual = *attributes.visual;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            pixels.push_back({Channel(pixel, visual.red_mask), Channel(pixel, visual.green_mask),
                              Channel(pixel, visual.blue_mask)});
        }
    XDestroyImage(image);
    return pixels;
}

Rgb PixelAt(Connection* connection, unsigned long window, int x, int y) {
    const std::vector<Rgb> pixel = Capture(connection, window, x, y, 1, 1);
    // The default Rgb holds -1 in each channel, so a failed read does not compare equal to a
    // colour with channels in 0..255.
    return pixel.empty() ? Rgb{} : pixel.front();
}

namespace {
// Searches depth first: a child's own name is tested before the windows inside it, and the first
// match ends the search at each level. A window that is not viewable is skipped with its whole
// subtree, as nothing below it can be viewable.
unsigned long FindNamedUnder(Connection* connection, Window parent, const std::string& prefix) {
    Display* display = D(connection);
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    unsigned long found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        if (!Viewable(connection, children[i]))
            continue;
        // Looking backwards from position 0 tests only the start: "Edit" finds "Editor" but not
        // "My Editor". An empty prefix matches the first viewable window, even one without a name.
        if (Utf8Name(connection, children[i]).rfind(prefix, 0) == 0)
            found = children[i];
        else
            found = FindNamedUnder(connection, children[i], prefix);
    }
    if (children)
        XFree(children);
    return found;
}
} // namespace

std::vector<Icon> Icons(Connection* connection, unsigned long window) {
    std::vector<Icon> icons;
    ReadProperty(D(connection), window, "_NET_WM_ICON", XA_CARDINAL, 1 << 24,
                 [&](int format, unsigned long items, const unsigned char* data) {
                     const auto* values = reinterpret_cast<const unsigned long*>(data);
                     // The property is a run of images, each with its width, height and pixels.
                     // For a 16x16 and a 32x32 icon it has 2 + 256 + 2 + 1024 = 1284 items, and
                     // `at` goes from 0 to 258 to 1284, where the loop ends.
                     for (unsigned long at = 0; format == 32 && at + 2 <= items;) {
                         Icon icon;
                         icon.width = static_cast<int>(values[at]);
                         icon.height = static_cast<int>(values[at + 1]);
                         const unsigned long count =
                             static_cast<unsigned long>(icon.width) * icon.height;
                         at += 2;
                         // A size that is not positive, or pixels that would run past the end,
                         // stop the parsing; the icons read before are kept.
                         if (icon.width <= 0 || icon.height <= 0 || at + count > items)
                             break;
                         for (unsigned long i = 0; i < count; ++i)
                             icon.argb.push_back(static_cast<unsigned>(values[at + i]));
                         at += count;
                         icons.push_back(std::move(icon));
                     }
                 });
    return icons;
}

unsigned long FindNamed(Connection* connection, const std::string& prefix) {
    XSync(D(connection), False);
    return FindNamedUnder(connection, DefaultRootWindow(D(connection)), prefix);
}

unsigned long Root(Connection* connection) {
    return DefaultRootWindow(D(connection));
}

void FakeMotion(Connection* connection, int rootX, int rootY) {
    // Screen -1 means the one the pointer is on. The last argument is a delay in milliseconds, and
    // CurrentTime is 0, so the motion happens at once.
    XTestFakeMotionEvent(D(connection), -1, rootX, rootY, CurrentTime);
    XSync(D(connection), False);
}

void FakeButton(Connection* connection, int button, bool down) {
    XTestFakeButtonEvent(D(connection), static_cast<unsigned>(button), down, CurrentTime);
    XSync(D(connection), False);
}

void FakeKey(Connection* connection, const char* keysym, bool down) {
    // Only the key that carries the keysym is pressed; a symbol that needs Shift requires the
    // caller to hold Shift with a call of its own.
    FakeKeyCode(connection, XKeysymToKeycode(D(connection), XStringToKeysym(keysym)), down);
}

// The event goes to whatever window has the server's focus and changes the server's key state, so
// a key stays down until a second call releases it.
void FakeKeyCode(Connection* connection, int keycode, bool down) {
    XTestFakeKeyEvent(D(connection), static_cast<unsigned>(keycode), down, CurrentTime);
    XSync(D(connection), False);
}

} // namespace xtools
