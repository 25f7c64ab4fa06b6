// TTimer on the system's timers: at an Interval of 10 it ticks about 100 times a second,
// counted against the clock (a timer at the system's default granularity, about 64, is
// too slow), and a disabled timer does not tick.
#include "host/Forms.h"
#include "host/Testing.h"
#include "host/Timers.h"

#include <gtest/gtest.h>

#include <chrono>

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

TEST_F(Timer, TenMillisecondsTickAHundredTimesASecond) {
    Ticks ticks;
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.SetOnTimer(Closure(&ticks, &Ticks::Tick));
    timer.SetEnabled(true);
    HostTesting::ProcessEvents(200); // settled
    const int first = ticks.Count;
    const auto start = std::chrono::steady_clock::now();
    HostTesting::ProcessEvents(3000);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perSecond = (ticks.Count - first) / seconds;
    EXPECT_GE(perSecond, 90);
    EXPECT_LE(perSecond, 110);
}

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

TEST_F(Timer, ALongerIntervalTicksLessOften) {
    Ticks ticks;
    TTimer timer(nullptr);
    timer.SetInterval(100);
    timer.SetOnTimer(Closure(&ticks, &Ticks::Tick));
    timer.SetEnabled(true);
    HostTesting::ProcessEvents(2000);
    EXPECT_GE(ticks.Count, 17);
    EXPECT_LE(ticks.Count, 21);
}

} // namespace
