// TTimer on the Win32 host's system timers, over the tables both hosts share
// (tests/support/TimerChecks.h); and here alone, the system's finer clock that a 10 ms
// Interval needs, and the program's DPI awareness, both asked for of the system.
#include "host/Forms.h"
#include "host/Timers.h"
#include "host/internal/Testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace timer_checks {

class TimerHost : public ::testing::Test {
protected:
    void SetUp() override { Application->Initialize(); }
};

} // namespace timer_checks

#include "tests/support/TimerChecks.h"

namespace {

class TimerOnWin32 : public timer_checks::TimerHost {};

// The system's finer clock is asked for while the first timer runs, and given back with
// the last one: a program whose timers have stopped leaves the system's clock as it was.
// On Windows its effect shows in the rates (TimerRate TenMilliseconds keeps a quarter of its
// ticks within 13 ms, which a clock of 15.6 ms steps never gives). Wine cannot show it: its timers
// keep to the millisecond whether or not the finer clock is asked for (without the call, the rates
// hold all the same), so under Wine only the calls themselves show.
TEST_F(TimerOnWin32, TheFinerClockIsAskedForWhileAnyTimerRuns) {
    std::vector<std::string> calls;
    const int observer = HostTesting::AddCallObserver([&](const std::string& call) {
        if (call.rfind("time", 0) == 0)
            calls.push_back(call);
    });
    timer_checks::CountedTimer first(10), second(10);
    first.Timer().SetEnabled(true);
    second.Timer().SetEnabled(true);
    EXPECT_EQ(calls, std::vector<std::string>{"timeBeginPeriod(1)"});
    first.Timer().SetEnabled(false);
    EXPECT_EQ(calls, std::vector<std::string>{"timeBeginPeriod(1)"}) << "one timer still runs";
    second.Timer().SetEnabled(false);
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
