// TTimer on the system's timers: at an Interval of 10 it ticks about 100 times a second,
// counted against the clock (a timer at the system's default granularity, about 64, is
// too slow), a new interval holds at once, timers side by side tick each at its own rate,
// and a disabled timer, or one with an Interval of 0, does not tick.
#include "host/Forms.h"
#include "host/Testing.h"
#include "host/Timers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

class Ticks : public TObject {
public:
    void Tick(TObject*) { ++Count; }
    int Count = 0;
};

class Timer : public ::testing::Test {
protected:
    void SetUp() override { Application->Initialize(); }
};

TEST_F(Timer, ADisabledTimerDoesNotTick) {
    Ticks ticks;
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.SetOnTimer(Closure(&ticks, &Ticks::Tick));
    timer.SetEnabled(true);
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return ticks.Count >= 3; }));
    timer.SetEnabled(false);
    HostTesting::ProcessEvents(50); // a tick already posted may still arrive
    const int stopped = ticks.Count;
    HostTesting::ProcessEvents(500);
    EXPECT_EQ(ticks.Count, stopped);
    // Enabled again, it ticks again.
    timer.SetEnabled(true);
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return ticks.Count >= stopped + 3; }));
}

// Timers running side by side, each counted against the clock over two seconds once
// they settled; `then` is a new interval for each, set while they run.
struct RateRow {
    const char* name;
    std::vector<unsigned> intervals;
    std::vector<unsigned> then;                       // empty: no change
    std::vector<std::pair<double, double>> perSecond; // the range of each timer's rate
};

void PrintTo(const RateRow& row, std::ostream* out) {
    *out << row.name;
}

class TimerRate : public Timer, public ::testing::WithParamInterface<RateRow> {};

TEST_P(TimerRate, TicksAsItsIntervalSays) {
    const RateRow& row = GetParam();
    std::vector<std::unique_ptr<Ticks>> ticks;
    std::vector<std::unique_ptr<TTimer>> timers;
    for (unsigned interval : row.intervals) {
        ticks.push_back(std::make_unique<Ticks>());
        timers.push_back(std::make_unique<TTimer>(nullptr));
        timers.back()->SetInterval(interval);
        timers.back()->SetOnTimer(Closure(ticks.back().get(), &Ticks::Tick));
        timers.back()->SetEnabled(true);
    }
    HostTesting::ProcessEvents(200); // settled
    for (std::size_t i = 0; i < row.then.size(); ++i)
        timers[i]->SetInterval(row.then[i]);
    HostTesting::ProcessEvents(row.then.empty() ? 0 : 200);
    std::vector<int> first;
    for (const auto& count : ticks)
        first.push_back(count->Count);
    const auto start = std::chrono::steady_clock::now();
    HostTesting::ProcessEvents(2000);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const double perSecond = (ticks[i]->Count - first[i]) / seconds;
        EXPECT_GE(perSecond, row.perSecond[i].first) << "timer " << i;
        EXPECT_LE(perSecond, row.perSecond[i].second) << "timer " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timer, TimerRate,
    ::testing::Values(RateRow{"TenMilliseconds", {10}, {}, {{90, 110}}},
                      RateRow{"HundredMilliseconds", {100}, {}, {{8.5, 10.5}}},
                      RateRow{"TenThenHundred", {10}, {100}, {{8.5, 10.5}}},
                      RateRow{"TenAndFiftyTogether", {10, 50}, {}, {{85, 110}, {17, 21}}},
                      // An Interval of 0 stops an enabled timer.
                      RateRow{"Zero", {0}, {}, {{0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The system's finer clock is asked for while the first timer runs, and given back with
// the last one: a program whose timers have stopped leaves the system's clock as it was.
TEST_F(Timer, TheFinerClockIsAskedForWhileAnyTimerRuns) {
    std::vector<std::string> calls;
    const int observer = HostTesting::AddCallObserver([&](const std::string& call) {
        if (call.rfind("time", 0) == 0)
            calls.push_back(call);
    });
    Ticks ticks;
    TTimer first(nullptr), second(nullptr);
    for (TTimer* timer : {&first, &second}) {
        timer->SetInterval(10);
        timer->SetOnTimer([&ticks](TObject* sender) { ticks.Tick(sender); });
    }
    first.SetEnabled(true);
    second.SetEnabled(true);
    EXPECT_EQ(calls, std::vector<std::string>{"timeBeginPeriod(1)"});
    first.SetEnabled(false);
    EXPECT_EQ(calls, std::vector<std::string>{"timeBeginPeriod(1)"}) << "one timer still runs";
    second.SetEnabled(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"timeBeginPeriod(1)", "timeEndPeriod(1)"}));
    HostTesting::RemoveCallObserver(observer);
}

// On a scaled display the client area, mouse positions and the screen are in the
// display's own pixels only for a program that declares itself DPI-aware, which
// Initialize does before any window exists.
TEST(Application, InitializeDeclaresTheProgramDpiAware) {
    std::vector<std::string> calls;
    const int observer =
        HostTesting::AddCallObserver([&](const std::string& call) { calls.push_back(call); });
    Application->Initialize();
    HostTesting::RemoveCallObserver(observer);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetProcessDPIAware()"), calls.end());
}

} // namespace
