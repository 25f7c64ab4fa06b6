// The forms' Windows-1250 texts as the system's UTF-16, whatever its ANSI code page is.
#pragma once

#include "../SysUtils.h"

#include <string>
#include <string_view>

namespace scenik::host {

std::wstring ToWide(const AnsiString& text);
// A character the code page has no byte for becomes SUB, one per character, never a
// look-alike (no best fit).
AnsiString FromWide(const std::wstring& text);
std::string ToUtf8(const std::wstring& text);
// Ill-formed parts of the input become U+FFFD.
std::wstring FromUtf8(std::string_view text);

} // namespace scenik::host
