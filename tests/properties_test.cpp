// The published properties: the ambient level's clamping and what its writer re-applies,
// the background colour's conversion to the clear colour, the fog switch read back from
// the context, and the room switch that draws nothing by itself.
#include "tests/support/GlRecorder.h"
#include "tests/support/GlState.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/SizedProbe.h"
#include "tests/support/TestEnvironment.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Index of the first recorded call starting with `prefix`, or -1.
int IndexOf(const GlRecorder& recorder, const std::string& prefix) {
    const auto& calls = recorder.Calls();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].rfind(prefix, 0) == 0)
            return static_cast<int>(i);
    return -1;
}

class Properties : public GuiTest {};

struct AmbientCase {
    float written;
    float stored;
};

const std::vector<AmbientCase> kAmbient = {
    {-0.5f, 0},
    {1.7f, 1},
    {std::numeric_limits<float>::quiet_NaN(), 0},
    {0, 0},
    {1, 1},
    {0.25f, 0.25f},
    {-std::numeric_limits<float>::infinity(), 0},
    {std::numeric_limits<float>::infinity(), 1},
};

TEST_F(Properties, AmbientLevelIsClampedAndReapplied) {
    auto& form = MakeForm<DemoProbe>();
    const AnsiString caption = form.Caption();
    for (const AmbientCase& c : kAmbient) {
        SCOPED_TRACE("written " + std::to_string(c.written));
        GlRecorder recorder;
        form.SetNatezenieSwiatlaOtoczenia(c.written);
        EXPECT_EQ(form.NatezenieSwiatlaOtoczenia(), c.stored);
        const auto ambient = GetFloat4(GL_LIGHT_MODEL_AMBIENT);
        EXPECT_EQ(ambient, (std::array<float, 4>{c.stored, c.stored, c.stored, 1}));

        // The lighting set-up runs once, with the demo's lights, then exactly one frame.
        EXPECT_EQ(recorder.Count("glLightModelfv"), 1);
        EXPECT_EQ(recorder.Count("glEnable(GL_LIGHT4)"), 1);
        EXPECT_EQ(recorder.Count("SwapBuffers"), 1);
        EXPECT_EQ(IndexOf(recorder, "glEnable(GL_LIGHTING)"), 0) << "set-up first";
        EXPECT_LT(IndexOf(recorder, "glFogf(GL_FOG_MODE"), IndexOf(recorder, "glClearColor"));
        EXPECT_EQ(recorder.Calls().back(), "SwapBuffers");
    }
    EXPECT_EQ(form.Caption(), caption) << "without the status texts the caption stays";
}

TEST_F(Properties, AmbientLevelShowsInThePicture) {
    // With the base's empty hook no light is on: a lit surface shows N times its colour.
    // The centre of the picture is the room's back wall, facing the eye, in white.
    SizedProbe::NextSize(400, 400);
    auto& form = MakeForm<SizedProbe>();
    form.FRoomColor = 0xFFFFFF;
    form.SetNieruchomyPokoj(true);
    const struct {
        float level;
        int expected;
    } cases[] = {{0, 0}, {0.5f, 128}, {1, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        FrameGrab grab;
        form.SetNatezenieSwiatlaOtoczenia(c.level);
        ASSERT_EQ(grab.Frames(), 1);
        const Rgba back = grab.At(grab.Width() / 2, grab.Height() / 2); // the back wall
        EXPECT_NEAR(back.r, c.expected, 1);
        EXPECT_NEAR(back.g, c.expected, 1);
        EXPECT_NEAR(back.b, c.expected, 1);
    }
}

struct ColourCase {
    const char* what;
    TColor value;
    float red, green, blue; // in bytes of 255
};

const std::vector<ColourCase> kColours = {
    {"black", 0, 0, 0, 0},
    {"low 64, middle 128, third 255", 0x00FF8040, 64, 128, 255},
    {"top byte 0x80 ignored", static_cast<TColor>(0x8000000F), 15, 0, 0},
    {"system colour clBtnFace by its low bytes", clBtnFace, 15, 0, 0},
    {"all bytes set", static_cast<TColor>(0xFFFFFFFF), 255, 255, 255},
    {"blue", clBlue, 0, 0, 255},
};

TEST_F(Properties, BackgroundColourBecomesTheClearColour) {
    auto& form = MakeForm<DemoProbe>();
    for (const ColourCase& c : kColours) {
        SCOPED_TRACE(c.what);
        FrameGrab grab;
        form.SetKolorTla(c.value);
        EXPECT_EQ(form.KolorTla(), c.value);
        ASSERT_EQ(grab.Frames(), 1) << "the writer draws a frame";
        const auto clear = GetFloat4(GL_COLOR_CLEAR_VALUE);
        EXPECT_NEAR(clear[0], c.red / 255, 1e-6);
        EXPECT_NEAR(clear[1], c.green / 255, 1e-6);
        EXPECT_NEAR(clear[2], c.blue / 255, 1e-6);
        EXPECT_EQ(clear[3], 0.0f);
        // The corner of the frame shows the background.
        const Rgba corner = grab.At(2, 2);
        EXPECT_EQ(corner.r, static_cast<int>(c.red));
        EXPECT_EQ(corner.g, static_cast<int>(c.green));
        EXPECT_EQ(corner.b, static_cast<int>(c.blue));
    }
}

TEST_F(Properties, BackgroundWriterDrawsAlsoWhenUnchanged) {
    auto& form = MakeForm<DemoProbe>();
    GlRecorder recorder;
    form.SetKolorTla(form.KolorTla());
    form.SetKolorTla(form.KolorTla());
    EXPECT_EQ(recorder.Count("SwapBuffers"), 2);
}

TEST_F(Properties, FogSwitchLivesInTheContext) {
    auto& form = MakeForm<DemoProbe>();
    EXPECT_FALSE(form.Mgla());
    for (const bool fog : {true, false, true}) {
        SCOPED_TRACE(fog);
        GlRecorder recorder;
        form.SetMgla(fog);
        EXPECT_EQ(form.Mgla(), fog);
        EXPECT_EQ(form.GetMgla(), fog);
        EXPECT_EQ(IsEnabled(GL_FOG), fog);
        EXPECT_EQ(recorder.Calls().front(), fog ? "glEnable(GL_FOG)" : "glDisable(GL_FOG)");
        EXPECT_EQ(recorder.Count("SwapBuffers"), 1);
        EXPECT_EQ(recorder.Count("glLightModelfv"), 0) << "no lighting set-up for fog";
    }
    // With no context current the switch reads false; the context keeps it.
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_FALSE(form.Mgla());
    ASSERT_TRUE(wglMakeCurrent(form.FDC, form.FRC));
    EXPECT_TRUE(form.Mgla());
}

TEST_F(Properties, FogSwitchReadsFalseWhenNoContextWasMadeCurrent) {
    HostTesting::SetFault(HostTesting::Fault::MakeCurrent, true);
    ModalBoxLog boxes;
    auto& form = MakeForm<DemoProbe>();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_FALSE(form.Mgla());
    form.SetMgla(true);
    EXPECT_FALSE(form.Mgla());
}

TEST_F(Properties, RoomSwitchDrawsNothingByItself) {
    auto& form = MakeForm<ScenikProbe>();
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room);
        GlRecorder recorder;
        form.SetNieruchomyPokoj(room);
        EXPECT_EQ(form.NieruchomyPokoj(), room);
        EXPECT_EQ(recorder.Calls().size(), 0u) << "no GL call, no frame";
        // The next frame shows it or leaves it out.
        form.RenderFrame();
        EXPECT_EQ(recorder.Count("glColor3f(0, 0, 1)"), room ? 1 : 0);
        EXPECT_EQ(recorder.Count("glBegin(GL_QUADS)"), room ? 1 : 0);
    }
}

} // namespace
