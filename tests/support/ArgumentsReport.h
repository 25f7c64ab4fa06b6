// What the arguments program (tests/support/ShowArguments.cpp) wrote: the bytes of
// ParamStr at each index, and the cases its arguments come from.
#pragma once

#include "tests/support/Utf8Cases.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace arguments_report {

inline std::string FromHex(const std::string& hex) {
    std::string text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

// Index to the bytes of ParamStr(index), from the file's "index hex" lines.
inline std::map<int, std::string> Read(const std::string& file) {
    std::map<int, std::string> bytes;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int index = 0;
        std::string hex;
        if (fields >> index >> hex || fields.eof())
            bytes[index] = FromHex(hex);
    }
    return bytes;
}

// The bytes of the file's "name hex" line: "tail" for the command line WinMain was given,
// "title" for the application's title.
inline std::string ReadNamed(const std::string& file, const std::string& name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name + " ", 0) == 0)
            return FromHex(line.substr(name.size() + 1));
    return "(no " + name + " line)";
}

// What the report must hold for a program at `program` given arguments whose forms' bytes
// are `arguments`: empty below 0 and past the last, the path at 0.
inline std::map<int, std::string> Expected(const std::string& program,
                                           const std::vector<std::string>& arguments) {
    std::map<int, std::string> bytes{{-1, ""}, {0, program}};
    for (std::size_t i = 0; i < arguments.size(); ++i)
        bytes[static_cast<int>(i + 1)] = arguments[i];
    bytes[static_cast<int>(arguments.size() + 1)] = "";
    return bytes;
}

// The forms' bytes of every argument case, in order.
inline std::vector<std::string> CaseBytes() {
    std::vector<std::string> bytes;
    for (const auto& c : utf8_cases::kArguments)
        bytes.push_back(c.ansi);
    return bytes;
}

} // namespace arguments_report
