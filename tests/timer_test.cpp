// TTimer on the event loop: a change of interval while it runs takes effect at once, and a
// disabled timer ticks no more.
#include "tests/support/OwnServer.h"

#include "host/Timers.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

struct Change {
    const char* name;
    UINT before;                         // the interval it starts with
    std::function<void(TTimer&)> change; // done after the first tick
    int fewest, most;                    // ticks over the next kWindowMs
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kWindowMs = 500;

const Change kChanges[] = {
    // From one tick in the window to a hundred: the new interval counts at once.
    {"Shortened", 400, [](TTimer& t) { t.SetInterval(5); }, 20, 1000},
    {"Lengthened", 5, [](TTimer& t) { t.SetInterval(2000); }, 0, 1},
    {"Disabled", 5, [](TTimer& t) { t.SetEnabled(false); }, 0, 0},
    // As Win32's: an interval of 0 stops the timer rather than ticking without a pause.
    {"ZeroInterval", 5, [](TTimer& t) { t.SetInterval(0); }, 0, 0},
};

class TimerChange : public OwnServerTest, public ::testing::WithParamInterface<Change> {};

TEST_P(TimerChange, TakesEffectWhileItRuns) {
    const Change& c = GetParam();
    int ticks = 0;
    TTimer timer(nullptr);
    timer.SetInterval(c.before);
    timer.SetOnTimer([&](TObject*) { ++ticks; });
    timer.SetEnabled(true);
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return ticks > 0; })) << "no first tick";
    c.change(timer);
    const int before = ticks;
    HostTesting::ProcessEvents(kWindowMs);
    EXPECT_GE(ticks - before, c.fewest);
    EXPECT_LE(ticks - before, c.most);
}

INSTANTIATE_TEST_SUITE_P(EachChange, TimerChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
