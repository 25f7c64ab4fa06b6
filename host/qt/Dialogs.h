// The one place where the host opens modal boxes.
#pragma once

#include "../SysUtils.h"
#include "../Windows.h"

namespace scenik::host {

enum class ModalIcon { None, Information, Error };

// A modal box with an OK button, transient for `owner` when given; runs a nested loop.
void ShowModalBox(HWND owner, const AnsiString& text, const AnsiString& caption, ModalIcon icon);

} // namespace scenik::host
