#pragma once

#include "../Windows.h"

class QKeyEvent;

// The Win32 virtual-key code of a Qt key event; 0 for keys without one.
WORD VirtualKeyOf(const QKeyEvent& event);
