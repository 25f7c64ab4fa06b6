// Window-system events as Qt's platform plugin delivers them: wheel turns that XTest cannot
// make (a high-resolution wheel's fractions of a notch, a touchpad's pixels), a move handed
// to the form at a moment the test chooses, exposes that come together, and markers that
// show when what came before them has been handled.
#pragma once

#include "host/Windows.h"

#include <functional>

class QWindow;

// The Qt window behind a form's handle, or nullptr.
QWindow* QtWindowOf(HWND window);

struct WheelDelta {
    int x = 0, y = 0;
};

// Whether Qt has the form's window exposed: mapped, and under a window manager managed.
bool Exposed(HWND window);

// Hands one wheel event for the middle of the form's window to Qt's window-system queue,
// the way the xcb plugin hands over its own, and lets Qt deliver it. With `altHeld` the
// event says Alt is held; the deltas go as they are given: the xcb plugin swaps the axes
// itself before it hands such an event over.
void DeliverWheel(HWND window, WheelDelta angle, WheelDelta pixels = {}, bool altHeld = false);

// Hands one move of the pointer (no button held) to client (x, y) to Qt's window-system
// queue and lets Qt deliver it.
void DeliverMove(HWND window, int x, int y);

// Hands a move to client (x, y) to the form at once, then a second one to (laterX, laterY)
// to Qt's window-system queue, where it waits for the event loop (as the xcb plugin's do
// while the form is busy): the first one's hand-over to the form is still to come.
void DeliverMoveWithAnotherQueued(HWND window, int x, int y, int laterX, int laterY);

// Hands `count` exposes of the whole client area to Qt's window-system queue at once and
// lets Qt deliver them; with `thenUnmapped`, the window is then taken off the screen, and
// the server's word of that waits in the queue, with nothing delivered meanwhile.
void DeliverExposes(HWND window, int count, bool thenUnmapped = false);

// Hands a press and release of the space bar for the form's window to Qt's window-system
// queue, behind whatever waits there, and leaves its delivery to the event loop: the form
// gets it as WM_KEYDOWN with VK_SPACE once all before it in that queue has been handled.
void QueueSpace(HWND window);

// Runs the event loop until everything posted to the form's Qt window so far has been
// delivered: a marker posted behind it at the lowest priority has come (true), or 5 s
// have passed (false).
bool DeliverPostedEvents(HWND window);

// Runs the event loop until everything the X server had sent to Qt's connection before
// now, and everything Qt posted for it, has been handled: a client message sent to the
// form's window through that connection has come back (true), or 5 s have passed (false).
bool HandledServerEvents(HWND window);

// Runs the event loop until `count` (the form's paints, say) holds still over a whole
// round of HandledServerEvents (true), or 5 s have passed (false).
bool HandledUntilStill(HWND window, const std::function<int()>& count);

// Delivers what is posted (deferred deletions too) and has the X server carry out every
// request Qt's connection has made so far: windows destroyed are gone from it.
void FinishServerRequests();
