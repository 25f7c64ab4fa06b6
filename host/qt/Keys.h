#pragma once

#include "../Windows.h"

class QKeyEvent;

namespace scenik::host {

struct KeyTranslation {
    WORD virtualKey = VK_NONE; // VK_NONE for a key without a code
    bool altGr = false;        // AltGr is held, which Win32 reports as Ctrl and Alt
};

// The Win32 virtual-key code of a Qt key event, named by the keyboard layout as Win32
// names keys, and whether AltGr is held.
KeyTranslation TranslateKey(const QKeyEvent& event);

} // namespace scenik::host
