// A host timer of the test's own, as a marker for what did not happen: once it has ticked
// a number of times, the event loop has run every timer due over those periods, so a
// timer of the same interval that has not ticked by then is not running.
#pragma once

#include "host/Timers.h"
#include "host/internal/Testing.h"

class MarkerTimer {
public:
    explicit MarkerTimer(UINT interval) : FTimer(nullptr) {
        FTimer.SetInterval(interval);
        FTimer.SetOnTimer([this](TObject*) { ++FTicks; });
        FTimer.SetEnabled(true);
    }
    ~MarkerTimer() { FTimer.SetEnabled(false); }
    MarkerTimer(const MarkerTimer&) = delete;
    MarkerTimer& operator=(const MarkerTimer&) = delete;

    // Runs the event loop until the marker has ticked `ticks` times.
    bool WaitForTicks(int ticks) {
        return HostTesting::WaitUntil([&] { return FTicks >= ticks; }, 60000);
    }

private:
    TTimer FTimer;
    int FTicks = 0;
};
