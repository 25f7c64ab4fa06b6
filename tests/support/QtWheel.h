// Wheel events as Qt's platform plugin delivers them, for turns that XTest cannot make:
// a high-resolution wheel's fractions of a notch and a touchpad's pixels.
#pragma once

#include "host/Windows.h"

struct WheelDelta {
    int x = 0, y = 0;
};

// Hands one wheel event for the middle of the form's window to Qt's window-system queue,
// the way the xcb plugin hands over its own, and lets Qt deliver it.
void DeliverWheel(HWND window, WheelDelta angle, WheelDelta pixels = {});
