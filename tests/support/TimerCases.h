// Timers' behaviour on the event loop, as tables for the suites of both hosts: a change of
// interval or of Enabled while a timer runs, and how far apart timers' ticks come.
#pragma once

#include "host/Timers.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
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

// Timers running side by side once they settled; `then` is a new interval for each, set
// while they run; `spacing` what each timer's ticks then keep apart, in ms (0: no ticks).
// A busy machine can only delay ticks, so each timer is held to two bounds it keeps there
// too: no oftener than its spacing allows (5 % over, for the clock's steps), and a quarter
// of its ticks at most 1.3 spacings after the one before. A 10 ms timer on a clock of
// about 15.6 ms steps, Windows' default, keeps none of its ticks within 13 ms.
struct Rate {
    const char* name;
    std::vector<unsigned> intervals;
    std::vector<unsigned> then; // empty: no change
    std::vector<unsigned> spacing;
};

inline void PrintTo(const Rate& row, std::ostream* out) {
    *out << row.name;
}

inline const Rate kRates[] = {
    {"TenMilliseconds", {10}, {}, {10}},
    {"HundredMilliseconds", {100}, {}, {100}},
    {"TenThenHundred", {10}, {100}, {100}},
    {"TenAndFiftyTogether", {10, 50}, {}, {10, 50}},
    // An Interval of 0 stops an enabled timer.
    {"Zero", {0}, {}, {0}},
};

template <class Row> std::string CaseName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

} // namespace timer_cases
