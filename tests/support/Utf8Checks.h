// The checks of Utf8ToAnsi and AnsiToUtf8 over the shared table, for the suites of both
// hosts: the same expectations hold on Qt and on Win32.
#pragma once

#include "host/SysUtils.h"
#include "tests/support/Utf8Cases.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace utf8_checks {

// A text's bytes in hex, so that a failure shows what differs.
inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        hex += digits[static_cast<unsigned char>(byte) >> 4];
        hex += digits[static_cast<unsigned char>(byte) & 15];
        hex += ' ';
    }
    return hex;
}

inline std::vector<utf8_cases::Case> AllCases() {
    std::vector<utf8_cases::Case> cases(std::begin(utf8_cases::kWellFormed),
                                        std::end(utf8_cases::kWellFormed));
    cases.insert(cases.end(), std::begin(utf8_cases::kIllFormed), std::end(utf8_cases::kIllFormed));
    return cases;
}

class Utf8Text : public ::testing::TestWithParam<utf8_cases::Case> {};

TEST_P(Utf8Text, BecomesTheFormsBytes) {
    EXPECT_EQ(Hex(Utf8ToAnsi(GetParam().utf8).Bytes()), Hex(GetParam().ansi));
}

// What the forms hold comes back as UTF-8 that converts to the same bytes; where every
// character had a byte, it is the text that went in.
TEST_P(Utf8Text, FormsBytesComeBackAsUtf8) {
    const AnsiString ansi(GetParam().ansi);
    const std::string utf8 = AnsiToUtf8(ansi);
    EXPECT_EQ(Hex(Utf8ToAnsi(utf8).Bytes()), Hex(GetParam().ansi));
    if (GetParam().ansi.find('\x1a') == std::string::npos) {
        EXPECT_EQ(Hex(utf8), Hex(GetParam().utf8));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Text, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every byte of the code page, the undefined ones too, survives the trip to UTF-8 and back.
TEST(AnsiBytes, EachRoundTripsThroughUtf8) {
    for (int byte = 1; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string utf8 = AnsiToUtf8(AnsiString(one));
        EXPECT_FALSE(utf8.empty()) << "byte " << byte;
        EXPECT_EQ(Hex(Utf8ToAnsi(utf8).Bytes()), Hex(one)) << "via " << Hex(utf8);
    }
}

} // namespace utf8_checks
