// Texts in UTF-8 and as the forms' Windows-1250 bytes, shared by the suites of both hosts.
#pragma once

#include <ostream>
#include <string>

namespace utf8_cases {

struct Case {
    const char* name;
    std::string utf8;
    std::string ansi;
};

inline void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

using namespace std::string_literals;

// Well-formed UTF-8: every Polish letter and the rest of the code page's characters that a
// Polish text meets, and characters the code page has no byte for (one SUB each).
inline const Case kWellFormed[] = {
    {"Empty", "", ""},
    {"Ascii", "Scenik 1.1, OpenGL", "Scenik 1.1, OpenGL"},
    {"PolishSmall", "\u0105\u0107\u0119\u0142\u0144\u00f3\u015b\u017a\u017c",
     "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"},
    {"PolishCapital", "\u0104\u0106\u0118\u0141\u0143\u00d3\u015a\u0179\u017b",
     "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
    {"Sentence", "Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144",
     "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"},
    {"EuroQuotesDashDegree", "\u20ac \u201eok\u201d \u2013 20\u00b0",
     "\x80 \x84ok\x94 \x96 20\xB0"},
    {"NulInside", "a\0b"s, "a\0b"s},
    {"OutsideThePage", "\u00f1 \u65e5\u672c", "\x1a \x1a\x1a"},
    {"OutsideTheBasicPlane", "x\U0001F600y", "x\x1ay"},
};

// Ill-formed UTF-8: each maximal ill-formed part becomes one SUB, what follows is read on.
inline const Case kIllFormed[] = {
    {"LoneContinuation",
     "a\x80"
     "b",
     "a\x1a"
     "b"},
    {"NeverValidByte", "\xFF\xFE", "\x1a\x1a"},
    {"CutAtTheEnd", "z\xC5", "z\x1a"},
    {"CutThreeByteForm",
     "\xE2\x82"
     "x",
     "\x1ax"},
    {"CutFourByteForm", "\xF0\x9F\x98!", "\x1a!"},
    {"LeadBeforeAscii",
     "\xC3("
     "1",
     "\x1a(1"},
    {"OverlongSlash", "\xC0\xAF", "\x1a\x1a"},
    {"OverlongThreeByteSlash", "\xE0\x80\xAF", "\x1a\x1a\x1a"},
    {"OverlongFourByteSlash", "\xF0\x80\x80\xAF", "\x1a\x1a\x1a\x1a"},
    {"Surrogate", "\xED\xA0\x80", "\x1a\x1a\x1a"},
    {"AboveTheLastCodePoint", "\xF4\x90\x80\x80", "\x1a\x1a\x1a\x1a"},
};

// Polish words as command-line arguments, and characters outside the code page.
inline const Case kArguments[] = {
    {"Plain", "plain", "plain"},
    {"Empty", "", ""}, // between others: the last argument is one whose loss shows
    {"WithSpace", "two words", "two words"},
    {"OutsideThePage", "\u65e5\u672c\u00f1", "\x1a\x1a\x1a"},
    {"Polish", "za\u017c\u00f3\u0142\u0107", "za\xBF\xF3\xB3\xE6"},
};

} // namespace utf8_cases
