// The program under a tiling window manager (i3), which sizes a window to its tile as it
// maps it and refuses any other size: the first picture fills the tile with the cube in its
// middle, and when a second window opened beside it halves the tile, the picture follows.
#include "tests/support/PrivateX.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/Shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Tiling : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("SCENIK_BINARY");
        ASSERT_TRUE(binary && *binary) << "SCENIK_BINARY names the program";
        FBinary = binary;
        for (const char* tool : {"i3", "xdotool", "import", "xmessage", "xprop"})
            ASSERT_EQ(std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()), 0)
                << "this test needs " << tool << " (Debian: i3 xdotool imagemagick x11-utils)";
        FServer = std::make_unique<PrivateXServer>("1024x768x24");
        ASSERT_FALSE(FServer->Name().empty()) << "Xvfb did not start";
        std::string pattern = ::testing::TempDir() + "scenik-i3-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FFolder = pattern;
        // No bar, no wizard: the whole screen is one tile.
        shell::WriteFile(FFolder / "config", "# i3 config file (v4)\nfont pango:monospace 8\n");
        FWindowManager = std::make_unique<ChildProcess>(
            std::vector<std::string>{"i3", "-c", (FFolder / "config").string()},
            std::vector<std::pair<std::string, std::string>>{{"DISPLAY", FServer->Name()}});
        const bool started = PollUntil(
            [&] {
                return Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                       std::string::npos;
            },
            10000, 50);
        ASSERT_TRUE(started) << "i3 did not start";
    }
    void TearDown() override {
        FOther.reset();
        FProgram.reset();
        FWindowManager.reset();
        FServer.reset();
        if (!FFolder.empty())
            fs::remove_all(FFolder);
    }

    // A command on this test's display; its standard output, bytes as they come.
    std::string Run(const std::string& command) {
        std::string out;
        FILE* pipe =
            popen(("DISPLAY=" + FServer->Name() + " " + command + " 2>/dev/null").c_str(), "r");
        if (!pipe)
            return out;
        char buffer[65536];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
        return out;
    }

    Picture Shot() { return FromPpm(Run("import -window " + FWindow + " -depth 8 ppm:-")); }

    // Waits until the window's picture has the cube in its middle at `width`; the picture.
    Picture CentredAt(int width, int timeoutMs) {
        Picture picture;
        PollUntil(
            [&] {
                picture = Shot();
                return picture.width == width && Centred(picture);
            },
            timeoutMs, 100);
        return picture;
    }

    static bool Centred(const Picture& picture) {
        const Picture::Shape cube = picture.Cube();
        return cube.area > 1000 && std::abs(cube.cx - picture.width / 2.0) < 6 &&
               std::abs(cube.cy - picture.height / 2.0) < 6;
    }

    int WindowWidth() {
        std::istringstream out(Run("xdotool getwindowgeometry --shell " + FWindow));
        std::string line;
        while (std::getline(out, line))
            if (line.rfind("WIDTH=", 0) == 0)
                return std::atoi(line.c_str() + 6);
        return 0;
    }

    std::string FBinary;
    fs::path FFolder;
    std::unique_ptr<PrivateXServer> FServer;
    std::unique_ptr<ChildProcess> FWindowManager, FProgram, FOther;
    std::string FWindow;
};

TEST_F(Tiling, TheFirstPictureFillsTheTileAndFollowsItWhenItShrinks) {
    FProgram = std::make_unique<ChildProcess>(
        std::vector<std::string>{FBinary},
        std::vector<std::pair<std::string, std::string>>{{"DISPLAY", FServer->Name()},
                                                         {"ASAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_TRUE(PollUntil(
        [&] {
            std::istringstream found(Run("xdotool search --onlyvisible --name '^Scenik, OpenGL'"));
            found >> FWindow;
            return !FWindow.empty();
        },
        20000, 50))
        << "the program's window never appeared";
    // Its first picture is its only one: nothing else (no key, no drag) redraws it.
    ASSERT_TRUE(PollUntil([&] { return Shot().Cube().area > 1000; }, 20000, 100))
        << "the window never showed the cube: window " << FWindow << ", picture " << Shot().width
        << "x" << Shot().height;
    const int tile = WindowWidth();
    EXPECT_GT(tile, 900) << "i3 gives the only window the whole screen";
    // A loaded machine may still show a frame of the moment before; the program redraws on
    // its own only for a new size, so a picture that never fills the tile stays so.
    const Picture first = CentredAt(tile, 10000);
    EXPECT_EQ(first.width, tile);
    const Picture::Shape cube = first.Cube();
    EXPECT_TRUE(Centred(first)) << "cube centred at " << cube.cx << "," << cube.cy << " in "
                                << first.width << "x" << first.height;

    FOther = std::make_unique<ChildProcess>(
        std::vector<std::string>{"xmessage", "beside"},
        std::vector<std::pair<std::string, std::string>>{{"DISPLAY", FServer->Name()}});
    ASSERT_TRUE(PollUntil([&] { return WindowWidth() < tile * 2 / 3; }, 10000, 50))
        << "the second window did not shrink the tile";
    const int half = WindowWidth();
    const Picture shrunk = CentredAt(half, 10000);
    EXPECT_EQ(shrunk.width, half);
    EXPECT_TRUE(Centred(shrunk)) << "the picture did not follow the tile: cube at "
                                 << shrunk.Cube().cx << "," << shrunk.Cube().cy << " in "
                                 << shrunk.width << "x" << shrunk.height;
}

} // namespace
