// The zoom distance and the turning angles at the edges of single precision: the wheel can
// always undo a step, however far it went, and the animation and a frictionless inertia
// still turn the view after a month. Ordinary steps are exactly the single-precision
// results of their formulas.
#include "tests/support/FramePixels.h"
#include "tests/support/GlState.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/SizedForms.h"
#include "tests/support/TestEnvironment.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr long long kMonthOfTicks = 30LL * 24 * 3600 * 100; // at 100 ticks a second
// 2^25 + 100 ticks, nearly four days at 100 a second: an angle grown without bound would by
// then have passed 2^24, where single precision keeps only even numbers and a step of one
// degree or of half a degree is lost.
constexpr long long kPastTheStallTicks = (1LL << 25) + 100;

LPARAM Wheel(int delta) {
    return static_cast<LPARAM>(static_cast<WPARAM>(static_cast<WORD>(delta)) << 16);
}

void Turn(TForm& form, int delta, int times = 1) {
    for (int i = 0; i < times; ++i)
        form.Perform(WM_MOUSEWHEEL, static_cast<WPARAM>(Wheel(delta)), 0);
}

bool Normal(float value) {
    return std::isfinite(value) && value >= std::numeric_limits<float>::min();
}

class Zoom : public GuiTest {};

// The worked figures of the wheel: one factor per message, whatever its delta.
TEST_F(Zoom, OrdinaryStepsKeepTheirWorkedValues) {
    struct Case {
        std::vector<int> deltas;
        float expected;
    };
    const Case cases[] = {
        {{120}, 11.0f}, {{120, 120}, 12.1f}, {{-120}, 9.0f}, {{240}, 11.0f}, {{-1, 1}, 9.9f}};
    for (const Case& c : cases) {
        auto& form = MakeForm<ScenikProbe>();
        for (int delta : c.deltas)
            Turn(form, delta);
        EXPECT_EQ(form.FCameraR, c.expected) << "after " << c.deltas.size() << " message(s)";
        DestroyForm(form);
    }
}

// Far out and far in, every step is (1 +- 0.1) x distance in single precision until the
// next one would leave the finite, normal numbers; that one is not taken, and the opposite
// step still works. From 10, 10 x 1.1^n stays below 3.4028e38 up to n = 906
// (ln(3.4028e37) / ln(1.1) = 906.7), and 10 x 0.9^n above 1.1755e-38 up to n = 850
// (ln(8.507e38) / -ln(0.9) = 850.8). The edges and their undoing are worked step by step
// in single precision.
TEST_F(Zoom, StopsAtTheEdgeOfSinglePrecisionAndTurnsBack) {
    struct Case {
        const char* name;
        int delta;
        double factor;
        int taken;
        float edge, undone;
    };
    const Case cases[] = {
        {"out", 120, 1.1, 906, 0x1.ddc0fep+127f, 0x1.adfa7ep+127f}, // 3.1752e38, 2.8577e38
        {"in", -120, 0.9, 850, 0x1.16119ap-126f, 0x1.31e02ap-126f}, // 1.2768e-38, 1.4045e-38
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<ScenikProbe>();
        int taken = 0;
        for (int step = 0; step < 1200; ++step) {
            const float before = form.FCameraR;
            Turn(form, c.delta);
            if (form.FCameraR == before)
                continue;
            ASSERT_NEAR(form.FCameraR / before, c.factor, 1e-6) << "step " << step;
            ++taken;
        }
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(form.FCameraR, c.edge);
        EXPECT_TRUE(Normal(form.FCameraR)) << form.FCameraR;

        Turn(form, -c.delta);
        EXPECT_EQ(form.FCameraR, c.undone) << "undo from the edge";
        DestroyForm(form);
    }
}

// After either edge the wheel brings the view back to the cube as it was.
TEST_F(Zoom, PictureComesBackAfterEitherEdge) {
    auto& form = MakeForm<Sized<DemoProbe, 160, 120>>();
    ShowAndWait(form);
    FrameGrab grab;
    form.RenderFrame();
    const FramePixels before = Pixels(grab);

    for (int delta : {120, -120}) {
        SCOPED_TRACE(delta);
        Turn(form, delta, 1200);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        for (float entry : GetMatrix(GL_MODELVIEW_MATRIX))
            EXPECT_TRUE(std::isfinite(entry));
        int back = 0;
        while (back < 1200 && (delta > 0 ? form.FCameraR > 10 : form.FCameraR < 10)) {
            Turn(form, -delta);
            ++back;
        }
        // Not exactly 10: 1.1 x 0.9 is 0.99. The default distance is set for the comparison.
        ASSERT_NEAR(form.FCameraR, 10, 1.1);
        form.FCameraR = 10;
        form.RenderFrame();
        EXPECT_EQ(DifferentPixels(Pixels(grab), before), 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// The demo form with frames counted instead of drawn, for ticks by the million.
class CountingDemo : public DemoProbe {
public:
    using DemoProbe::DemoProbe;
    void RenderFrame() override { ++Frames; }
    long long Frames = 0;
};

class CountingScenik : public ScenikProbe {
public:
    using ScenikProbe::ScenikProbe;
    void RenderFrame() override { ++Frames; }
    long long Frames = 0;
};

class Angles : public GuiTest {};

// In ordinary use a tick adds its step in double and stores the sum in single precision,
// without a wrap: a whole degree to Y, 0.1 to X rounded to the unit of X's binade.
TEST_F(Angles, OrdinaryTicksAddTheirStepsUnchanged) {
    struct Case {
        float rotY, rotX;
        int ticks;
        float afterY, afterX;
        double toleranceX; // 0 where worked exactly
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0.1f, 0},
        // 359.9f is 359.899993896...; with 0.1 it is nearer 360 than 360 - 2^-15.
        {350, 359.9f, 1, 351, 360, 0},
        {-720, -10, 1, -719, -9.9f, 0},
        // Summed in double: -0.1f + 0.1 is -0x1.99999ap-30 (-0.1f is a little beyond -0.1),
        // where single precision would give 0.
        {0, -0.1f, 1, 1, -0x1.99999ap-30f, 0},
        // Units of 2^-10 in [8192, 16384): 0.1 is 102.4 of them, rounded to 102.
        {100000, 10000, 1, 100001, 10000.099609375f, 0},
        {100000, 10000, 50, 100050, 10004.98046875f, 0}, // 50 x 102 / 1024
        // Units of 2^-5 in [262144, 524288): 0.1 is 3.2 of them, rounded to 3.
        {4000000, 400000, 1, 4000001, 400000.09375f, 0},
        {4000000, 400000, 50, 4000050, 400004.6875f, 0}, // 50 x 3 / 32
        // Units of 2^-15 in [256, 512): 0.1 is 3276.8 of them, rounded to 3277.
        {350, 359.9f, 200, 550, 379.901214599609375f, 0}, // 359.899993896... + 200 x 3277 / 32768
        // Across binades the roundings differ from tick to tick, and stay small.
        {0, 0, 1000, 1000, 100, 0.01},
        {-720, -10, 100, -620, 0, 1e-4},
    };
    auto& form = MakeForm<CountingDemo>();
    long long ticks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from " << c.rotY << ", " << c.rotX << ", " << c.ticks << " ticks");
        ticks += c.ticks;
        form.FRotY = c.rotY;
        form.FRotX = c.rotX;
        for (int tick = 0; tick < c.ticks; ++tick)
            form.Timer1Timer(form.Timer1);
        EXPECT_EQ(form.FRotY, c.afterY);
        if (c.toleranceX == 0)
            EXPECT_EQ(form.FRotX, c.afterX);
        else
            EXPECT_NEAR(form.FRotX, c.afterX, c.toleranceX);
    }
    EXPECT_EQ(form.Frames, ticks) << "one frame a tick";
}

TEST_F(Angles, AnimationStillTurnsPastWhereSinglePrecisionStalls) {
    auto& form = MakeForm<CountingDemo>();
    for (long long tick = 0; tick < kPastTheStallTicks; ++tick)
        form.Timer1Timer(form.Timer1);
    // The Y steps are whole degrees, exact in single precision: no turn is lost or gained.
    // 33,554,532 degrees are 93,207 turns and 12 degrees.
    EXPECT_EQ(std::fmod(static_cast<double>(form.FRotY), 360), 12);
    for (int tick = 0; tick < 3; ++tick) {
        const double y = form.FRotY, x = form.FRotX;
        form.Timer1Timer(form.Timer1);
        EXPECT_EQ(std::remainder(form.FRotY - y, 360), 1);
        // Let grow to 2^22 steps, the angle keeps steps of 1/32 degree: never a quarter off.
        EXPECT_NEAR(std::remainder(form.FRotX - x, 360), 0.1, 0.1 / 4);
    }
}

// From the angles a month of the old unbounded growth would have left (where a step no
// longer changes a single-precision value), one tick shows the same cube as the first tick.
TEST_F(Angles, AnimationFromAStalledMonthShowsTheSamePicture) {
    const auto monthY = static_cast<float>(kMonthOfTicks * 1.0);
    const auto monthX = static_cast<float>(kMonthOfTicks * 0.1);
    ASSERT_EQ(static_cast<float>(monthY + 1.0), monthY) << "a step should be lost here";
    ASSERT_EQ(std::fmod(monthY, 360.0f), 0);
    ASSERT_EQ(std::fmod(monthX, 360.0f), 0);

    auto& form = MakeForm<DemoProbe>();
    ShowAndWait(form);
    FrameGrab grab;
    form.Timer1Timer(form.Timer1);
    const FramePixels first = Pixels(grab);
    ASSERT_EQ(form.FRotY, 1.0f);

    form.FRotY = monthY;
    form.FRotX = monthX;
    form.Timer1Timer(form.Timer1);
    EXPECT_EQ(DifferentPixels(Pixels(grab), first), 0);
    const float y = form.FRotY;
    form.Timer1Timer(form.Timer1);
    EXPECT_NE(form.FRotY, y) << "the next tick turns on";
}

// The inertia's ordinary turns are as before: worked figures and unbounded growth alike.
// A tick turns by interval (10 ms) x speed x 0.01, stored in single precision.
TEST_F(Angles, OrdinaryInertiaTicksAddTheirStepsUnchanged) {
    struct Case {
        float phi, theta, speedPhi, speedTheta, friction;
        int ticks;
        float afterPhi, afterTheta;
        double tolerance; // 0 where worked exactly
    };
    const Case cases[] = {
        {350, 0, 5, 0, 0.3f, 1, 350.5f, 0, 0},
        {350, 365, 5, 0, 0, 1, 350.5f, 365, 0},
        {350, 365, 5, 0, 0, 1000, 850, 365, 0}, // halves of a degree are exact: no wrap
        {0, 0, -3, 2, 0.3f, 1, -0.3f, 0.2f, 0},
        {10, 20, 1, -1, 0, 1, 10.1f, 19.9f, 0},
        {10, 20, 1, -1, 0, 500, 60, -30, 0.01},
        // Units of 2^-10 in [8192, 16384): 0.7 is 716.8 of them, rounded to 717.
        {200000, -9000, 40, 7, 0, 1, 200004, -8999.2998046875f, 0},
        {200000, -9000, 40, 7, 0, 50, 200200, -8964.990234375f, 0}, // -9000 + 50 x 717 / 1024
    };
    auto& form = MakeForm<CountingScenik>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from " << c.phi << ", " << c.theta << ", " << c.ticks << " ticks");
        form.FCameraPhi = c.phi;
        form.FCameraTheta = c.theta;
        form.FSpeedPhi = c.speedPhi;
        form.FSpeedTheta = c.speedTheta;
        form.FFriction = c.friction;
        form.FInertiaTimer->SetEnabled(true);
        for (int tick = 0; tick < c.ticks; ++tick)
            form.InertiaTimerTick(form.FInertiaTimer);
        if (c.tolerance == 0) {
            EXPECT_EQ(form.FCameraPhi, c.afterPhi);
            EXPECT_EQ(form.FCameraTheta, c.afterTheta);
        } else {
            EXPECT_NEAR(form.FCameraPhi, c.afterPhi, c.tolerance);
            EXPECT_NEAR(form.FCameraTheta, c.afterTheta, c.tolerance);
        }
        form.FInertiaTimer->SetEnabled(false);
    }
}

TEST_F(Angles, FrictionlessInertiaStillTurnsPastWhereSinglePrecisionStalls) {
    auto& form = MakeForm<CountingScenik>();
    form.FFriction = 0;
    form.FSpeedPhi = 5;    // half a degree a tick
    form.FSpeedTheta = -3; // -0.3 degrees a tick
    form.FInertiaTimer->SetEnabled(true);
    for (long long tick = 0; tick < kPastTheStallTicks; ++tick)
        form.InertiaTimerTick(form.FInertiaTimer);
    // Half degrees are exact in single precision within a turn: the whole turn is there.
    // 16,777,266 degrees are 46,603 turns and 186 degrees.
    EXPECT_EQ(std::fmod(static_cast<double>(form.FCameraPhi), 360), 186);
    for (int tick = 0; tick < 3; ++tick) {
        const double phi = form.FCameraPhi, theta = form.FCameraTheta;
        form.InertiaTimerTick(form.FInertiaTimer);
        EXPECT_EQ(std::remainder(form.FCameraPhi - phi, 360), 0.5);
        // An angle is let grow to 2^22 steps, where single precision keeps steps of an eighth
        // of a degree: -0.3 lands on -0.25 or -0.375, never further than a quarter step off.
        EXPECT_NEAR(std::remainder(form.FCameraTheta - theta, 360), -0.3, 0.3 / 4);
    }
    EXPECT_TRUE(form.FInertiaTimer->Enabled());
    EXPECT_EQ(form.FSpeedPhi, 5);
}

// From the angles a month of the old unbounded growth would have left, 129,600,000 and
// -77,760,000 degrees, where single precision keeps only multiples of 8 and a step is lost,
// every tick still turns by its step.
TEST_F(Angles, FrictionlessInertiaFromAMonthsAnglesTurnsEveryTick) {
    auto& form = MakeForm<CountingScenik>();
    form.FFriction = 0;
    form.FSpeedPhi = 5;
    form.FSpeedTheta = -3;
    form.FCameraPhi = 129600000.0f;
    form.FCameraTheta = -77760000.0f;
    ASSERT_EQ(static_cast<float>(form.FCameraPhi + 0.5), form.FCameraPhi)
        << "a step should be lost here";
    form.FInertiaTimer->SetEnabled(true);
    for (int tick = 0; tick < 3; ++tick) {
        const double phi = form.FCameraPhi, theta = form.FCameraTheta;
        form.InertiaTimerTick(form.FInertiaTimer);
        EXPECT_EQ(std::remainder(form.FCameraPhi - phi, 360), 0.5);
        EXPECT_NEAR(std::remainder(form.FCameraTheta - theta, 360), -0.3, 0.03);
    }
    // Both are whole turns, so the three ticks end 1.5 and -0.9 degrees into one.
    EXPECT_EQ(form.FCameraPhi, 1.5f);
    EXPECT_NEAR(form.FCameraTheta, -0.9f, 1e-5);
}

} // namespace
