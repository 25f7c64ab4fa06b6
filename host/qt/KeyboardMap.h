// The X server's keyboard map, read the way Win32 names keys: by what the layout puts on
// a key, not by the character a press happens to type.
#pragma once

#include <memory>

namespace scenik::host {

class KeyboardMap {
public:
    // The map as the server has it now: the user may switch layouts at any time.
    static KeyboardMap Current();

    // The virtual-key code of an X keycode in the layout group that `state` (an X event's
    // state) selects; 0 when the key is no letter, digit or punctuation key the forms know.
    //  - a letter on the key's first level is that letter, so QWERTZ's Z key is 'Z';
    //  - a digit on its first level, or else on its second (the top row of AZERTY types
    //    & e " ' ( - ... unshifted and the digits with Shift), is that digit;
    //  - punctuation on the first level names the OEM key (VK_OEM_PLUS for = and +...);
    //  - a key of a group without Latin letters (Cyrillic, Greek) is named by the letter
    //    another group of the map puts there, as Win32 names those keys by position.
    unsigned short VirtualKey(unsigned int keycode, unsigned int state) const;

    // Whether `state` holds AltGr: a modifier bound to ISO_Level3_Shift or Mode_switch.
    // Win32 reports AltGr as Ctrl and Alt held.
    bool AltGr(unsigned int state) const { return (state & FAltGrMask) != 0; }

private:
    struct Description;
    explicit KeyboardMap(std::shared_ptr<Description> description);

    std::shared_ptr<Description> FDescription;
    unsigned int FAltGrMask = 0;
};

} // namespace scenik::host
