// The real program on a compositing desktop: weston with Xwayland, driven with real XTest
// input on the Xwayland display, and judged by what the compositor drew.
#include "tests/support/CapturedProcess.h"
#include "tests/support/DemoPicture.h"
#include "tests/support/PollUntil.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/WestonDesktop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// Long enough for a sanitized program on a busy machine; only a guard against hanging.
constexpr int kTimeoutMs = 30000;
const std::string kCaptionPrefix = "Scenik, OpenGL ";
const std::string kAboutTitle = "TScenik";

bool WaitFor(const std::function<bool()>& done) {
    return PollUntil(done, kTimeoutMs);
}

class OnWeston : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("SCENIK_BINARY");
        ASSERT_NE(binary, nullptr) << "SCENIK_BINARY names the program";
        for (const char* tool : {"weston", "Xwayland"})
            ASSERT_EQ(std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()), 0)
                << "these tests need " << tool << " (Debian: weston xwayland)";
        FDesktop = std::make_unique<WestonDesktop>();
        ASSERT_TRUE(FDesktop->Error().empty()) << FDesktop->Error();
        FProgram = std::make_unique<CapturedProcess>(
            binary, std::vector<std::string>{},
            CapturedProcess::Environment({{"DISPLAY", FDesktop->XwaylandDisplay()},
                                          {"XDG_RUNTIME_DIR", FDesktop->RuntimeDir()},
                                          {"ASAN_OPTIONS", "detect_leaks=0"},
                                          {"SCENIK_HOST_FAULTS", ""}}));
        ASSERT_TRUE(FProgram->Started()) << FProgram->Error();
        ASSERT_TRUE(WaitFor([&] {
                        FWindow = xtools::FindNamed(X(), kCaptionPrefix);
                        return FWindow != 0 || !FProgram->Running();
                    }) &&
                    FWindow)
            << "the program's window never appeared; " << FProgram->Ending() << "\n"
            << FProgram->Stderr();
        // The first frame has reached the screen once the cube's front face shows.
        ASSERT_TRUE(WaitFor([&] {
            const xtools::Geometry client = Client();
            const std::vector<xtools::Rgb> centre =
                FDesktop->Shot(client.x + client.width / 2, client.y + client.height / 2, 1, 1);
            return !centre.empty() && centre[0].r == 0 && centre[0].g == 0 && centre[0].b > 100;
        })) << "the compositor never showed the cube";
        ASSERT_TRUE(WaitFor([&] { return xtools::ActiveWindow(X()) == FWindow; }))
            << "the window never became active";
        FStart = Settled();
    }
    void TearDown() override {
        if (HasFailure() && FDesktop && FDesktop->Error().empty()) {
            const std::string path =
                "/tmp/scenik-weston-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                ".ppm";
            FDesktop->SaveShot(path);
            std::printf("the desktop at the end: %s\n", path.c_str());
        }
        FProgram.reset();
        FDesktop.reset();
    }

    xtools::Connection* X() const { return FDesktop->Xwayland(); }
    xtools::Geometry Client() const { return xtools::GeometryOf(X(), FWindow); }

    // The client area as the compositor shows it.
    Picture Shot() const {
        const xtools::Geometry client = Client();
        const std::vector<xtools::Rgb> pixels =
            FDesktop->Shot(client.x, client.y, client.width, client.height);
        Picture picture;
        if (pixels.empty())
            return picture;
        picture.width = client.width;
        picture.height = client.height;
        for (const xtools::Rgb& pixel : pixels)
            picture.rgb.insert(picture.rgb.end(), {static_cast<unsigned char>(pixel.r),
                                                   static_cast<unsigned char>(pixel.g),
                                                   static_cast<unsigned char>(pixel.b)});
        return picture;
    }

    // Waits until the picture stays the same for a while (a turn has come to rest).
    Picture Settled() const {
        Picture last = Shot();
        int still = 0;
        WaitFor([&] {
            Picture next = Shot();
            still = next.width > 0 && Difference(last, next) == 0 ? still + 1 : 0;
            last = std::move(next);
            return still >= 10;
        });
        return last;
    }

    void Key(const char* keysym) { FDesktop->Key(keysym); }

    std::unique_ptr<WestonDesktop> FDesktop;
    std::unique_ptr<CapturedProcess> FProgram;
    unsigned long FWindow = 0;
    Picture FStart;
};

// Pixels of a band along the edges of the client area, where the unmoved cube never
// reaches, that are not exactly the clear colour, black.
int NotClearAlongTheEdges(const Picture& shown, int band) {
    int count = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const bool inBand =
                x < band || y < band || x >= shown.width - band || y >= shown.height - band;
            const unsigned char* p =
                &shown.rgb[(static_cast<std::size_t>(y) * shown.width + x) * 3];
            count += inBand && (p[0] | p[1] | p[2]) != 0;
        }
    return count;
}

TEST_F(OnWeston, ThePixelsAroundTheCubeAreTheClearColour) {
    ASSERT_GT(FStart.width, 0);
    EXPECT_EQ(NotClearAlongTheEdges(FStart, 80), 0) << "the black background shows something else";
    const xtools::Geometry client = Client();
    const xtools::Rgb centre =
        FDesktop->Shot(client.x + client.width / 2, client.y + client.height / 2, 1, 1).at(0);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.g, 0);
    EXPECT_NEAR(centre.b, demo_picture::FrontFaceCentreBlue(), 1.0);
    // Beside the window the wallpaper shows: the picture is the compositor's.
    EXPECT_EQ(FDesktop->Shot(2, 2, 1, 1).at(0), WestonDesktop::kWallpaper);
}

TEST_F(OnWeston, ALeftDragTurnsTheCube) {
    const Picture& before = FStart;
    const xtools::Geometry client = Client();
    const int x = client.x + client.width / 2, y = client.y + client.height / 2;
    FDesktop->MovePointer(x, y);
    FDesktop->Button(1, true);
    // 100 pixels are 20 degrees; the picture shows the turn while the button is held.
    FDesktop->MovePointer(x + 100, y);
    // The cube itself, not only the pointer drawn over it: the 100 pixels have been handed
    // over on their own, so the last small step below is a step of its own too.
    const Picture::Shape start = before.Cube();
    ASSERT_TRUE(WaitFor([&] {
        const Picture::Shape now = Shot().Cube();
        return now.right - now.left > start.right - start.left + 10;
    })) << "the drag did not turn the cube";
    // A last small step, so the turn that follows the release is short.
    FDesktop->MovePointer(x + 101, y);
    FDesktop->Button(1, false);
    FDesktop->ParkPointer();
    const Picture after = Settled();
    const Picture::Shape a = before.Cube(), b = after.Cube();
    // Turned about the vertical axis: a side face shows, the cube stays in its place.
    EXPECT_GT(b.right - b.left, a.right - a.left + 10);
    EXPECT_NEAR(b.cy, a.cy, 10);
}

// The box opens on F1 and Enter closes it; the keys then reach the form again.
TEST_F(OnWeston, F1OpensTheAboutBoxAndEnterClosesIt) {
    Key("F1");
    unsigned long box = 0;
    ASSERT_TRUE(WaitFor([&] { return (box = xtools::FindNamed(X(), kAboutTitle)) != 0; }))
        << "no about box";
    const xtools::Geometry boxArea = xtools::GeometryOf(X(), box);
    EXPECT_GT(boxArea.width, 100);
    // The compositor gives the box the keyboard a moment after it shows.
    WaitFor([&] { return xtools::ActiveWindow(X()) == box; });
    Key("Return");
    EXPECT_TRUE(WaitFor([&] { return xtools::FindNamed(X(), kAboutTitle) == 0; }))
        << "Enter did not close the box";
    EXPECT_TRUE(FProgram->Running());
    ASSERT_TRUE(WaitFor([&] { return xtools::ActiveWindow(X()) == FWindow; }))
        << "the form did not become active again";
    Key("Return");
    EXPECT_TRUE(WaitFor([&] { return Client().width > WestonDesktop::kWidth - 20; }))
        << "after the box, Enter no longer reaches the form";
}

TEST_F(OnWeston, EnterMaximisesAndRestores) {
    const xtools::Geometry restored = Client();
    struct Press {
        const char* name;
        bool maximised;
    };
    for (const Press& press : {Press{"first Enter", true}, Press{"second Enter", false}}) {
        SCOPED_TRACE(press.name);
        Key("Return");
        const bool reached = WaitFor([&] {
            const xtools::Geometry now = Client();
            return press.maximised ? now.width > WestonDesktop::kWidth - 20 &&
                                         now.height > WestonDesktop::kHeight - 80
                                   : now.width == restored.width && now.height == restored.height;
        });
        ASSERT_TRUE(reached) << "size " << Client().width << "x" << Client().height;
        // The picture follows: the cube sits in the middle of the client area's new size.
        ASSERT_TRUE(WaitFor([&] {
            const Picture shown = Shot();
            const Picture::Shape cube = shown.Cube();
            return shown.width == Client().width && cube.area > 1000 &&
                   std::abs(cube.cx - shown.width / 2.0) < 5 &&
                   std::abs(cube.cy - shown.height / 2.0) < 5;
        })) << "the cube is not in the middle of the new client area";
    }
}

TEST_F(OnWeston, EscEndsTheProgramWithExitCodeZero) {
    Key("Escape");
    const auto exitCode = FProgram->WaitForExit(kTimeoutMs);
    ASSERT_TRUE(exitCode.has_value()) << FProgram->Ending() << "\n" << FProgram->Stderr();
    EXPECT_EQ(*exitCode, 0);
}

} // namespace
