// Builds the text of an expected GL call in the form GlRecorder writes it, so expected
// sequences can be written from the values the code passes rather than from their print.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

// A number as the recorder prints it (nine significant digits, like a float round-trips).
inline std::string CallNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// "{a, b, c, d}", a vector argument as the recorder prints it.
inline std::string CallVector(const std::vector<float>& values) {
    std::string text = "{";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + CallNumber(values[i]);
    return text + "}";
}

// "name(arg, arg, ...)": each argument a number or an already formed text.
struct CallArg {
    CallArg(double value) : text(CallNumber(value)) {}
    CallArg(int value) : text(CallNumber(value)) {}
    CallArg(const char* value) : text(value) {}
    CallArg(std::string value) : text(std::move(value)) {}
    std::string text;
};

inline std::string CallOf(const char* name, std::initializer_list<CallArg> args = {}) {
    std::string text = std::string(name) + "(";
    bool first = true;
    for (const CallArg& arg : args) {
        text += (first ? "" : ", ") + arg.text;
        first = false;
    }
    return text + ")";
}
