// Utf8ToAnsi and AnsiToUtf8 on arbitrary bytes, against glibc's iconv (TextOracle.h):
// the same bytes as the oracle's, every Windows-1250 byte back from its UTF-8, and UTF-8
// out that iconv reads whole.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/TextOracle.h"

#include "host/SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string Hex(std::string_view bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
        text += ' ';
    }
    return text;
}

TextOracle& Oracle() {
    static TextOracle oracle;
    return oracle;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TextOracle& oracle = Oracle();
    FUZZ_CHECK(oracle.Ready(), "glibc has no UTF-8 or CP1250 converter");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The bytes as UTF-8.
    const std::string ansi = scenik::host::Utf8ToAnsi(bytes).Bytes();
    const std::string expected = oracle.ToAnsi(bytes);
    FUZZ_CHECK(ansi == expected, "Utf8ToAnsi(" + Hex(bytes) + ") gave " + Hex(ansi) +
                                     "where iconv gives " + Hex(expected));

    // The bytes as Windows-1250.
    const std::string utf8 = scenik::host::AnsiToUtf8(scenik::host::AnsiString(std::string(bytes)));
    const std::string expectedUtf8 = oracle.ToUtf8(bytes);
    FUZZ_CHECK(utf8 == expectedUtf8, "AnsiToUtf8(" + Hex(bytes) + ") gave " + Hex(utf8) +
                                         "where iconv gives " + Hex(expectedUtf8));
    FUZZ_CHECK(oracle.WellFormed(utf8),
               "AnsiToUtf8(" + Hex(bytes) + ") is not UTF-8: " + Hex(utf8));
    const std::string back = scenik::host::Utf8ToAnsi(utf8).Bytes();
    FUZZ_CHECK(back == bytes, Hex(bytes) + "came back from UTF-8 as " + Hex(back));
    return 0;
}
