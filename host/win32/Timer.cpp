// TTimer on the system's thread timers: WM_TIMER keeps at most one tick pending and
// delivers it when nothing else waits, in every message loop (modal boxes' too). The
// system ticks on its clock's granularity, about 15.6 ms unless a program asks for
// finer: while any timer runs the host asks for 1 ms (timeBeginPeriod), and the timer is
// exempt from coalescing, so that 10 ms gives 100 ticks a second.
#include "../Timers.h"
#include "../internal/CallLog.h"
#include "../internal/Guarded.h"

#include "FormWindow.h"

#include <mmsystem.h>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace scenik::host {

struct TTimerPrivate {
    UINT_PTR id = 0; // the system's timer, 0 while stopped
    UINT interval = 0;

    void Stop();
};

namespace {

constexpr UINT kFinestPeriodMs = 1;

std::unordered_map<UINT_PTR, TTimer*>& RunningTimers() {
    static std::unordered_map<UINT_PTR, TTimer*> timers;
    return timers;
}

// The finer clock is asked for while the first timer runs, and given back with the last.
void TimerStarted() {
    if (RunningTimers().empty()) {
        ReportCall([] { return "timeBeginPeriod(" + std::to_string(kFinestPeriodMs) + ")"; });
        timeBeginPeriod(kFinestPeriodMs);
    }
}
void TimerStopped() {
    if (RunningTimers().empty()) {
        ReportCall([] { return "timeEndPeriod(" + std::to_string(kFinestPeriodMs) + ")"; });
        timeEndPeriod(kFinestPeriodMs);
    }
}

void CALLBACK TimerTick(HWND, UINT, UINT_PTR id, DWORD) {
    // A tick already queued when its timer stopped finds nothing.
    const auto found = RunningTimers().find(id);
    if (found == RunningTimers().end())
        return;
    TTimer* timer = found->second;
    if (timer->OnTimer())
        Guarded([timer] { timer->OnTimer()(timer); });
}

} // namespace

TTimer::TTimer(TComponent* Owner)
    : TComponent(Owner), FPrivate(std::make_unique<TTimerPrivate>()) {}

TTimer::~TTimer() {
    FOnTimer = nullptr;
    UpdateTimer();
}

void TTimerPrivate::Stop() {
    KillTimer(nullptr, id);
    RunningTimers().erase(id);
    id = 0;
    TimerStopped();
}

// A new interval starts the count afresh, as a restarted timer does.
void TTimer::UpdateTimer() {
    const bool run = FEnabled && FInterval > 0 && FOnTimer;
    const UINT interval = std::max<UINT>(FInterval, USER_TIMER_MINIMUM);
    if (FPrivate->id && (!run || FPrivate->interval != interval))
        FPrivate->Stop();
    if (!run || FPrivate->id)
        return;
    TimerStarted();
    FPrivate->id = SetCoalescableTimer(nullptr, 0, interval, TimerTick, TIMERV_NO_COALESCING);
    if (!FPrivate->id) {
        TimerStopped();
        throw Exception("Nie mo\xBFna uruchomi\xE6 zegara");
    }
    FPrivate->interval = interval;
    RunningTimers()[FPrivate->id] = this;
}

} // namespace scenik::host
