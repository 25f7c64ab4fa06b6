// The demo's picture right after start, read back from the frame: the lit blue cube on
// black, its colour as the lighting model gives it, its place on the screen, and which
// lights make a difference to it.
#include "tests/support/DemoPicture.h"
#include "tests/support/GlState.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/TestEnvironment.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using demo_picture::FrontFaceCentreBlue;
using demo_picture::FrontFaceOnScreen;

// One frame's pixels, kept after the grab that took them has gone.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels; // rows from the top

    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture DrawAndKeep(TScenik& form) {
    FrameGrab grab;
    form.RenderFrame();
    Picture picture{grab.Width(), grab.Height(), {}};
    for (int y = 0; y < grab.Height(); ++y)
        for (int x = 0; x < grab.Width(); ++x)
            picture.pixels.push_back(grab.At(x, y));
    return picture;
}

bool SamePicture(const Picture& a, const Picture& b, std::string& difference) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) {
        difference = "the sizes differ";
        return false;
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const Rgba p = a.At(x, y), q = b.At(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) {
                difference = "first at " + std::to_string(x) + ", " + std::to_string(y);
                return false;
            }
        }
    }
    return true;
}

bool Lit(const Rgba& p) {
    return p.b > 40;
}

class DemoScene : public GuiTest {
protected:
    DemoProbe& ShownDemo() {
        auto& form = MakeForm<DemoProbe>();
        ShowAndWait(form);
        return form;
    }
};

TEST_F(DemoScene, CentreIsTheLitBlueOfTheFrontFaceAndTheCornerIsBlack) {
    auto& form = ShownDemo();
    FrameGrab grab;
    form.RenderFrame();
    ASSERT_EQ(grab.Frames(), 1);
    ASSERT_EQ(grab.Width(), 870);
    ASSERT_EQ(grab.Height(), 500);

    const Rgba centre = grab.At(grab.Width() / 2, grab.Height() / 2);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.g, 0);
    EXPECT_NEAR(centre.b, FrontFaceCentreBlue(), 1.0);
    EXPECT_EQ(centre.a, 255) << "opaque";
    for (const auto& [x, y] : {std::pair{1, 1}, {868, 1}, {1, 498}, {868, 498}}) {
        const Rgba corner = grab.At(x, y);
        EXPECT_EQ(corner.r, 0) << x << ", " << y;
        EXPECT_EQ(corner.g, 0) << x << ", " << y;
        EXPECT_EQ(corner.b, 0) << x << ", " << y;
    }
}

// Each light's share of the centre, by switching lights off in the context.
struct LightsCase {
    const char* what;
    std::vector<GLenum> off;
    double expectedBlue;
};

const std::vector<LightsCase> kLights = {
    {"all four", {}, FrontFaceCentreBlue(true, true)},
    {"without the spot light 4", {GL_LIGHT4}, FrontFaceCentreBlue(true, false)},
    {"without the grey light 1", {GL_LIGHT1}, FrontFaceCentreBlue(false, true)},
    {"ambient alone",
     {GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4},
     FrontFaceCentreBlue(false, false)},
};

TEST_F(DemoScene, EachLightAddsItsShare) {
    auto& form = ShownDemo();
    for (const LightsCase& c : kLights) {
        SCOPED_TRACE(c.what);
        for (GLenum light : {GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4})
            glEnable(light);
        for (GLenum light : c.off)
            glDisable(light);
        FrameGrab grab;
        form.RenderFrame();
        EXPECT_NEAR(grab.At(grab.Width() / 2, grab.Height() / 2).b, c.expectedBlue, 1.0);
    }
}

TEST_F(DemoScene, YellowAndGreenLightsLeaveThePictureUnchanged) {
    auto& form = ShownDemo();
    const Picture withAll = DrawAndKeep(form);
    const struct {
        const char* what;
        std::vector<GLenum> off;
    } cases[] = {{"light 2 off", {GL_LIGHT2}},
                 {"light 3 off", {GL_LIGHT3}},
                 {"both off", {GL_LIGHT2, GL_LIGHT3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        glEnable(GL_LIGHT2);
        glEnable(GL_LIGHT3);
        for (GLenum light : c.off)
            glDisable(light);
        std::string difference;
        EXPECT_TRUE(SamePicture(withAll, DrawAndKeep(form), difference)) << difference;
    }
    // The comparison sees a change where there is one.
    glDisable(GL_LIGHT4);
    std::string difference;
    EXPECT_FALSE(SamePicture(withAll, DrawAndKeep(form), difference));
}

TEST_F(DemoScene, CubeSpansTheFrontFaceOnScreen) {
    auto& form = ShownDemo();
    FrameGrab grab;
    form.RenderFrame();
    const auto box = FrontFaceOnScreen(grab.Width(), grab.Height());
    const int midX = grab.Width() / 2, midY = grab.Height() / 2;

    int left = -1, right = -1, top = -1, bottom = -1;
    for (int x = 0; x < grab.Width(); ++x) {
        if (Lit(grab.At(x, midY))) {
            right = x;
            if (left < 0)
                left = x;
        }
    }
    for (int y = 0; y < grab.Height(); ++y) {
        if (Lit(grab.At(midX, y))) {
            bottom = y;
            if (top < 0)
                top = y;
        }
    }
    // Pixel x covers [x, x + 1): the first lit pixel starts at the edge, the last ends at it.
    EXPECT_NEAR(left, box.left, 1.0);
    EXPECT_NEAR(right + 1, box.right, 1.0);
    EXPECT_NEAR(top, box.top, 1.0);
    EXPECT_NEAR(bottom + 1, box.bottom, 1.0);
    // Nothing lit outside the face along those lines: the cube is one block, centred.
    for (int x = left; x <= right; ++x)
        ASSERT_TRUE(Lit(grab.At(x, midY))) << "gap at x " << x;
    for (int y = top; y <= bottom; ++y)
        ASSERT_TRUE(Lit(grab.At(midX, y))) << "gap at y " << y;
}

TEST_F(DemoScene, FogOffAtStartAndMixingInWhiteWhenOn) {
    auto& form = ShownDemo();
    EXPECT_FALSE(IsEnabled(GL_FOG));
    // With fog on, the cube 9 to 11 units away is mixed with about 10 % white.
    form.SetMgla(true);
    FrameGrab grab;
    form.RenderFrame();
    const Rgba centre = grab.At(grab.Width() / 2, grab.Height() / 2);
    const double fogged = 0.91 * FrontFaceCentreBlue() + 0.09 * 255;
    EXPECT_NEAR(centre.b, fogged, 3.0);
    EXPECT_NEAR(centre.r, 0.09 * 255, 3.0);
}

} // namespace
