// Rotation inertia: a flick started through the window procedure, then the inertia
// timer's tick handler step by step, and the same turn run by the real timer.
#include "tests/support/CallText.h"
#include "tests/support/GlRecorder.h"
#include "tests/support/MarkerTimer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewProbe.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A left drag from (100, 100) whose only and last step is (dx, dy), then the release.
void Flick(ViewProbe& form, int dx, int dy) {
    // The one move is also the last, so its step becomes the speeds the release hands to the
    // inertia timer: (5, 0) leaves a Phi speed of 5 and a Theta speed of 0. The drag itself turns
    // the view too, which is why callers read their starting angles after this returns.
    form.Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(100, 100));
    form.Perform(WM_MOUSEMOVE, MK_LBUTTON, PointParam(100 + dx, 100 + dy));
    form.Perform(WM_LBUTTONUP, 0, PointParam(100 + dx, 100 + dy));
}

// The vectors grow together, so index i holds what tick i + 1 left behind. `drawn` stays empty
// when no recorder was given.
struct Turn {
    int ticks = 0;
    std::vector<float> phi, theta;               // angles after each tick
    std::vector<float> speedPhi, speedTheta;     // speeds after each tick
    std::vector<std::vector<std::string>> drawn; // the rotations of each tick's frame
};

// Ticks until the timer stops itself, at most `limit` times; with a recorder, also
// notes the rotations that each tick's frame drew.
Turn TickUntilStopped(ViewProbe& form, int limit, const GlRecorder* recorder = nullptr) {
    Turn turn;
    // The handler is called directly, so no real time has to pass. The limit is what ends the loop
    // for a turn that has no friction to stop it.
    while (form.FInertiaTimer->Enabled() && turn.ticks < limit) {
        // The recorder keeps adding to one list, so its length before the tick marks where this
        // tick's calls begin.
        const std::size_t before = recorder ? recorder->Calls().size() : 0;
        form.InertiaTimerTick(form.FInertiaTimer);
        ++turn.ticks;
        turn.phi.push_back(form.FCameraPhi);
        turn.theta.push_back(form.FCameraTheta);
        turn.speedPhi.push_back(form.FSpeedPhi);
        turn.speedTheta.push_back(form.FSpeedTheta);
        if (recorder) {
            // A tick that drew no rotation still adds an empty entry, which keeps `drawn` in step
            // with the angles. The search from position 0 backwards matches only at the start of
            // the call's text.
            std::vector<std::string> rotations;
            for (std::size_t i = before; i < recorder->Calls().size(); ++i)
                if (recorder->Calls()[i].rfind("glRotatef(", 0) == 0)
                    rotations.push_back(recorder->Calls()[i]);
            turn.drawn.push_back(rotations);
        }
    }
    return turn;
}

class Inertia : public GuiTest {};

TEST_F(Inertia, AFlickSlowsDownEvenlyAndStops) {
    struct Case {
        const char* name;
        int dx, dy;
        int ticks;
        double phiTurned, thetaTurned, tolerance;
        int thetaStillFrom; // first tick after which the Theta speed is 0; 0 when it starts 0
    };
    // With friction 0.3 and interval 10 a tick turns by speed x 0.1 and then takes 0.03 off the
    // speed. From 5 that is 166.7 decrements, so 167 ticks, and the turns 0.5 + 0.497 + ... add up
    // to about 41.92 degrees. In the second case Phi needs 100 ticks but Theta, from 2, only 67.
    const Case cases[] = {
        {"step (5, 0)", 5, 0, 167, 41.9, 0, 0.05, 0},
        {"step (-3, 2)", -3, 2, 100, -15.15, 6.77, 0.005, 67},
        {"step (1, 0)", 1, 0, 34, 1.72, 0, 0.005, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<ViewProbe>();
        Flick(form, c.dx, c.dy);
        ASSERT_TRUE(form.FInertiaTimer->Enabled());
        // Taken after the flick, so the degrees turned by the drag itself stay out of the
        // comparison.
        const float phi0 = form.FCameraPhi, theta0 = form.FCameraTheta;
        // Created after the flick for the same reason: the frame count below must hold the ticks'
        // frames alone.
        GlRecorder recorder;
        const Turn turn = TickUntilStopped(form, 10000, &recorder);

        EXPECT_EQ(turn.ticks, c.ticks);
        // Each tick's frame shows the angles the tick has just advanced to.
        for (int tick = 0; tick < turn.ticks; ++tick) {
            // The whole list is compared, so a frame must make exactly these two rotations, Phi
            // about the y axis first and Theta about the x axis second.
            const std::vector<std::string> advanced = {
                CallOf("glRotatef", {turn.phi[tick], 0, 1, 0}),
                CallOf("glRotatef", {turn.theta[tick], 1, 0, 0})};
            if (turn.drawn[tick] != advanced) {
                ADD_FAILURE() << "tick " << tick + 1 << " drew "
                              << ::testing::PrintToString(turn.drawn[tick]) << ", not "
                              << ::testing::PrintToString(advanced);
                // One wrong frame is enough to report; the following ones would mostly repeat it.
                break;
            }
        }
        EXPECT_NEAR(form.FCameraPhi - phi0, c.phiTurned, c.tolerance);
        EXPECT_NEAR(form.FCameraTheta - theta0, c.thetaTurned, c.tolerance);
        EXPECT_EQ(form.FSpeedPhi, 0.0f);
        EXPECT_EQ(form.FSpeedTheta, 0.0f);
        EXPECT_EQ(recorder.Count("SwapBuffers"), turn.ticks) << "one frame per tick";
        if (c.thetaStillFrom > 0) {
            // Guards the indexing below, which reads the speeds up to this tick.
            ASSERT_GE(turn.ticks, c.thetaStillFrom);
            // Index 67 - 2 = 65 is tick 66, where Theta still has 2 - 66 x 0.03 = 0.02 left. Tick
            // 67 must take it to exactly 0 instead of past it to -0.01.
            EXPECT_NE(turn.speedTheta[c.thetaStillFrom - 2], 0.0f);
            for (int tick = c.thetaStillFrom; tick <= turn.ticks; ++tick)
                EXPECT_EQ(turn.speedTheta[tick - 1], 0.0f) << "tick " << tick;
        }
        // The speeds only shrink in magnitude and never change sign.
        for (int tick = 1; tick < turn.ticks; ++tick) {
            EXPECT_LE(std::fabs(turn.speedPhi[tick]), std::fabs(turn.speedPhi[tick - 1]));
            // A speed with the sign of its drag step gives a product of 0 or more, for example
            // -2.97 x -3 = 8.91, so one check serves both directions.
            EXPECT_GE(turn.speedPhi[tick] * c.dx, 0.0f);
            EXPECT_GE(turn.speedTheta[tick] * c.dy, 0.0f);
        }
        DestroyForm(form);
    }
}

TEST_F(Inertia, TheFirstTicksTurnBySpeedTimesIntervalAndSlowDown) {
    struct Case {
        const char* name;
        unsigned interval;
        std::vector<double> turns; // degrees of the first ticks
        double speedAfterFirst;
    };
    // The interval scales both the turn and the slowing. At 20 the first tick turns by 5 x 20 x
    // 0.01 = 1.0 and takes 0.3 x 20 x 0.01 = 0.06 off, so the second turns by 4.94 x 0.2 = 0.988.
    const Case cases[] = {
        {"interval 10", 10, {0.5, 0.497, 0.494}, 4.97},
        {"interval 20", 20, {1.0, 0.988, 0.976}, 4.94},
        {"interval 5", 5, {0.25, 0.24925, 0.2485}, 4.985},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<ViewProbe>();
        form.FInertiaTimer->SetInterval(c.interval);
        Flick(form, 5, 0);
        float before = form.FCameraPhi;
        for (std::size_t i = 0; i < c.turns.size(); ++i) {
            form.InertiaTimerTick(form.FInertiaTimer);
            EXPECT_NEAR(form.FCameraPhi - before, c.turns[i], 1e-4) << "tick " << i + 1;
            // Moves the reference on, so each expected value is the turn of a single tick and not
            // a running total.
            before = form.FCameraPhi;
            if (i == 0) {
                EXPECT_NEAR(form.FSpeedPhi, c.speedAfterFirst, 1e-5);
            }
        }
        // Only three ticks were run, so the turn is still under way and is stopped by hand before
        // the form goes.
        form.FInertiaTimer->SetEnabled(false);
        DestroyForm(form);
    }
}

// A friction F takes F x Interval x 0.01 off each speed per tick: the turn stops after
// about |speed| / (F x 0.1) ticks, having turned about speed^2 / (2 F) degrees.
TEST_F(Inertia, TheFrictionSetsTheDeceleration) {
    const float frictions[] = {0.15f, 0.6f, 1.5f};
    for (const float friction : frictions) {
        SCOPED_TRACE(friction);
        auto& form = MakeForm<ViewProbe>();
        form.FFriction = friction;
        Flick(form, 5, 0);
        const float phi0 = form.FCameraPhi;
        const Turn turn = TickUntilStopped(form, 10000);
        const double ticks = 5 / (friction * 0.1);
        // For friction 0.6 this is 5 / 0.06 = 83.3, cut to 83, while the speed reaches 0 on tick
        // 84. The range of 83 to 85 leaves room for that last partial step.
        EXPECT_GE(turn.ticks, static_cast<int>(ticks));
        EXPECT_LE(turn.ticks, static_cast<int>(ticks) + 2);
        // The formula describes a smooth slowdown. Ticks turn by the speed from before each
        // decrement, which adds about half of the first 0.5 degree step: for friction 0.6, 21.08
        // instead of 20.83. The tolerance has to cover that 0.25.
        EXPECT_NEAR(form.FCameraPhi - phi0, 25 / (2 * friction), 0.35);
        DestroyForm(form);
    }
}

// Each angle is advanced in double and stored in single precision: the single-precision
// value nearest the exact sum, not the sum of single-precision steps.
TEST_F(Inertia, ATickAdvancesInDoublePrecision) {
    struct Case {
        float angle, speed, after;
    };
    // The first case tells the two ways apart: 1 - 1.1 in single precision gives about
    // -0.10000002, which is not the float nearest to -0.1.
    const Case cases[] = {
        {1, -11, -0.1f},
        {0, 1, 0.1f},
        {0, 2, 0.2f},
        {0, -3, -0.3f},
    };
    // One form serves all cases, because every pass sets the angles, the speeds and the timer
    // afresh.
    auto& form = MakeForm<ViewProbe>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        form.FCameraPhi = form.FCameraTheta = c.angle;
        form.FSpeedPhi = form.FSpeedTheta = c.speed;
        form.FInertiaTimer->SetEnabled(true);
        form.InertiaTimerTick(form.FInertiaTimer);
        // Compared exactly on purpose, since the difference looked for is in the last digits and a
        // tolerance would hide it.
        EXPECT_EQ(form.FCameraPhi, c.after);
        EXPECT_EQ(form.FCameraTheta, c.after);
    }
    form.FInertiaTimer->SetEnabled(false);
}

// The decrement is formed in double from the friction as stored, 0.3f, a little more than
// 0.3: float(double(0.3f) x 10 x 0.01) = 16106128 x 2^-29 (0x1.eb852p-6, just above 0.03).
// From 0.3 itself, or in single-precision arithmetic (0.3f x 10 rounds, a tie, to 3, and
// 3 x 0.01f is 16106127 x 2^-29), it would be one unit less. A speed of 0.04f (10737418 x
// 2^-28) less the decrement is exact, and shows that unit: 5368708 x 2^-29 (0x1.47ae1p-7),
// against 0x1.47ae14p-7 (0.01f). The Theta speed keeps the turn going.
TEST_F(Inertia, TheDecrementIsFormedInDoubleFromTheSinglePrecisionFriction) {
    auto& form = MakeForm<ViewProbe>();
    form.FSpeedPhi = 0.04f;
    form.FSpeedTheta = 5;
    form.FInertiaTimer->SetEnabled(true);
    form.InertiaTimerTick(form.FInertiaTimer);
    EXPECT_EQ(form.FSpeedPhi, 0x1.47ae1p-7f);
    EXPECT_TRUE(form.FInertiaTimer->Enabled());
    form.FInertiaTimer->SetEnabled(false);
}

// A weak friction still slows a fast turn. At 0.001 the step is about 1e-4, and between
// 32768 and 65536 a float's unit in the last place is 2^-8 = 0.00390625: 65535 less the
// step would round back to 65535, and the turn would never end. The speed comes down by
// that one unit instead, to 65534.99609375, either way round.
TEST_F(Inertia, AWeakFrictionSlowsEvenAFastTurn) {
    auto& form = MakeForm<ViewProbe>();
    form.FFriction = 0.001f;
    form.FSpeedPhi = 65535;
    form.FSpeedTheta = -65535;
    form.FInertiaTimer->SetEnabled(true);
    form.InertiaTimerTick(form.FInertiaTimer);
    EXPECT_EQ(form.FSpeedPhi, 65534.99609375f);
    EXPECT_EQ(form.FSpeedTheta, -65534.99609375f);
    form.FInertiaTimer->SetEnabled(false);
}

TEST_F(Inertia, WithoutFrictionTheTurnGoesOnWithoutACaption) {
    // Zero, negative and NaN friction must all leave the speed alone. Subtracting the negative one
    // would speed the turn up, and a NaN would spread into the speed and from there into the
    // angles.
    const float frictions[] = {0.0f, -0.3f, std::numeric_limits<float>::quiet_NaN()};
    for (const float friction : frictions) {
        SCOPED_TRACE(friction);
        auto& form = MakeForm<ViewProbe>();
        form.FFriction = friction;
        form.FShowInfo = true;
        Flick(form, 5, 0);
        // Read after the flick, so that any change seen later comes from the ticks.
        const AnsiString caption = form.Caption();
        const float phi0 = form.FCameraPhi;
        GlRecorder recorder;
        const Turn turn = TickUntilStopped(form, 500);
        // Reaching the limit shows that the loop was cut off and the timer did not stop itself.
        EXPECT_EQ(turn.ticks, 500);
        EXPECT_TRUE(form.FInertiaTimer->Enabled());
        EXPECT_EQ(form.FSpeedPhi, 5.0f);
        EXPECT_NEAR(form.FCameraPhi - phi0, 500 * 0.5, 0.01);
        EXPECT_EQ(Utf8(form.Caption()), Utf8(caption)) << "no speed text without friction";
        EXPECT_EQ(recorder.Count("SwapBuffers"), 500);
        form.FInertiaTimer->SetEnabled(false);
        DestroyForm(form);
    }
}

TEST_F(Inertia, APressStopsTheTurnAtOnce) {
    struct Press {
        const char* name;
        UINT msg;
        WPARAM flags;
    };
    const Press presses[] = {
        {"left press", WM_LBUTTONDOWN, MK_LBUTTON},
        {"right press", WM_RBUTTONDOWN, MK_RBUTTON},
        {"left press with Shift", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        auto& form = MakeForm<ViewProbe>();
        Flick(form, -3, 2);
        // Ten of the 100 ticks this turn needs leave speeds of about -2.7 and 1.7, so a stop seen
        // below is the work of the press.
        for (int tick = 0; tick < 10; ++tick)
            form.InertiaTimerTick(form.FInertiaTimer);
        const float phi = form.FCameraPhi, theta = form.FCameraTheta;
        GlRecorder recorder;
        form.Perform(p.msg, p.flags, PointParam(300, 300));
        EXPECT_FALSE(form.FInertiaTimer->Enabled());
        EXPECT_EQ(form.FSpeedPhi, 0.0f);
        EXPECT_EQ(form.FSpeedTheta, 0.0f);
        EXPECT_EQ(form.FCameraPhi, phi);
        EXPECT_EQ(form.FCameraTheta, theta);
        // The press changes no angle, and it must not draw a frame either.
        EXPECT_EQ(recorder.Count("SwapBuffers"), 0);
        DestroyForm(form);
    }
}

// The tick neither wraps the angles nor looks at FInertia.
TEST_F(Inertia, TheTickRunsPast360AndIgnoresTheInertiaFlag) {
    struct Case {
        const char* name;
        float phi;
        bool inertia;
    };
    const Case cases[] = {{"from 350", 350, true}, {"from 350, inertia off", 350, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<ViewProbe>();
        form.FCameraPhi = c.phi;
        // Speed and timer are set by hand instead of by a flick, so the turn is under way whatever
        // FInertia says.
        form.FSpeedPhi = 5;
        form.FInertia = c.inertia;
        form.FInertiaTimer->SetEnabled(true);
        const Turn turn = TickUntilStopped(form, 10000);
        EXPECT_EQ(turn.ticks, 167);
        // The end is near 391.9; an angle wrapped at 360 would be near 31.9 and fail.
        EXPECT_NEAR(form.FCameraPhi, c.phi + 41.9, 0.05);
        DestroyForm(form);
    }
}

TEST_F(Inertia, TheTimerTurnsTheViewInTheEventLoopAndStopsByItself) {
    auto& form = MakeForm<ViewProbe>();
    GlRecorder recorder;
    Flick(form, 5, 0);
    const float phi0 = form.FCameraPhi;
    const int framesOfDrag = recorder.Count("SwapBuffers");
    ASSERT_TRUE(form.FInertiaTimer->Enabled());
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return !form.FInertiaTimer->Enabled(); }, 60000))
        << "the turn never stopped";
    EXPECT_NEAR(form.FCameraPhi - phi0, 41.9, 0.05);
    EXPECT_EQ(recorder.Count("SwapBuffers") - framesOfDrag, 167);
    // Ten periods of a timer with the inertia's interval: a tick after the stop would be due.
    MarkerTimer marker(form.FInertiaTimer->Interval());
    ASSERT_TRUE(marker.WaitForTicks(10));
    EXPECT_EQ(recorder.Count("SwapBuffers") - framesOfDrag, 167) << "no tick after the stop";
}

TEST(Sign, GivesMinusOneZeroOrOne) {
    struct Case {
        double x;
        int sign;
    };
    // The values of 1e-310 are subnormal and would become 0 if narrowed to float, so they need a
    // comparison in double. Negative zero and NaN are neither above nor below 0 and give 0.
    const Case cases[] = {
        {3.5, 1},
        {-0.1, -1},
        {0.0, 0},
        {-0.0, 0},
        {1e-310, 1},
        {-1e-310, -1},
        {std::numeric_limits<double>::infinity(), 1},
        {-std::numeric_limits<double>::infinity(), -1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {-std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::max(), 1},
        {-std::numeric_limits<double>::max(), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sign(c.x), c.sign) << c.x;
}

} // namespace
