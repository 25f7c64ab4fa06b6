// The viewport and the perspective projection fitted to the client area: the bounds the
// projection matrix holds for square, tall and wide areas, empty areas, and resizes of
// the real window.
#include "tests/support/GlRecorder.h"
#include "tests/support/GlState.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/QtEvents.h"
#include "tests/support/SizedProbe.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XWindowTools.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The frustum a projection matrix was built from (column-major, as GL returns it).
struct Frustum {
    double left, right, bottom, top, nearZ, farZ;
};

Frustum FrustumOf(const std::array<float, 16>& m) {
    const double nearZ = m[14] / (m[10] - 1.0);
    const double farZ = m[14] / (m[10] + 1.0);
    return {nearZ * (m[8] - 1.0) / m[0],
            nearZ * (m[8] + 1.0) / m[0],
            nearZ * (m[9] - 1.0) / m[5],
            nearZ * (m[9] + 1.0) / m[5],
            nearZ,
            farZ};
}

bool IsIdentity(const std::array<float, 16>& m) {
    for (int i = 0; i < 16; ++i)
        if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f))
            return false;
    return true;
}

// The frustum read back from the matrix: 0.1 to either side and `half` up and down at
// the near plane 0.3, the far plane at 100.
void ExpectFrustum(const std::array<float, 16>& projection, double half) {
    const Frustum f = FrustumOf(projection);
    EXPECT_NEAR(f.left, -0.1, 1e-6);
    EXPECT_NEAR(f.right, 0.1, 1e-6);
    EXPECT_NEAR(f.bottom, -half, 1e-6 * half / 0.1);
    EXPECT_NEAR(f.top, half, 1e-6 * half / 0.1);
    EXPECT_NEAR(f.nearZ, 0.3, 1e-5);
    EXPECT_NEAR(f.farZ, 100.0, 1e-2);
    EXPECT_EQ(projection[11], -1.0f) << "a perspective projection";
}

std::array<int, 4> ViewportBox() {
    std::array<int, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

// The top at the near plane is 0.1 x height / width: square 0.1, twice as tall 0.2, ...
struct AreaCase {
    int width, height;
    double top;
};

const std::vector<AreaCase> kAreas = {
    {400, 400, 0.1},
    {300, 600, 0.2},
    {600, 300, 0.05},
    {870, 500, 0.0574712644}, // 0.1 x 0.574712643...
};

const AreaCase kSquare = kAreas[0];

class Viewport : public GuiTest {};

TEST_F(Viewport, ProjectionBoundsFollowTheClientArea) {
    for (const AreaCase& area : kAreas) {
        SCOPED_TRACE(std::to_string(area.width) + "x" + std::to_string(area.height));
        SizedProbe::NextSize(area.width, area.height);
        auto& form = MakeForm<SizedProbe>();
        ASSERT_EQ(form.ClientWidth(), area.width);
        ASSERT_EQ(form.ClientHeight(), area.height);

        EXPECT_EQ(ViewportBox(), (std::array<int, 4>{0, 0, area.width, area.height}));
        const auto projection = GetMatrix(GL_PROJECTION_MATRIX);
        ExpectFrustum(projection, area.top);
        EXPECT_EQ(GetInteger1(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_TRUE(IsEnabled(GL_DEPTH_TEST));
        DestroyForm(form);
    }
}

TEST_F(Viewport, SetupCallsInOrder) {
    struct Case {
        int width, height;
        const char* viewport;
        const char* frustum;
    };
    // The aspect height / width is kept in single precision: at 870x500, 0.574712643...
    // is stored as 0.574712634086608887 (9642078 x 2^-24), so the bounds are
    // +-0.0574712634, not +-0.0574712644.
    const Case cases[] = {
        {300, 600, "glViewport(0, 0, 300, 600)", "glFrustum(-0.1, 0.1, -0.2, 0.2, 0.3, 100)"},
        {870, 500, "glViewport(0, 0, 870, 500)",
         "glFrustum(-0.1, 0.1, -0.0574712634, 0.0574712634, 0.3, 100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SizedProbe::NextSize(c.width, c.height);
        auto& form = MakeForm<SizedProbe>();
        glTranslatef(1, 2, 3);
        const std::array<float, 16> modelview = GetMatrix(GL_MODELVIEW_MATRIX);
        GlRecorder recorder;
        form.SetupViewport();
        const std::vector<std::string> expected = {
            c.viewport,
            "glMatrixMode(GL_PROJECTION)",
            "glLoadIdentity()",
            c.frustum,
            "glMatrixMode(GL_MODELVIEW)",
            "glEnable(GL_DEPTH_TEST)",
            // then the lighting set-up runs again, last
            "glEnable(GL_LIGHTING)",
        };
        const auto& calls = recorder.Calls();
        ASSERT_GE(calls.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()),
                  expected);
        EXPECT_EQ(calls.back(), "glFogf(GL_FOG_MODE, 9729)")
            << "the lighting set-up is the last step";
        // The projection's, and the lights' own between a push and a pop.
        EXPECT_EQ(recorder.Count("glLoadIdentity"), 2);
        EXPECT_EQ(GetMatrix(GL_MODELVIEW_MATRIX), modelview) << "the modelview matrix is reset";
        EXPECT_EQ(recorder.Count("SwapBuffers"), 0) << "setting up the viewport draws nothing";
        DestroyForm(form);
    }
}

TEST_F(Viewport, ZeroHeightLeavesTheIdentityProjection) {
    SizedProbe::NextSize(300, 0);
    GlRecorder recorder;
    auto& form = MakeForm<SizedProbe>();
    ASSERT_EQ(form.ClientWidth(), 300);
    ASSERT_EQ(form.ClientHeight(), 0);

    // No frustum with equal bottom and top is asked for: GL would reject it and leave an
    // error pending.
    const auto setup = recorder.Between("glViewport", "glEnable(GL_DEPTH_TEST)");
    EXPECT_EQ(setup, (std::vector<std::string>{
                         "glViewport(0, 0, 300, 0)",
                         "glMatrixMode(GL_PROJECTION)",
                         "glLoadIdentity()",
                         "glMatrixMode(GL_MODELVIEW)",
                         "glEnable(GL_DEPTH_TEST)",
                     }));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(IsIdentity(GetMatrix(GL_PROJECTION_MATRIX)));
    EXPECT_EQ(GetInteger1(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_TRUE(IsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(IsEnabled(GL_LIGHTING)) << "the lighting set-up still runs";
}

TEST_F(Viewport, ZeroWidthSkipsTheProjectionUntilTheNextSize) {
    SizedProbe::NextSize(0, 300);
    GlRecorder recorder;
    auto& form = MakeForm<SizedProbe>();
    ASSERT_EQ(form.ClientWidth(), 0);

    EXPECT_EQ(recorder.Count("glFrustum"), 0);
    EXPECT_TRUE(IsIdentity(GetMatrix(GL_PROJECTION_MATRIX)));
    EXPECT_EQ(GetInteger1(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_TRUE(IsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(IsEnabled(GL_LIGHTING));

    // A later size message with a real client area builds the projection. The resize comes
    // after the window is on the screen (with no client area nothing is painted): until it
    // is first shown, a window manager may still fit its frame to the designed size.
    form.Show();
    xtools::Connection* display = xtools::DefaultConnection();
    const unsigned long window = HostTesting::NativeWindowId(form.Handle());
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return xtools::Viewable(display, window); }));
    ASSERT_TRUE(HandledServerEvents(form.Handle()));
    xtools::Resize(display, window, 400, 400);
    ASSERT_TRUE(HostTesting::WaitUntil([&] {
        return ViewportBox() == std::array<int, 4>{0, 0, 400, 400} && form.ClientWidth() == 400 &&
               form.ClientHeight() == 400;
    })) << "client "
        << form.ClientWidth() << "x" << form.ClientHeight();
    ExpectFrustum(GetMatrix(GL_PROJECTION_MATRIX), kSquare.top);
}

// The real window resized through the X server: the size message sets up the viewport
// and projection again and draws a frame.
TEST_F(Viewport, ResizingTheWindowRefitsTheProjection) {
    auto& form = MakeForm<DemoProbe>();
    ShowAndWait(form);
    xtools::Connection* display = xtools::DefaultConnection();
    const unsigned long window = HostTesting::NativeWindowId(form.Handle());
    ASSERT_NE(window, 0u);
    for (const AreaCase& area : kAreas) {
        SCOPED_TRACE(std::to_string(area.width) + "x" + std::to_string(area.height));
        FrameGrab grab;
        xtools::Resize(display, window, area.width, area.height);
        ASSERT_TRUE(HostTesting::WaitUntil([&] {
            return grab.Width() == area.width && grab.Height() == area.height;
        })) << "no frame was drawn at the new size";
        EXPECT_EQ(form.ClientWidth(), area.width);
        EXPECT_EQ(form.ClientHeight(), area.height);
        EXPECT_EQ(ViewportBox(), (std::array<int, 4>{0, 0, area.width, area.height}));
        ExpectFrustum(GetMatrix(GL_PROJECTION_MATRIX), area.top);
        EXPECT_TRUE(IsEnabled(GL_DEPTH_TEST));
        // The cube stays centred: the centre of the new frame is lit blue.
        EXPECT_GT(grab.At(area.width / 2, area.height / 2).b, 100);
    }
}

} // namespace
