// Whole command lines made from a seed, for the command-line fuzz program: a program name
// quoted, bare, empty or left open, then words of letters, spaces, tabs, quotes single and
// doubled, runs of backslashes before a quote or at the end, Polish letters, characters
// Windows-1250 has no byte for, surrogate pairs and lone surrogates, controls; now and then
// an empty line, or a very long one (up to the 32767 units CreateProcessW takes, with its
// terminating NUL).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The longest line CreateProcessW takes: 32767 units with the NUL.
inline constexpr std::size_t kLongestCommandLine = 32766;

class LineGenerator {
public:
    explicit LineGenerator(std::uint64_t seed) : FState(seed) {}
    std::wstring Next();

private:
    std::uint64_t Random();
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Random() % bound); }
    void AddUnits(std::wstring& line, std::size_t count);
    void AddWord(std::wstring& line);
    void AddProgramName(std::wstring& line);
    void AddSeparator(std::wstring& line);

    std::uint64_t FState;
};
