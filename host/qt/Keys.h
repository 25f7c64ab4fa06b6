// Qt key events as Win32 names them: the virtual-key code, the scan code and the lParam of
// a key message.
#pragma once

#include "../Windows.h"

class QKeyEvent;

namespace scenik::host {

struct KeyTranslation {
    WORD virtualKey = VK_NONE; // VK_NONE for a key without a code
    bool altGr = false;        // AltGr is held or is the key, which Win32 reports as Ctrl and Alt
    BYTE scanCode = 0;         // the key's scan code (set 1), as Win32 puts it in lParam
    bool extended = false;     // the extended keys' flag (right Ctrl and Alt, the arrows...)
};

// The Win32 virtual-key code of a Qt key event, named by the keyboard layout as Win32
// names keys, whether AltGr is held, and the key's scan code.
KeyTranslation TranslateKey(const QKeyEvent& event);

// The lParam of a key message as Win32 packs it: the repeat count (1), the scan code, the
// extended flag, the context bit (Alt held), the previous state (down before) and the
// transition (a release).
LPARAM KeyLParam(const KeyTranslation& key, bool down, bool repeat, bool altHeld);

} // namespace scenik::host
