// Command lines the arguments program (ShowArguments.cpp) is started with, and what
// ParamStr and WinMain give it on each host: one table for the suites of both hosts.
#pragma once

#include "tests/support/ArgumentsReport.h"
#include "tests/support/Utf8Cases.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace command_line_cases {

struct Case {
    const char* name;
    std::vector<std::string> arguments; // UTF-8, each one word of the command line
    std::vector<std::string> bytes;     // ParamStr(1) on, in the forms' code page
    // WinMain's command line: Linux has no command-line string, so it is empty there, and
    // the arguments come by ParamStr alone; Win32 hands over what follows the program's
    // quoted path as it was written, in the system's ANSI code page (not set by the suite,
    // so not checked for words outside ASCII).
    std::optional<std::string> qtTail;
    std::optional<std::string> win32Tail;
};

inline void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

inline std::vector<std::string> Utf8Arguments() {
    std::vector<std::string> words;
    for (const auto& c : utf8_cases::kArguments)
        words.push_back(c.utf8);
    return words;
}

inline const std::vector<Case> kCases = {
    {"NoArguments", {}, {}, "", ""},
    // Polish letters as their Windows-1250 bytes, characters outside it as SUB, an empty
    // word and one with a space each one argument.
    {"EachInTheFormsCodePage", Utf8Arguments(), arguments_report::CaseBytes(), "", std::nullopt},
    {"QuotedWords", {"plain", "two words"}, {"plain", "two words"}, "", "\"plain\" \"two words\""},
};

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

} // namespace command_line_cases
