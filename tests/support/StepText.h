// How the seeded storm and the message fuzzer name a message or a key press in a failure.
#pragma once

#include "host/Classes.h"
#include "host/Windows.h"

#include <cstdint>
#include <sstream>
#include <string>

inline std::string MessageText(UINT msg, WPARAM wParam, LPARAM lParam) {
    std::ostringstream text;
    text << "message 0x" << std::hex << msg << " wParam 0x" << wParam << " lParam 0x"
         << static_cast<std::uint64_t>(lParam);
    return text.str();
}

inline std::string KeyText(WORD key, TShiftState shift) {
    std::ostringstream text;
    text << "key 0x" << std::hex << key << (shift.Contains(ssShift) ? " +Shift" : "")
         << (shift.Contains(ssCtrl) ? " +Ctrl" : "") << (shift.Contains(ssAlt) ? " +Alt" : "");
    return text.str();
}
