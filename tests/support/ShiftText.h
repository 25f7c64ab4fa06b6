// A shift state as the key tests compare it: "Shift Ctrl Alt " in that order, "none" empty.
#pragma once

#include "host/Classes.h"

#include <string>

inline std::string ShiftText(TShiftState shift) {
    std::string text;
    if (shift.Contains(ssShift))
        text += "Shift ";
    if (shift.Contains(ssCtrl))
        text += "Ctrl ";
    if (shift.Contains(ssAlt))
        text += "Alt ";
    return text.empty() ? "none" : text;
}
