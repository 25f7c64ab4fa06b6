/*
 * Draws one frame of the demo form and checks two pixels and the first and last recorded calls.
 */
#include "tests/support/GlRecorder.h"
#include "tests/support/GlState.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/TestEnvironment.h"

class Smoke : public GuiTest {};

TEST_F(Smoke, DemoFormShowsTheCube) {
    auto& form = MakeForm<DemoProbe>();
    ShowAndWait(form);
    // Created only after the form is shown, so earlier frames do not count.
    FrameGrab grab;
    GlRecorder recorder;
    form.RenderFrame();
    EXPECT_EQ(grab.Frames(), 1);
    const Rgba centre = grab.At(grab.Width() / 2, grab.Height() / 2);
    EXPECT_GT(centre.b, 100);
    // Near the corner the clear colour's zero blue must remain.
    EXPECT_EQ(grab.At(2, 2).b, 0);
    EXPECT_EQ(recorder.Calls().front(), "glClearColor(0, 0, 0, 0)");
    EXPECT_EQ(recorder.Calls().back(), "SwapBuffers");
}
