// The forms' code page (Windows-1250) to and from Unicode on the Qt host.
#include "Text.h"

#include "../internal/Utf8.h"

#include <QList>

#include <iconv.h>

#include <array>
#include <optional>
#include <unordered_map>

namespace scenik::host {

namespace {

// The code page is read once from glibc's converter into a table of its 256 bytes: this
// costs a small gconv module, where a converter of Qt's loads all of ICU's data.
struct CodePage {
    std::array<char16_t, 256> toUnicode{};
    std::unordered_map<char32_t, char> fromUnicode;
};

// The character of one byte; none when the code page leaves the byte undefined.
std::optional<char16_t> ConvertByte(iconv_t converter, unsigned char byte) {
    char in = static_cast<char>(byte);
    char16_t out = 0;
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(&out);
    size_t inLeft = 1, outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return std::nullopt;
    return out;
}

CodePage ReadCodePage() {
    CodePage page;
    // Undefined bytes, and every byte when the converter is missing, stand for the
    // character of the same value, as on Windows.
    for (int byte = 0; byte < 256; ++byte)
        page.toUnicode[byte] = static_cast<char16_t>(byte);
    const iconv_t converter = iconv_open("UTF-16LE", "CP1250");
    if (converter != reinterpret_cast<iconv_t>(-1)) {
        for (int byte = 0; byte < 256; ++byte)
            if (const auto c = ConvertByte(converter, static_cast<unsigned char>(byte)))
                page.toUnicode[byte] = *c;
        iconv_close(converter);
    }
    for (int byte = 255; byte >= 0; --byte)
        page.fromUnicode[page.toUnicode[byte]] = static_cast<char>(byte);
    return page;
}

const CodePage& Windows1250() {
    static const CodePage page = ReadCodePage();
    return page;
}

} // namespace

QString ToUnicode(const AnsiString& text) {
    const CodePage& page = Windows1250();
    QString result(static_cast<qsizetype>(text.Length()), Qt::Uninitialized);
    for (qsizetype i = 0; i < result.size(); ++i)
        result[i] = QChar(page.toUnicode[static_cast<unsigned char>(text.Bytes()[i])]);
    return result;
}

AnsiString FromUnicode(const QString& text) {
    // A character the code page has no byte for becomes SUB, one per character.
    constexpr char kSubstitute = '\x1a';
    const CodePage& page = Windows1250();
    std::string bytes;
    for (const char32_t c : text.toUcs4()) {
        const auto found = page.fromUnicode.find(c);
        bytes += found != page.fromUnicode.end() ? found->second : kSubstitute;
    }
    return AnsiString(bytes);
}

AnsiString Utf8ToAnsi(std::string_view utf8) {
    const std::string text = WellFormedUtf8(utf8);
    return FromUnicode(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string AnsiToUtf8(const AnsiString& text) {
    return ToUnicode(text).toUtf8().toStdString();
}

} // namespace scenik::host
