// The mouse on the Qt host as a form sees it on Win32 (Mouse.cpp): the MK_ flags of its
// messages and the event that hands the pointer's newest position over.
#pragma once

#include "../Windows.h"

#include <QEvent>
#include <Qt>

namespace scenik::host {

// A mouse message's MK_ flags for the buttons and keys held.
WPARAM MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// Posted to a FormWindow to hand over the pointer's newest position (OnMouseMove).
extern const QEvent::Type kMoveHandOverEvent;

} // namespace scenik::host
