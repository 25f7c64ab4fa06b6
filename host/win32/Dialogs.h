// The one place where the host opens modal boxes.
#pragma once

#include "../SysUtils.h"
#include "../Windows.h"

#include <vector>

namespace scenik::host {

// A system message box with the forms' texts, owned by `owner` when given (which it
// disables while it runs); its nested loop keeps paints and timer ticks going.
int ShowModalBox(HWND owner, const AnsiString& text, const AnsiString& caption, UINT style);
// The styles of the boxes open now, innermost last.
const std::vector<UINT>& OpenBoxStyles();

} // namespace scenik::host
