// The viewport and the perspective projection fitted to the client area: the bounds the
// projection matrix holds for square, tall and wide areas, empty areas, and resizes of
// the real window.
#include "tests/support/CallText.h"
#include "tests/support/GlRecorder.h"
#include "tests/support/GlState.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/SizedProbe.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XWindowTools.h"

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

// The vertical half extent at the near plane for a client area: 0.1 times the aspect,
// which is computed in extended precision and kept in single precision.
double HalfHeight(int width, int height) {
    const float aspect =
        static_cast<float>(static_cast<long double>(height) / static_cast<long double>(width));
    return 0.1 * aspect;
}

void ExpectFrustum(const std::array<float, 16>& projection, int width, int height) {
    const Frustum f = FrustumOf(projection);
    const double half = HalfHeight(width, height);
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

struct AreaCase {
    int width, height;
    double expectedTop; // from the worked examples: square 0.1, twice as tall 0.2, ...
};

const std::vector<AreaCase> kAreas = {
    {400, 400, 0.1},
    {300, 600, 0.2},
    {600, 300, 0.05},
    {870, 500, 0.1 * 500 / 870},
};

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
        ExpectFrustum(projection, area.width, area.height);
        EXPECT_NEAR(FrustumOf(projection).top, area.expectedTop, 1e-6);
        EXPECT_EQ(GetInteger1(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_TRUE(IsEnabled(GL_DEPTH_TEST));
        DestroyForm(form);
    }
}

TEST_F(Viewport, SetupCallsInOrder) {
    // At 870x500 the aspect kept in single precision gives other bounds than a double one.
    for (const auto& [width, height] : {std::pair{300, 600}, {870, 500}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SizedProbe::NextSize(width, height);
        auto& form = MakeForm<SizedProbe>();
        const float aspect = static_cast<float>(static_cast<long double>(height) / width);
        GlRecorder recorder;
        form.SetupViewport();
        const std::vector<std::string> expected = {
            CallOf("glViewport", {0, 0, width, height}),
            "glMatrixMode(GL_PROJECTION)",
            "glLoadIdentity()",
            CallOf("glFrustum", {-0.1, 0.1, -0.1 * aspect, 0.1 * aspect, 0.3, 100}),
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
        EXPECT_EQ(recorder.Count("glLoadIdentity"), 1) << "the modelview matrix is not reset";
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
    // after the first paint: until the window is first shown, a window manager may still
    // fit its frame to the designed size.
    ShowAndWait(form);
    xtools::Connection* display = xtools::DefaultConnection();
    const unsigned long window = HostTesting::NativeWindowId(form.Handle());
    xtools::Resize(display, window, 400, 400);
    ASSERT_TRUE(HostTesting::WaitUntil([&] {
        return ViewportBox() == std::array<int, 4>{0, 0, 400, 400} && form.ClientWidth() == 400 &&
               form.ClientHeight() == 400;
    })) << "client "
        << form.ClientWidth() << "x" << form.ClientHeight();
    ExpectFrustum(GetMatrix(GL_PROJECTION_MATRIX), 400, 400);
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
        ExpectFrustum(GetMatrix(GL_PROJECTION_MATRIX), area.width, area.height);
        EXPECT_TRUE(IsEnabled(GL_DEPTH_TEST));
        // The cube stays centred: the centre of the new frame is lit blue.
        EXPECT_GT(grab.At(area.width / 2, area.height / 2).b, 100);
    }
}

} // namespace
