#pragma once

#include "../Windows.h"

class QKeyEvent;

// The Win32 virtual-key code of a Qt key event; VK_NONE for a key without one.
WORD VirtualKeyOf(const QKeyEvent& event);
