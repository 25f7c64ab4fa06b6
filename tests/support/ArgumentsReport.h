// What the arguments program (tests/support/ShowArguments.cpp) wrote: the bytes of
// ParamStr at each index, and the cases its arguments come from.
#pragma once

#include "tests/support/Utf8Cases.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace arguments_report {

// Index to the bytes of ParamStr(index), from the file's "index hex" lines.
inline std::map<int, std::string> Read(const std::string& file) {
    std::map<int, std::string> bytes;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int index = 0;
        std::string hex;
        fields >> index >> hex;
        std::string text;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        bytes[index] = text;
    }
    return bytes;
}

} // namespace arguments_report
