// Modal boxes. Each runs a nested loop: paints, sizes and timer ticks go on behind it.
#pragma once

#include "SysUtils.h"

namespace scenik::host {

// A box with the text and an OK button; returns when the user dismisses it.
void ShowMessage(const AnsiString& Msg);

} // namespace scenik::host

#include "Namespace.h"
