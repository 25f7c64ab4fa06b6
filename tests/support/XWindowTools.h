// Direct X11 operations on a window for tests: resizing, map state, owner process,
// synthetic keys and close requests, and pixels of what the server shows. Each takes the
// connection to use, so a test can also work on an X server of its own.
#pragma once

#include <string>
#include <vector>

struct xcb_connection_t;

namespace xtools {

struct Connection; // an open Xlib display connection

// The connection to $DISPLAY, opened once and kept.
Connection* DefaultConnection();
// A new connection to the named display, or nullptr; Close ends it.
Connection* Connect(const std::string& name);
void Close(Connection* connection);

void Resize(Connection* connection, unsigned long window, int width, int height);
bool Viewable(Connection* connection, unsigned long window);
// Bits per pixel of the window's visual: 24 is opaque, 32 carries an alpha channel.
int Depth(Connection* connection, unsigned long window);

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0; // on the root window
};
Geometry GeometryOf(Connection* connection, unsigned long window);
std::string Utf8Name(Connection* connection, unsigned long window); // _NET_WM_NAME
// The top-level windows (children of the root) that are mapped.
std::vector<unsigned long> ViewableTopLevels(Connection* connection);
void Raise(Connection* connection, unsigned long window);
// Whether a window manager runs on the server (it has set _NET_SUPPORTING_WM_CHECK): then
// the manager, not the program, decides where a window goes.
bool WindowManagerRuns(Connection* connection);
// The place the window asks for in WM_NORMAL_HINTS, when it asks for one (USPosition or
// PPosition).
struct AskedPlace {
    bool asked = false;
    int x = 0, y = 0;
};
AskedPlace AskedPlaceOf(Connection* connection, unsigned long window);
// The window that the window manager has made active (_NET_ACTIVE_WINDOW); 0 for none.
unsigned long ActiveWindow(Connection* connection);
// Gives the window the server's keyboard focus.
void Focus(Connection* connection, unsigned long window);

// The top-level windows that the server creates from the watch's start on, seen through a
// connection of its own that listens on the root window. Other processes' windows on the
// same server are told apart by the client part of their ids.
class CreationWatch {
public:
    CreationWatch();
    ~CreationWatch();
    CreationWatch(const CreationWatch&) = delete;
    CreationWatch& operator=(const CreationWatch&) = delete;

    struct Created {
        unsigned long window = 0;
        Geometry geometry; // as created
    };
    // Every creation so far, in order; waits for the server to have sent them all.
    std::vector<Created> CreatedSoFar();
    // Whether two windows were made by the same X client.
    bool SameClient(unsigned long a, unsigned long b) const;

private:
    ::xcb_connection_t* FConnection;
    unsigned long FClientMask = 0; // the bits of an id that name its client
    std::vector<Created> FCreated;
};

// A synthetic key press and release sent straight to the window.
void SendKey(Connection* connection, unsigned long window, const char* keysym);
// What a window manager sends when the user closes a window from its title bar.
void SendDeleteWindow(Connection* connection, unsigned long window);
// What a title-bar button or a shortcut of the window manager asks for: the window
// manager, not the program, maximises the window or restores it (_NET_WM_STATE).
void AskWindowManagerToMaximise(Connection* connection, unsigned long window, bool maximised);

struct Rgb {
    int r = -1, g = -1, b = -1;
    bool operator==(const Rgb&) const = default;
};
// The colour the server shows at (x, y) of the window.
Rgb PixelAt(Connection* connection, unsigned long window, int x, int y);

// What the server shows in a rectangle of a window, row by row; empty when it cannot
// be read (the rectangle reaches outside the window, or the window is gone).
std::vector<Rgb> Capture(Connection* connection, unsigned long window, int x, int y, int width,
                         int height);

// One image of a window's _NET_WM_ICON: its size and its pixels as 0xAARRGGBB, row by row.
struct Icon {
    int width = 0, height = 0;
    std::vector<unsigned> argb;
};
std::vector<Icon> Icons(Connection* connection, unsigned long window);

// The first viewable window anywhere in the tree whose _NET_WM_NAME starts with `prefix`
// (a window manager's frame may hold it); 0 when there is none.
unsigned long FindNamed(Connection* connection, const std::string& prefix);
unsigned long Root(Connection* connection);

// Real input through XTest, as from the devices of that server.
void FakeMotion(Connection* connection, int rootX, int rootY);
void FakeButton(Connection* connection, int button, bool down);
void FakeKey(Connection* connection, const char* keysym, bool down);
void FakeKeyCode(Connection* connection, int keycode, bool down); // by place, any layout

} // namespace xtools
