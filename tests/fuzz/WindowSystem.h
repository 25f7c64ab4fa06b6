// The message target's dealings with the X server behind Qt's back, for forms on a desktop
// of their own without a window manager.
#pragma once

#include "host/Windows.h"

// Runs the event loop until everything the X server had sent to Qt's connection before now
// has been handled, and then what Qt posted: a client message sent to the form's window
// through that connection has come back (true), or 5 s have passed (false). It waits on
// the loop itself, so it costs a round trip and no more: the target does this at every
// event-loop step and at the end of every input.
bool HandleServerEvents(HWND window);

// Empties _NET_WM_STATE on the form's window. A window manager keeps the property in step
// with its own view of the window; without one, what Qt writes there before mapping a
// window (the maximised state of a hidden form shown maximised) stays, and Qt reads it back
// as the window's state whenever the property changes.
void ClearWindowManagerState(HWND window);
