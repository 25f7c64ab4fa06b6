#include "tests/windows/fuzz/GeneratedLines.h"

#include <iterator>

namespace {

// What words are made of; 0 stands for a surrogate pair (U+1F600).
constexpr wchar_t kUnits[] = {L'a',   L'Z',   L'0',   L'.',   L' ',   L'\t',  L'"',   L'"',
                              L'\\',  L'\\',  L'*',   L'?',   L'^',   L'%',   0x0105, 0x0141,
                              0x00F3, 0x017C, 0x015B, 0x20AC, 0x00A0, 0x0436, 0x2192, 0x4E2D,
                              0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x0001, L'\n',  L'\r',  0x007F,
                              0x0081, 0xFEFF, 0xFFFD, 0xFFFF, 0};

// Program names as the first word, which the split reads by rules of its own: no
// backslash escapes a quote there.
const wchar_t* const kProgramNames[] = {L"\"Z:\\scenik\\program.exe\"",
                                        L"program.exe",
                                        L"\"a program.exe\"",
                                        L"\"\"",
                                        L"",
                                        L"\"left open",
                                        L"pro\"gram na\"me",
                                        L"C:\\dir\\\\\"x",
                                        L"\\\\\"",
                                        L"\"a\"\"b\"",
                                        L"\t"};

} // namespace

std::uint64_t LineGenerator::Random() {
    // splitmix64: the same stream for a seed on every machine.
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

void LineGenerator::AddUnits(std::wstring& line, std::size_t count) {
    for (std::size_t i = 0; i < count && line.size() + 2 <= kLongestCommandLine; ++i) {
        const wchar_t unit = kUnits[Below(std::size(kUnits))];
        if (unit == 0)
            line += L"\xD83D\xDE00";
        else
            line += unit;
    }
}

void LineGenerator::AddWord(std::wstring& line) {
    switch (Below(8)) {
    case 0: // quoted
        line += L'"';
        AddUnits(line, Below(8));
        line += L'"';
        break;
    case 1: // backslashes before a quote, then more
        line.append(Below(7), L'\\');
        line += L'"';
        AddUnits(line, Below(4));
        break;
    case 2: // quotes doubled or tripled, inside a quoted part or outside one
        line += Below(2) ? L"\"a\"\"b\"" : L"\"\"\"";
        AddUnits(line, Below(3));
        break;
    case 3: // backslashes at the end of a word
        AddUnits(line, Below(4));
        line.append(1 + Below(5), L'\\');
        break;
    case 4: // very long, now and then
        if (Below(16) == 0) {
            AddUnits(line, 1000 + Below(kLongestCommandLine));
            break;
        }
        [[fallthrough]];
    default:
        AddUnits(line, Below(12));
        break;
    }
}

void LineGenerator::AddProgramName(std::wstring& line) {
    if (Below(4) == 0)
        AddUnits(line, Below(6));
    else
        line += kProgramNames[Below(std::size(kProgramNames))];
}

void LineGenerator::AddSeparator(std::wstring& line) {
    static constexpr const wchar_t* kSeparators[] = {L" ", L" ", L"\t", L"  ", L" \t ", L""};
    line += kSeparators[Below(std::size(kSeparators))];
}

std::wstring LineGenerator::Next() {
    std::wstring line;
    if (Below(32) == 0)
        return line;
    AddProgramName(line);
    for (std::size_t words = Below(9); words > 0; --words) {
        AddSeparator(line);
        AddWord(line);
    }
    if (Below(8) == 0)
        AddSeparator(line); // whitespace at the end
    if (line.size() > kLongestCommandLine)
        line.resize(kLongestCommandLine);
    return line;
}
