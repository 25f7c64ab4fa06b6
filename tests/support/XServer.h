// What the X server knows of a window, and real input sent through XTest.
#pragma once

#include <string>

struct WindowRect {
    int x = 0, y = 0;          // client area's top-left on the root window
    int width = 0, height = 0; // client area
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0; // outer, with a frame
};

WindowRect WindowGeometry(unsigned long window);
std::string WindowName(unsigned long window); // _NET_WM_NAME, UTF-8
// Moves and sizes a window as a window manager would; (x, y) may lie off the screen.
void XPlaceWindow(unsigned long window, int rootX, int rootY, int width, int height);

// Real input on the X server; the caller pumps the event loop to receive it.
void XMovePointer(int rootX, int rootY);
void XButton(int button, bool down);
void XKey(const char* keysym, bool down);
void XKeyCode(int keycode, bool down); // a key by its place on the keyboard, any layout
void XFlushInput();
