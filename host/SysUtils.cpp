// Numbers as the forms' text: FloatToStr and IntToStr.
#include "SysUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace scenik::host {

// Turns numbers into the forms' text, answering zero, NaN and infinities before the general
// conversion.
AnsiString FloatToStr(long double value) {
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    char text[64];
    // Fifteen digits drop binary rounding noise: the double sum 0.1 + 0.2 reads "0.3".
    const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                      std::chars_format::general, 15);
    // to_chars writes no terminator, so result.ptr marks the end.
    return AnsiString(std::string(text, result.ptr));
}

AnsiString IntToStr(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return AnsiString(text);
}

} // namespace scenik::host
