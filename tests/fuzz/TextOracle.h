// Windows-1250 and UTF-8 as glibc's iconv sees them, byte by byte and character by
// character, for checking the host's conversions against a converter of its own.
//  - iconv decides whether a sequence is one well-formed character, and which byte of the
//    code page a character has.
//  - An ill-formed part is Unicode's maximal subpart: the longest start of a sequence that
//    some continuation would make well-formed, or else one byte. iconv's own view of a
//    sequence cut short is wider (it takes E0 80, ED A0, F4 90 and even F5 as incomplete,
//    looking only at the continuation bits), so the oracle asks it for every completion
//    instead: only the byte after the lead has a narrowed range, the later ones are 80-BF.
//  - The five bytes the code page leaves undefined (81 83 88 90 98), which iconv refuses,
//    stand for the characters of the same value, as on Windows; and back.
#pragma once

#include <iconv.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class TextOracle {
public:
    TextOracle()
        : FFromUtf8(iconv_open("UTF-32LE", "UTF-8")), FToPage(iconv_open("CP1250", "UTF-32LE")),
          FFromPage(iconv_open("UTF-32LE", "CP1250")), FToUtf8(iconv_open("UTF-8", "UTF-32LE")) {
        for (int byte = 0; byte < 256; ++byte)
            FPage[byte] = PageCharacter(static_cast<unsigned char>(byte));
    }
    ~TextOracle() {
        for (iconv_t converter : {FFromUtf8, FToPage, FFromPage, FToUtf8})
            if (Usable(converter))
                iconv_close(converter);
    }
    TextOracle(const TextOracle&) = delete;
    TextOracle& operator=(const TextOracle&) = delete;

    bool Ready() const {
        return Usable(FFromUtf8) && Usable(FToPage) && Usable(FFromPage) && Usable(FToUtf8);
    }

    // The character of a code-page byte, and whether iconv defines it.
    char32_t CharacterOf(unsigned char byte) const { return FPage[byte].value_or(byte); }
    bool Defined(unsigned char byte) const { return FPage[byte].has_value(); }

    // UTF-8 as the forms' bytes: one byte per character, SUB for a character outside the
    // page and for each ill-formed part.
    std::string ToAnsi(std::string_view utf8) {
        std::string result;
        for (std::size_t at = 0; at < utf8.size();) {
            if (const auto [c, length] = Character(utf8.substr(at)); length > 0) {
                result += ByteOf(c);
                at += length;
            } else {
                result += kSubstitute;
                at += IllFormedPart(utf8.substr(at));
            }
        }
        return result;
    }

    // The forms' bytes as UTF-8.
    std::string ToUtf8(std::string_view ansi) const {
        std::string result;
        for (const char byte : ansi)
            result += Utf8Of(CharacterOf(static_cast<unsigned char>(byte)));
        return result;
    }

    // Whether iconv reads all of `text` as UTF-8.
    bool WellFormed(std::string_view text) {
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t length = Character(text.substr(at)).second;
            if (length == 0)
                return false;
            at += length;
        }
        return true;
    }

    static constexpr char kSubstitute = '\x1A';

private:
    static bool Usable(iconv_t converter) { return converter != reinterpret_cast<iconv_t>(-1); }

    // Converts `in` whole into one 32-bit character; none when iconv refuses any of it.
    static std::optional<char32_t> One(iconv_t converter, std::string_view in) {
        std::string input(in);
        char32_t out[2] = {};
        char* inPtr = input.data();
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = input.size(), outLeft = sizeof out;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
            inLeft != 0 || outLeft != sizeof out - sizeof(char32_t))
            return std::nullopt;
        return out[0];
    }

    std::optional<char32_t> PageCharacter(unsigned char byte) const {
        return One(FFromPage, std::string_view(reinterpret_cast<const char*>(&byte), 1));
    }

    // The character `text` begins with and its length; length 0 when it begins with none.
    std::pair<char32_t, std::size_t> Character(std::string_view text) {
        for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length)
            if (const auto c = One(FFromUtf8, text.substr(0, length)))
                return {*c, length};
        return {0, 0};
    }

    // Whether some continuation makes `start` (1 to 3 bytes) one well-formed character;
    // asked once for each start.
    bool Completable(std::string_view start) {
        std::uint32_t key = static_cast<std::uint32_t>(start.size());
        for (const char c : start)
            key = key << 8 | static_cast<unsigned char>(c);
        const auto known = FCompletable.find(key);
        if (known != FCompletable.end())
            return known->second;
        return FCompletable[key] = AnyCompletion(start);
    }

    bool AnyCompletion(std::string_view start) {
        for (std::size_t total = start.size() + 1; total <= 4; ++total) {
            std::string candidate(start);
            const bool secondFree = start.size() == 1;
            for (int second = 0x80; second <= (secondFree ? 0xBF : 0x80); ++second) {
                candidate.resize(start.size());
                if (secondFree)
                    candidate += static_cast<char>(second);
                candidate.resize(total, '\x80');
                if (One(FFromUtf8, candidate))
                    return true;
            }
        }
        return false;
    }

    std::size_t IllFormedPart(std::string_view text) {
        std::size_t part = 1;
        for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length)
            if (Completable(text.substr(0, length)))
                part = length;
            else
                break;
        return part;
    }

    char ByteOf(char32_t c) {
        const auto known = FBytes.find(c);
        if (known != FBytes.end())
            return known->second;
        return FBytes[c] = PageByte(c);
    }

    char PageByte(char32_t c) {
        if (c < 256 && !Defined(static_cast<unsigned char>(c)))
            return static_cast<char>(c);
        std::string in(reinterpret_cast<const char*>(&c), sizeof c);
        char out[4] = {};
        char* inPtr = in.data();
        char* outPtr = out;
        size_t inLeft = in.size(), outLeft = sizeof out;
        iconv(FToPage, nullptr, nullptr, nullptr, nullptr);
        if (iconv(FToPage, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
            outLeft != sizeof out - 1)
            return kSubstitute;
        return out[0];
    }

    std::string Utf8Of(char32_t c) const {
        std::string in(reinterpret_cast<const char*>(&c), sizeof c);
        char out[8] = {};
        char* inPtr = in.data();
        char* outPtr = out;
        size_t inLeft = in.size(), outLeft = sizeof out;
        iconv(FToUtf8, nullptr, nullptr, nullptr, nullptr);
        iconv(FToUtf8, &inPtr, &inLeft, &outPtr, &outLeft);
        return std::string(out, sizeof out - outLeft);
    }

    iconv_t FFromUtf8, FToPage, FFromPage, FToUtf8;
    std::array<std::optional<char32_t>, 256> FPage{};
    std::unordered_map<std::uint32_t, bool> FCompletable;
    std::unordered_map<char32_t, char> FBytes;
};
