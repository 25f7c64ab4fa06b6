// Timers' behaviour on the event loop, as tables for the suites of both hosts: a change of
// interval or of Enabled while a timer runs, and timers' rates against the clock.
#pragma once

#include "host/Timers.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace timer_cases {

// The window a change is counted over: until a marker timer of 50 ms ticked ten times,
// so at least 500 ms.
constexpr unsigned kChangeMarkerMs = 50;
constexpr int kChangeMarkerTicks = 10;

struct Change {
    const char* name;
    UINT before;                         // the interval it starts with
    std::function<void(TTimer&)> change; // done after the first tick
    int fewest, most;                    // its ticks over the window
};

inline void PrintTo(const Change& c, std::ostream* out) {
    *out << c.name;
}

// Win32 makes an interval below 10 ms 10 ms (USER_TIMER_MINIMUM): 5 ms there is 10.
inline const Change kChanges[] = {
    // From one tick in the window to a hundred (fifty on Win32): the new interval counts at
    // once; 20 is far above the one tick that 400 ms could give in 500 ms.
    {"Shortened", 400, [](TTimer& t) { t.SetInterval(5); }, 20, 1000},
    {"Lengthened", 5, [](TTimer& t) { t.SetInterval(2000); }, 0, 1},
    {"Disabled", 5, [](TTimer& t) { t.SetEnabled(false); }, 0, 0},
    // As Win32's: an interval of 0 stops the timer rather than ticking without a pause.
    {"ZeroInterval", 5, [](TTimer& t) { t.SetInterval(0); }, 0, 0},
};

// The window rates are counted over: until a marker timer of 100 ms ticked twenty times,
// so at least two seconds, measured by the clock.
constexpr unsigned kRateMarkerMs = 100;
constexpr int kRateMarkerTicks = 20;

// Timers running side by side, each counted against the clock once they settled; `then` is
// a new interval for each, set while they run.
struct Rate {
    const char* name;
    std::vector<unsigned> intervals;
    std::vector<unsigned> then;                       // empty: no change
    std::vector<std::pair<double, double>> perSecond; // the range of each timer's rate
};

inline void PrintTo(const Rate& row, std::ostream* out) {
    *out << row.name;
}

// 1000 / interval ticks a second, within about a tenth; below, not above, when two timers
// share the loop. At the system's default granularity (about 15.6 ms) a 10 ms timer on
// Windows would tick 64 times a second, which the first row tells from 100.
inline const Rate kRates[] = {
    {"TenMilliseconds", {10}, {}, {{90, 110}}},
    {"HundredMilliseconds", {100}, {}, {{8.5, 10.5}}},
    {"TenThenHundred", {10}, {100}, {{8.5, 10.5}}},
    {"TenAndFiftyTogether", {10, 50}, {}, {{85, 110}, {17, 21}}},
    // An Interval of 0 stops an enabled timer.
    {"Zero", {0}, {}, {{0, 0}}},
};

template <class Row> std::string CaseName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

} // namespace timer_cases
