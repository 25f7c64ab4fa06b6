// The forms' Windows-1250 texts as the system's UTF-16, whatever its ANSI code page is.
#pragma once

#include "../SysUtils.h"

#include <string>

std::wstring ToWide(const AnsiString& text);
std::string ToUtf8(const std::wstring& text);
