// The checks of TTimer over the shared tables, for the suites of both hosts: a change while
// a timer runs takes effect at once, a disabled timer ticks no more and ticks again once
// enabled, timers side by side each tick at their own interval.
// Windows of time are counted by a marker timer's ticks, not by a fixed wait, and checked
// against the clock.
//
// A host's suite defines timer_checks::TimerHost before including this: a fixture whose
// SetUp makes the application ready for timers.
#pragma once

#include "host/Timers.h"
#include "host/internal/Testing.h"
#include "tests/support/TimerCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace timer_checks {

// A timer that counts its ticks, and notes when each came.
class CountedTimer {
public:
    explicit CountedTimer(unsigned interval) : FTimer(nullptr) {
        FTimer.SetInterval(interval);
        FTimer.SetOnTimer([this](TObject*) { FTimes.push_back(std::chrono::steady_clock::now()); });
    }
    TTimer& Timer() { return FTimer; }
    int Ticks() const { return static_cast<int>(FTimes.size()); }
    // The time from each tick to the next, in ms, from tick `first` on.
    std::vector<double> SpacingsFrom(int first) const {
        std::vector<double> spacings;
        for (std::size_t i = static_cast<std::size_t>(first) + 1; i < FTimes.size(); ++i)
            spacings.push_back(
                std::chrono::duration<double, std::milli>(FTimes[i] - FTimes[i - 1]).count());
        return spacings;
    }

private:
    TTimer FTimer;
    std::vector<std::chrono::steady_clock::time_point> FTimes;
};

// Runs the event loop until a marker timer of its own has ticked `ticks` times at
// `intervalMs`; returns how long that took by the clock, in seconds. The marker cannot
// have ticked before its time: a window shorter by the clock is the timer's fault.
inline double RunMarkedWindow(unsigned intervalMs, int ticks) {
    CountedTimer marker(intervalMs);
    const auto start = std::chrono::steady_clock::now();
    marker.Timer().SetEnabled(true);
    const bool ended = HostTesting::WaitUntil([&] { return marker.Ticks() >= ticks; }, 60000);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(ended) << "the marker timer ticked " << marker.Ticks() << " times of " << ticks;
    // One interval's leeway for a clock that ticks in steps of a few milliseconds.
    EXPECT_GE(seconds * 1000, double(intervalMs) * (ticks - 1)) << "the marker ticked early";
    return seconds;
}

class TimerChange : public TimerHost, public ::testing::WithParamInterface<timer_cases::Change> {};

TEST_P(TimerChange, TakesEffectWhileItRuns) {
    const timer_cases::Change& c = GetParam();
    CountedTimer timer(c.before);
    timer.Timer().SetEnabled(true);
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return timer.Ticks() > 0; })) << "no first tick";
    c.change(timer.Timer());
    const int before = timer.Ticks();
    RunMarkedWindow(timer_cases::kChangeMarkerMs, timer_cases::kChangeMarkerTicks);
    EXPECT_GE(timer.Ticks() - before, c.fewest);
    EXPECT_LE(timer.Ticks() - before, c.most);
}

INSTANTIATE_TEST_SUITE_P(EachChange, TimerChange, ::testing::ValuesIn(timer_cases::kChanges),
                         timer_cases::CaseName<timer_cases::Change>);

class Timer : public TimerHost {};

TEST_F(Timer, ADisabledTimerTicksNoMoreAndAgainOnceEnabled) {
    CountedTimer timer(10);
    timer.Timer().SetEnabled(true);
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return timer.Ticks() >= 3; }));
    timer.Timer().SetEnabled(false);
    const int stopped = timer.Ticks();
    RunMarkedWindow(timer_cases::kChangeMarkerMs, timer_cases::kChangeMarkerTicks);
    EXPECT_EQ(timer.Ticks(), stopped);
    timer.Timer().SetEnabled(true);
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return timer.Ticks() >= stopped + 3; }));
}

class TimerRate : public TimerHost, public ::testing::WithParamInterface<timer_cases::Rate> {};

TEST_P(TimerRate, TicksAsItsIntervalSays) {
    const timer_cases::Rate& row = GetParam();
    std::vector<std::unique_ptr<CountedTimer>> timers;
    for (unsigned interval : row.intervals) {
        timers.push_back(std::make_unique<CountedTimer>(interval));
        timers.back()->Timer().SetEnabled(true);
    }
    // Settled: each running timer ticked twice, and once more after its new interval.
    const auto tickedSince = [&](const std::vector<int>& counts, int more) {
        return HostTesting::WaitUntil([&] {
            for (std::size_t i = 0; i < timers.size(); ++i)
                if (row.intervals[i] > 0 && timers[i]->Ticks() < counts[i] + more)
                    return false;
            return true;
        });
    };
    ASSERT_TRUE(tickedSince(std::vector<int>(timers.size(), 0), 2)) << "not settled";
    std::vector<int> first;
    for (const auto& timer : timers)
        first.push_back(timer->Ticks());
    if (!row.then.empty()) {
        for (std::size_t i = 0; i < row.then.size(); ++i)
            timers[i]->Timer().SetInterval(row.then[i]);
        ASSERT_TRUE(tickedSince(first, 1)) << "no tick at the new interval";
        for (std::size_t i = 0; i < timers.size(); ++i)
            first[i] = timers[i]->Ticks();
    }
    const double seconds =
        RunMarkedWindow(timer_cases::kRateMarkerMs, timer_cases::kRateMarkerTicks);
    for (std::size_t i = 0; i < timers.size(); ++i) {
        const int ticks = timers[i]->Ticks() - first[i];
        const unsigned spacing = row.spacing[i];
        if (spacing == 0) {
            EXPECT_EQ(ticks, 0) << "timer " << i;
            continue;
        }
        EXPECT_LE(ticks, seconds * 1000 / spacing * 1.05 + 1)
            << "timer " << i << " in " << seconds << " s";
        std::vector<double> spacings = timers[i]->SpacingsFrom(first[i]);
        ASSERT_GE(spacings.size(), 4u) << "timer " << i << " in " << seconds << " s";
        const auto quarter = spacings.begin() + static_cast<std::ptrdiff_t>(spacings.size() / 4);
        std::nth_element(spacings.begin(), quarter, spacings.end());
        EXPECT_LE(*quarter, spacing * 1.3)
            << "timer " << i << ": the ms a quarter of its ticks came within";
    }
}

INSTANTIATE_TEST_SUITE_P(Timer, TimerRate, ::testing::ValuesIn(timer_cases::kRates),
                         timer_cases::CaseName<timer_cases::Rate>);

} // namespace timer_checks
