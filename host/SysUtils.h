// Text and exceptions as the forms know them: AnsiString holds Windows-1250 bytes,
// Exception carries such a text, and numbers become text the way the form library does it.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace scenik::host {

// A single-byte Windows-1250 string. The bytes are kept as they are; the host converts
// them to Unicode only where they reach the desktop (window titles, message boxes).
class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* text) : FText(text ? text : "") {}
    explicit AnsiString(std::string text) : FText(std::move(text)) {}

    const char* c_str() const { return FText.c_str(); }
    const std::string& Bytes() const { return FText; }
    int Length() const { return static_cast<int>(FText.size()); }
    bool IsEmpty() const { return FText.empty(); }

    AnsiString& operator+=(const AnsiString& other) {
        FText += other.FText;
        return *this;
    }
    friend AnsiString operator+(AnsiString left, const AnsiString& right) { return left += right; }
    friend AnsiString operator+(AnsiString left, const char* right) { return left += right; }
    friend AnsiString operator+(const char* left, const AnsiString& right) {
        return AnsiString(left) += right;
    }
    friend bool operator==(const AnsiString&, const AnsiString&) = default;

private:
    std::string FText;
};

// The form library's exception class. Anything else thrown is a foreign exception.
class Exception : public std::exception {
public:
    explicit Exception(const AnsiString& message) : FMessage(message) {}
    const AnsiString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    AnsiString FMessage;
};

// Decimal text in general format with 15 significant digits and '.' as the decimal
// separator, independent of the user's locale. Negative zero reads "0".
AnsiString FloatToStr(long double value);

// Decimal text of an integer, as the format "%i".
AnsiString IntToStr(int value);

// UTF-8 text (a literal in a UTF-8 source file, a file's contents) as the forms' Windows-1250
// bytes, and back. A character the code page has no byte for becomes SUB (0x1A), one per
// character, as wherever the host takes the desktop's text into the forms'; so does each
// part of the input that is not well-formed UTF-8, as Unicode's replacement of maximal
// subparts counts them ("a\xFF" gives "a\x1A").
AnsiString Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(const AnsiString& text);

// The program's command line in the forms' code page (characters outside it as in
// Utf8ToAnsi): ParamStr(0) is the program's full path, ParamStr(1) to
// ParamStr(ParamCount()) its arguments, as main() receives them; any other index gives "".
int ParamCount();
AnsiString ParamStr(int Index);

} // namespace scenik::host

#include "Namespace.h"
