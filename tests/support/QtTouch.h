// Touchscreen fingers and touchpad gestures as Qt's platform plugin delivers them, for
// devices that cannot be attached to the test's display.
#pragma once

#include "host/Windows.h"

#include <vector>

enum class FingerState { Down, Moved, Still, Up };

// One finger of a touch, at a position in the client area (logical pixels).
struct Finger {
    int id;
    FingerState state;
    int x, y;
};

// Hands one touchscreen event to Qt's window-system queue, with every finger that is on
// the screen (as a touchscreen reports them), and lets Qt deliver it; `shift`: with Shift
// held.
void DeliverTouch(HWND window, const std::vector<Finger>& fingers, bool shift = false);
// The system takes the touch away: Qt's touch cancel.
void DeliverTouchCancel(HWND window);

// What a system makes of a touch for programs that read no touches: the left button's
// press, move or release from the touchscreen, marked as the system's own mouse event.
enum class PointerAction { Press, Move, Release };
void DeliverEmulatedPointer(HWND window, PointerAction action, int x, int y);
// A move of the mouse with no button held, and a press or release of its left button.
void DeliverMouseMove(HWND window, int x, int y);
void DeliverMouseLeft(HWND window, int x, int y, bool down);

// A touchpad's native gesture at client (x, y); `value` is the zoom's increment of scale
// or the rotation's angle.
enum class GestureKind { Begin, End, Zoom, Rotate, Swipe, Pan, SmartZoom };
void DeliverGesture(HWND window, GestureKind kind, double value, int x, int y);

// Where client (x, y) lies on the screen, in device pixels: the lParam of a wheel there.
LPARAM ScreenParam(HWND window, int x, int y);
