// The host's handlers of system events (window procedures, timer ticks) run the forms'
// code through Guarded: an exception never unwinds into the system or toolkit frames
// below; it is shown in the application's error box, and the message loop goes on.
#pragma once

namespace scenik::host {

// Shows the exception being handled in the application's error box.
void ShowCurrentException() noexcept;

template <class Handler> void Guarded(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        ShowCurrentException();
    }
}

} // namespace scenik::host
