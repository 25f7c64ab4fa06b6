// The first picture a window shows, when the window is given another size before it is
// first on the screen (as a tiling window manager sizes a window to its tile while it maps
// it): the picture fills the new size, with the cube in its middle.
#include "tests/support/ProbeForms.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/SizedForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XWindowTools.h"

#include <cmath>

namespace {

using FirstPicture = GuiTest;
using SmallView = Sized<DemoProbe, 200, 150>;

// What the server shows of the window, as a picture.
Picture OnScreen(unsigned long window, int width, int height) {
    const std::vector<xtools::Rgb> pixels =
        xtools::Capture(xtools::DefaultConnection(), window, 0, 0, width, height);
    Picture picture;
    if (pixels.size() != static_cast<std::size_t>(width) * height)
        return picture;
    picture.width = width;
    picture.height = height;
    for (const xtools::Rgb& pixel : pixels)
        picture.rgb.insert(picture.rgb.end(), {static_cast<unsigned char>(pixel.r),
                                               static_cast<unsigned char>(pixel.g),
                                               static_cast<unsigned char>(pixel.b)});
    return picture;
}

bool CubeInTheMiddle(const Picture& picture) {
    const Picture::Shape cube = picture.Cube();
    return cube.area > 1000 && std::abs(cube.cx - picture.width / 2.0) < 4 &&
           std::abs(cube.cy - picture.height / 2.0) < 4;
}

TEST_F(FirstPicture, AWindowResizedBeforeItIsFirstShownShowsItAtTheNewSize) {
    SmallView& view = MakeForm<SmallView>();
    const unsigned long window = HostTesting::NativeWindowId(view.Handle());
    // 320x240, not 200x150: a frame drawn at the designed size would leave the right and
    // bottom parts of the window without the picture and the cube off the middle.
    xtools::Resize(xtools::DefaultConnection(), window, 320, 240);
    ASSERT_TRUE(HostTesting::WaitUntil([&] {
        return view.ClientWidth() == 320 && view.ClientHeight() == 240;
    })) << "the form never took the new size";
    ASSERT_FALSE(xtools::Viewable(xtools::DefaultConnection(), window));

    view.Show();
    // The view draws again on its own only for a new size or an expose: a first picture
    // that does not fill the window stays.
    Picture picture;
    const bool filled = HostTesting::WaitUntil([&] {
        picture = OnScreen(window, 320, 240);
        return CubeInTheMiddle(picture);
    });
    const Picture::Shape cube = picture.Cube();
    EXPECT_TRUE(filled) << "cube of " << cube.area << " pixels at " << cube.cx << "," << cube.cy
                        << ", spanning x " << cube.left << "-" << cube.right << " and y "
                        << cube.top << "-" << cube.bottom << " in " << picture.width << "x"
                        << picture.height;
}

} // namespace
