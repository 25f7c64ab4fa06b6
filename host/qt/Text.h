// Windows-1250 byte strings to and from the Unicode text of the desktop.
#pragma once

#include "../SysUtils.h"

#include <QString>

QString ToUnicode(const AnsiString& text);
AnsiString FromUnicode(const QString& text);
