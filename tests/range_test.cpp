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
// step still works.
TEST_F(Zoom, StopsAtTheEdgeOfSinglePrecisionAndTurnsBack) {
    struct Case {
        const char* name;
        int delta;
        double factor;
    };
    const Case cases[] = {{"out", 120, 1.1}, {"in", -120, 0.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<ScenikProbe>();
        int taken = 0;
        for (int step = 0; step < 3000; ++step) {
            const float before = form.FCameraR;
            Turn(form, c.delta);
            const auto computed = static_cast<float>(c.factor * before);
            if (form.FCameraR == before) {
                // Refused: exactly the step that would have left the normal range.
                ASSERT_FALSE(Normal(computed)) << "a step from " << before << " was refused";
                continue;
            }
            ASSERT_EQ(form.FCameraR, computed) << "step " << step;
            ++taken;
        }
        EXPECT_TRUE(Normal(form.FCameraR)) << form.FCameraR;
        EXPECT_GT(taken, 800);

        const float edge = form.FCameraR;
        Turn(form, -c.delta);
        EXPECT_EQ(form.FCameraR, static_cast<float>((2 - c.factor) * edge)) << "undo from the edge";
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

// In ordinary use a tick adds its step exactly as single precision does, without a wrap.
TEST_F(Angles, OrdinaryTicksAddTheirStepsUnchanged) {
    struct Case {
        float rotY, rotX;
        int ticks;
    };
    const Case cases[] = {{0, 0, 1000},
                          {350, 359.9f, 200},
                          {-720, -10, 100},
                          {100000, 10000, 50},
                          {4000000, 400000, 50}};
    auto& form = MakeForm<CountingDemo>();
    long long ticks = 0;
    for (const Case& c : cases) {
        ticks += c.ticks;
        form.FRotY = c.rotY;
        form.FRotX = c.rotX;
        float y = c.rotY, x = c.rotX;
        for (int tick = 0; tick < c.ticks; ++tick) {
            form.Timer1Timer(form.Timer1);
            y = static_cast<float>(y + 1.0);
            x = static_cast<float>(x + 0.1);
            ASSERT_EQ(form.FRotY, y) << "from " << c.rotY << ", tick " << tick;
            ASSERT_EQ(form.FRotX, x) << "from " << c.rotX << ", tick " << tick;
        }
    }
    EXPECT_EQ(form.Frames, ticks) << "one frame a tick";
}

TEST_F(Angles, AnimationStillTurnsAfterAMonth) {
    auto& form = MakeForm<CountingDemo>();
    for (long long tick = 0; tick < kMonthOfTicks; ++tick)
        form.Timer1Timer(form.Timer1);
    // The Y steps are whole degrees, exact in single precision: no turn is lost or gained.
    EXPECT_EQ(std::fmod(static_cast<double>(form.FRotY), 360), kMonthOfTicks % 360);
    for (int tick = 0; tick < 3; ++tick) {
        const double y = form.FRotY, x = form.FRotX;
        form.Timer1Timer(form.Timer1);
        EXPECT_EQ(std::remainder(form.FRotY - y, 360), 1);
        EXPECT_NEAR(std::remainder(form.FRotX - x, 360), 0.1, 0.01);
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
TEST_F(Angles, OrdinaryInertiaTicksAddTheirStepsUnchanged) {
    struct Case {
        float phi, theta, speedPhi, speedTheta, friction;
        int ticks;
    };
    const Case cases[] = {{350, 0, 5, 0, 0.3f, 300},
                          {350, 365, 5, 0, 0, 1000},
                          {0, 0, -3, 2, 0.3f, 150},
                          {10, 20, 1, -1, 0, 500},
                          {200000, -9000, 40, 7, 0, 50}};
    auto& form = MakeForm<CountingScenik>();
    for (const Case& c : cases) {
        form.FCameraPhi = c.phi;
        form.FCameraTheta = c.theta;
        form.FSpeedPhi = c.speedPhi;
        form.FSpeedTheta = c.speedTheta;
        form.FFriction = c.friction;
        form.FInertiaTimer->SetEnabled(true);
        const double interval = form.FInertiaTimer->Interval();
        float phi = c.phi, theta = c.theta;
        for (int tick = 0; tick < c.ticks && form.FInertiaTimer->Enabled(); ++tick) {
            phi = static_cast<float>(phi + interval * form.FSpeedPhi * 0.01);
            theta = static_cast<float>(theta + interval * form.FSpeedTheta * 0.01);
            form.InertiaTimerTick(form.FInertiaTimer);
            ASSERT_EQ(form.FCameraPhi, phi) << "from " << c.phi << ", tick " << tick;
            ASSERT_EQ(form.FCameraTheta, theta) << "from " << c.theta << ", tick " << tick;
        }
        form.FInertiaTimer->SetEnabled(false);
    }
}

TEST_F(Angles, FrictionlessInertiaStillTurnsAfterAMonth) {
    auto& form = MakeForm<CountingScenik>();
    form.FFriction = 0;
    form.FSpeedPhi = 5;    // half a degree a tick
    form.FSpeedTheta = -3; // -0.3 degrees a tick
    form.FInertiaTimer->SetEnabled(true);
    for (long long tick = 0; tick < kMonthOfTicks; ++tick)
        form.InertiaTimerTick(form.FInertiaTimer);
    // Half degrees are exact in single precision: the whole month's turn is there.
    EXPECT_EQ(std::fmod(static_cast<double>(form.FCameraPhi), 360),
              std::fmod(kMonthOfTicks * 0.5, 360));
    for (int tick = 0; tick < 3; ++tick) {
        const double phi = form.FCameraPhi, theta = form.FCameraTheta;
        form.InertiaTimerTick(form.FInertiaTimer);
        EXPECT_EQ(std::remainder(form.FCameraPhi - phi, 360), 0.5);
        EXPECT_NEAR(std::remainder(form.FCameraTheta - theta, 360), -0.3, 0.03);
    }
    EXPECT_TRUE(form.FInertiaTimer->Enabled());
    EXPECT_EQ(form.FSpeedPhi, 5);
}

} // namespace
