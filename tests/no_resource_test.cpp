// A form without a form resource: a window of the resource's default outer size (640x480)
// where the window system puts it, and a view that fills whatever client area it gets.
#include "tests/support/GlState.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XWindowTools.h"

namespace {

class NoResource : public GuiTest {};

// The frame fills the client area: the viewport is the client area, and every corner shows
// the background.
void ExpectFills(ScenikProbe& form, const FrameGrab& grab) {
    ASSERT_GT(grab.Frames(), 0);
    EXPECT_EQ(grab.Width(), form.ClientWidth());
    EXPECT_EQ(grab.Height(), form.ClientHeight());
    for (auto [x, y] :
         {std::pair{1, 1}, std::pair{grab.Width() - 2, 1}, std::pair{1, grab.Height() - 2},
          std::pair{grab.Width() - 2, grab.Height() - 2}}) {
        const Rgba pixel = grab.At(x, y);
        EXPECT_EQ(pixel.g, 128) << "corner " << x << "," << y;
    }
}

TEST_F(NoResource, OpensAtTheDefaultSizeAndTheViewFillsIt) {
    ASSERT_EQ(FormResourceOf<ScenikProbe>(), nullptr) << "the probe has no resource";
    auto& form = MakeForm<ScenikProbe>();
    form.SetKolorTla(0x008000);
    FrameGrab grab;
    ShowAndWait(form);
    const TFormResource defaults;
    EXPECT_EQ(form.ClientWidth(), defaults.Width) << "no window manager: no frame to take off";
    EXPECT_EQ(form.ClientHeight(), defaults.Height);
    const auto geometry =
        xtools::GeometryOf(xtools::DefaultConnection(), HostTesting::NativeWindowId(form.Handle()));
    EXPECT_EQ(geometry.width, defaults.Width);
    EXPECT_EQ(geometry.height, defaults.Height);
    form.RenderFrame();
    ExpectFills(form, grab);

    for (auto [width, height] : {std::pair{300, 200}, std::pair{500, 700}}) {
        SCOPED_TRACE(width);
        xtools::Resize(xtools::DefaultConnection(), HostTesting::NativeWindowId(form.Handle()),
                       width, height);
        ASSERT_TRUE(HostTesting::WaitUntil([&] {
            return grab.Width() == width && grab.Height() == height;
        })) << "no frame at the new size";
        ExpectFills(form, grab);
    }
}

} // namespace
