// Windows-1250 byte strings to and from the Unicode text of the desktop.
#pragma once

#include "../SysUtils.h"

#include <QString>

namespace scenik::host {

QString ToUnicode(const AnsiString& text);
AnsiString FromUnicode(const QString& text);

} // namespace scenik::host
