// Text and exceptions as the forms know them: AnsiString holds Windows-1250 bytes,
// Exception carries such a text, and numbers become text the way the form library does it.
#pragma once

#include <exception>
#include <string>
#include <string_view>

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
