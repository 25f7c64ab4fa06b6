// TTimer's properties on every host; the host's timer itself is in qt/ or win32/Timer.cpp.
#include "Timers.h"

namespace scenik::host {

void TTimer::SetEnabled(bool value) {
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(UINT value) {
    // Setting the same interval again skips UpdateTimer.
    if (value == FInterval)
        return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    FOnTimer = std::move(handler);
    UpdateTimer();
}

} // namespace scenik::host
