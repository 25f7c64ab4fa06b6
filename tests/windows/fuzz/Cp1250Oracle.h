// What the forms' Windows-1250 text of a word from the system must be, character by
// character: the system's own conversion of each character alone (no best fit), and for a
// character outside the code page, a surrogate pair among them, one SUB (0x1A).
#pragma once

#include <windows.h>

#include <string>

inline std::string AnsiOf(const std::wstring& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1])) {
            bytes += '\x1a';
            ++i;
            continue;
        }
        char converted[8];
        BOOL usedDefault = FALSE;
        const int length = WideCharToMultiByte(1250, WC_NO_BEST_FIT_CHARS, &text[i], 1, converted,
                                               sizeof converted, "\x1a", &usedDefault);
        bytes.append(converted, length > 0 ? static_cast<std::size_t>(length) : 0);
    }
    return bytes;
}
