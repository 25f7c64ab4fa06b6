/*
 * Timer property setters, which store the new value before calling the argumentless UpdateTimer.
 */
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
