// What the user sees of the message box that is open on this thread: its icon, its
// buttons and the window it belongs to, read from the real box while it is up.
#pragma once

#include <windows.h>

#include <vector>

struct BoxLook {
    bool Found = false;              // a box was open
    bool ShowsIcon = false;          // an icon static with an icon in it
    std::vector<int> VisibleButtons; // control ids (IDOK, IDCANCEL, ...), in child order
    HWND Owner = nullptr;
};

// The first visible message box (#32770) of the calling thread.
BoxLook LookAtOpenBox();
