// The forms' code page (Windows-1250) to and from UTF-16 on Win32.
#include "Text.h"

#include "../internal/Utf8.h"
#include "System.h"

namespace scenik::host {

namespace {
constexpr UINT kFormsCodePage = 1250;
}

// The first call only measures and the second fills. Passing the byte count instead of -1 keeps a
// terminator out of the result and lets embedded zeros through.
std::wstring ToWide(const AnsiString& text) {
    const std::string& bytes = text.Bytes();
    // The conversion call fails on a source length of zero, so empty text must leave before it;
    // the other converters do the same.
    if (bytes.empty())
        return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(kFormsCodePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(kFormsCodePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

std::string ToUtf8(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    // One UTF-16 unit can take up to three bytes, so the size has to come from the measuring call:
    // U+0142 gives 2 bytes, U+20AC gives 3.
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

AnsiString FromWide(const std::wstring& text) {
    if (text.empty())
        return {};
    // One SUB for a character outside the code page, as the Qt host gives: the system would
    // give one for each half of a surrogate pair.
    std::wstring units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair =
            IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]);
        // U+FFFD stands in for the whole pair because the code page has no byte for it either: "A"
        // followed by D83D DE00 becomes 0041 FFFD, then the bytes 41 1A.
        units += pair ? wchar_t(0xFFFD) : text[i];
        i += pair ? 1 : 0;
    }
    constexpr char kSubstitute[] = "\x1a";
    const int size = static_cast<int>(units.size());
    // Flags and substitute must match those of the filling call below, or the measured length
    // might not fit.
    const int length = WideCharToMultiByte(kFormsCodePage, WC_NO_BEST_FIT_CHARS, units.data(), size,
                                           nullptr, 0, kSubstitute, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kFormsCodePage, WC_NO_BEST_FIT_CHARS, units.data(), size, bytes.data(),
                        length, kSubstitute, nullptr);
    return AnsiString(std::move(bytes));
}

std::wstring FromUtf8(std::string_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

// UTF-16 is the bridge, as the system converts only between it and a code page. The repair comes
// first, so decoding and substitution see its result.
AnsiString Utf8ToAnsi(std::string_view utf8) {
    return FromWide(FromUtf8(WellFormedUtf8(utf8)));
}

std::string AnsiToUtf8(const AnsiString& text) {
    return ToUtf8(ToWide(text));
}

} // namespace scenik::host
