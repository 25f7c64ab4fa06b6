// The X server's keyboard map read with XKB, to name keys the way Win32 does.
#include "KeyboardMap.h"

#include "../Windows.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace scenik::host {

// Owns the map that XkbGetMap allocates and frees it with all its parts when the last shared_ptr
// goes. The map stays null without an X display or when the fetch fails.
struct KeyboardMap::Description {
    XkbDescPtr map = nullptr;
    ~Description() {
        if (map)
            XkbFreeKeyboard(map, 0, True);
    }
};

namespace {

Display* X11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// Guards the XKB macros below, which index the map's tables by keycode without checking. A null
// map knows no keycode, so lookups through GroupCount find no groups.
bool KnownKeycode(const XkbDescRec* map, unsigned int keycode) {
    return map && keycode >= map->min_key_code && keycode <= map->max_key_code && keycode <= 255;
}

int GroupCount(const XkbDescRec* map, unsigned int keycode) {
    return KnownKeycode(map, keycode) ? XkbKeyNumGroups(map, keycode) : 0;
}

// The symbol at `level` of the key in `group` (wrapped into the key's groups, as the
// server does by default); NoSymbol where there is none.
KeySym Symbol(const XkbDescRec* map, unsigned int keycode, int group, int level) {
    const int groups = GroupCount(map, keycode);
    // This must come before the modulo, which would otherwise divide by zero. With two groups,
    // group 2 wraps to 0 and group 3 to 1.
    if (groups == 0)
        return NoSymbol;
    group %= groups;
    if (level >= XkbKeyGroupWidth(map, keycode, group))
        return NoSymbol;
    return XkbKeySymEntry(map, keycode, level, group);
}

// Both cases give the capital's code, as Win32 names letter keys: XK_q is 16 past XK_a, so it
// gives 'A' + 16, 'Q'. Zero means no Latin letter, and VirtualKey then tries its next rule.
unsigned short LetterKey(KeySym symbol) {
    if (symbol >= XK_a && symbol <= XK_z)
        return static_cast<unsigned short>('A' + (symbol - XK_a));
    if (symbol >= XK_A && symbol <= XK_Z)
        return static_cast<unsigned short>('A' + (symbol - XK_A));
    return 0;
}

unsigned short DigitKey(KeySym symbol) {
    if (symbol >= XK_0 && symbol <= XK_9)
        return static_cast<unsigned short>('0' + (symbol - XK_0));
    return 0;
}

unsigned short PunctuationKey(KeySym symbol) {
    switch (symbol) {
    case XK_equal:
    case XK_plus:
        return VK_OEM_PLUS;
    case XK_minus:
        return VK_OEM_MINUS;
    case XK_comma:
        return VK_OEM_COMMA;
    case XK_period:
        return VK_OEM_PERIOD;
    case XK_semicolon:
        return VK_OEM_1;
    case XK_slash:
        return VK_OEM_2;
    case XK_grave:
        return VK_OEM_3;
    case XK_bracketleft:
        return VK_OEM_4;
    case XK_backslash:
        return VK_OEM_5;
    case XK_bracketright:
        return VK_OEM_6;
    case XK_apostrophe:
        return VK_OEM_7;
    case XK_less:
        return VK_OEM_102;
    // The German layout's own keys, where Win32's German layout puts its OEM codes.
    case XK_ssharp:
        return VK_OEM_4;
    case XK_dead_acute:
        return VK_OEM_6;
    case XK_udiaeresis:
        return VK_OEM_1;
    case XK_odiaeresis:
        return VK_OEM_3;
    case XK_adiaeresis:
        return VK_OEM_7;
    case XK_numbersign:
        return VK_OEM_2;
    case XK_dead_circumflex:
        return VK_OEM_5;
    default:
        return 0;
    }
}

// The modifiers that the keys carrying AltGr's symbols set.
unsigned int AltGrMask(const XkbDescRec* map) {
    unsigned int mask = 0;
    if (!map || !map->map || !map->map->modmap)
        return mask;
    // The counter is wider than a KeyCode, so the loop still ends when max_key_code is 255. A key
    // found at several levels or groups adds the same bits again, which the OR leaves unchanged.
    for (unsigned int keycode = map->min_key_code; keycode <= map->max_key_code; ++keycode)
        for (int group = 0; group < GroupCount(map, keycode); ++group)
            for (int level = 0; level < XkbKeyGroupWidth(map, keycode, group); ++level) {
                const KeySym symbol = XkbKeySymEntry(map, keycode, level, group);
                if (symbol == XK_ISO_Level3_Shift || symbol == XK_Mode_switch)
                    mask |= map->map->modmap[keycode];
            }
    return mask;
}

} // namespace

// The mask is computed from the member, since the parameter has been moved from by then. This
// needs FDescription to be initialised before FAltGrMask, and a description that is not null,
// though its map may be.
KeyboardMap::KeyboardMap(std::shared_ptr<Description> description)
    : FDescription(std::move(description)), FAltGrMask(AltGrMask(FDescription->map)) {}

// Takes a snapshot: a layout changed later shows only in a map fetched anew. The modifier map is
// asked for because AltGrMask reads it.
KeyboardMap KeyboardMap::Current() {
    auto description = std::make_shared<Description>();
    if (Display* display = X11Display())
        description->map = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask,
                                     XkbUseCoreKbd);
    return KeyboardMap(std::move(description));
}

// Tries the rules from the most to the least specific; the first match wins, and 0 means that none
// fits. The last rule looks through the key's other groups: a key with a Cyrillic letter in the
// active group and XK_a in another gives 'A'. A key without a symbol in the active group skips
// that search.
unsigned short KeyboardMap::VirtualKey(unsigned int keycode, unsigned int state) const {
    const XkbDescRec* map = FDescription->map;
    // The active group is held in bits 13 and 14 of the core state: 0x2000 gives group 1.
    const int group = XkbGroupForCoreState(state);
    const KeySym first = Symbol(map, keycode, group, 0);
    if (const unsigned short letter = LetterKey(first))
        return letter;
    if (const unsigned short digit = DigitKey(first))
        return digit;
    // The shifted level is tried before punctuation for layouts that have digits on Shift. On a
    // French layout the key with minus unshifted and 6 shifted gives '6', not VK_OEM_MINUS.
    if (const unsigned short digit = DigitKey(Symbol(map, keycode, group, 1)))
        return digit;
    if (const unsigned short punctuation = PunctuationKey(first))
        return punctuation;
    // A letter key of a layout without Latin letters.
    if (first != NoSymbol)
        for (int other = 0; other < GroupCount(map, keycode); ++other)
            if (const unsigned short letter = LetterKey(Symbol(map, keycode, other, 0)))
                return letter;
    return 0;
}

} // namespace scenik::host
