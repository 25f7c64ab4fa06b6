// The real program on an X server of its own, driven with xdotool as a user would: the
// picture is read back with ImageMagick's import and compared before and after.
#include "tests/support/PollUntil.h"
#include "tests/support/PrivateX.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/XWindowTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

namespace {

// The colour at the middle of a picture, on the cube's front face, as 0xRRGGBB.
int CentreColour(const Picture& picture) {
    if (picture.width == 0)
        return -1;
    const std::size_t at =
        (static_cast<std::size_t>(picture.height / 2) * picture.width + picture.width / 2) * 3;
    return picture.rgb[at] << 16 | picture.rgb[at + 1] << 8 | picture.rgb[at + 2];
}

// The blue at the middle of the unturned cube's front face is 150 (the material) times
// 0.5 (ambient) + 0.5 (light 1, square on) + 0.3 (light 4) times its N.L, which lies
// between 0 and 1 as the cube is nearer or farther: 150 to 195 lit, 75 to 120 with light
// 1 off, ranges apart, so that only a frame drawn after the key shows the other one there.
bool CentreBlueIn(int colour, int low, int high) {
    const int blue = colour & 0xFF;
    return colour >= 0 && blue >= low && blue <= high;
}
bool LightsOn(int colour) {
    return CentreBlueIn(colour, 150 - 3, 195 + 3);
}
bool LightOneOff(int colour) {
    return CentreBlueIn(colour, 75 - 3, 120 + 3);
}

// The front face has no red or green. The fog is white, linear from 0 to 100 units away:
// at the cube, some 9 units away, it adds about 9% of white (23) to both. A set-up of the
// view, which a late WM_SIZE brings, switches the lights back on but leaves the fog as it is.
bool Fogged(int colour) {
    const int red = colour >> 16 & 0xFF, green = colour >> 8 & 0xFF, blue = colour & 0xFF;
    return colour >= 0 && red >= 5 && green >= 5 && blue > red + 40;
}
bool Unfogged(int colour) {
    return colour >= 0 && (colour >> 8 & 0xFFFF) == 0 && (colour & 0xFF) >= 50;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("SCENIK_BINARY");
        ASSERT_NE(binary, nullptr) << "SCENIK_BINARY names the program";
        FBinary = binary;
        for (const char* tool : {"Xvfb", "xdotool", "import", "xprop", "openbox", "timeout"})
            ASSERT_EQ(std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()), 0)
                << "these tests need " << tool << " (Debian: xvfb xdotool imagemagick x11-utils "
                << "openbox)";
        FServer = std::make_unique<PrivateXServer>();
        ASSERT_FALSE(FServer->Name().empty()) << "Xvfb did not start";
    }
    void TearDown() override {
        FProgram.reset();
        FWindowManager.reset();
        FServer.reset();
    }

    // Runs a shell command on this test's display; its standard output.
    std::string Run(const std::string& command, int* status = nullptr) {
        const std::string line = "DISPLAY=" + FServer->Name() + " " + command + " 2>/dev/null";
        FILE* pipe = popen(line.c_str(), "r");
        std::string out;
        if (!pipe)
            return out;
        char buffer[65536];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        const int raw = pclose(pipe);
        if (status)
            *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return out;
    }
    void Xdo(const std::string& arguments) { Run("timeout 20 xdotool " + arguments); }
    void Sleep(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

    void StartWindowManager() {
        FWindowManager = std::make_unique<ChildProcess>(
            std::vector<std::string>{"openbox"},
            std::vector<std::pair<std::string, std::string>>{{"DISPLAY", FServer->Name()}});
        for (int i = 0; i < 200; ++i) {
            if (Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos)
                return;
            Sleep(50);
        }
        FAIL() << "openbox did not start";
    }

    // Starts the program and waits until its window shows the cube; the window's id.
    std::string StartProgram() {
        const std::string log = "/tmp/scenik-e2e-" + std::to_string(getpid()) + ".log";
        FProgram = std::make_unique<ChildProcess>(
            std::vector<std::string>{FBinary},
            std::vector<std::pair<std::string, std::string>>{{"DISPLAY", FServer->Name()},
                                                             {"ASAN_OPTIONS", "detect_leaks=0"}},
            -1, log);
        std::string id;
        for (int i = 0; i < 400 && id.empty(); ++i) {
            // This program's own: the window of one ended just before can still be on the
            // screen until the server has seen its connection close.
            std::istringstream found(Run("xdotool search --all --onlyvisible --pid " +
                                         std::to_string(FProgram->Pid()) +
                                         " --name '^Scenik, OpenGL'"));
            found >> id;
            if (id.empty())
                Sleep(50);
        }
        EXPECT_FALSE(id.empty()) << "the program's window never appeared; it said:\n"
                                 << Run("cat " + log);
        unlink(log.c_str());
        FWindow = id;
        for (int i = 0; i < 400 && !id.empty(); ++i) {
            if (Shot().Cube().area > 1000)
                break;
            Sleep(50);
        }
        EXPECT_GT(Shot().Cube().area, 1000) << "the window never showed the cube";
        return id;
    }

    Picture Shot() { return FromPpm(Run("import -window " + FWindow + " -depth 8 ppm:-")); }

    // Waits until two pictures `gapMs` apart are the same; the last one. For the end of a
    // turn that goes on by itself: holding still is what the user sees of its end.
    Picture Settled(int gapMs, int timeoutMs, bool* settled) {
        Picture last = Shot();
        for (int waited = 0; waited < timeoutMs; waited += gapMs) {
            Sleep(gapMs);
            Picture next = Shot();
            const bool same = next.width > 0 && Difference(last, next) == 0;
            last = std::move(next);
            if (same) {
                *settled = true;
                return last;
            }
        }
        *settled = false;
        return last;
    }

    // The program has handled all input sent before this, and drawn for it: M switches the
    // fog on and, pressed again, off, and the middle of the window shows each in turn.
    bool Handled() {
        Xdo("key m");
        if (!PollUntil([&] { return Fogged(CentreColour(Shot())); }, 20000, 50)) {
            ADD_FAILURE() << "no fog after M: centre " << std::hex << CentreColour(Shot());
            return false;
        }
        Xdo("key m");
        if (!PollUntil([&] { return Unfogged(CentreColour(Shot())); }, 20000, 50)) {
            ADD_FAILURE() << "the fog stayed after M: centre " << std::hex << CentreColour(Shot());
            return false;
        }
        return true;
    }

    struct Geometry {
        int width = 0, height = 0;
    };
    Geometry WindowSize() {
        Geometry g;
        std::istringstream out(Run("xdotool getwindowgeometry --shell " + FWindow));
        std::string line;
        while (std::getline(out, line)) {
            if (line.rfind("WIDTH=", 0) == 0)
                g.width = std::atoi(line.c_str() + 6);
            if (line.rfind("HEIGHT=", 0) == 0)
                g.height = std::atoi(line.c_str() + 7);
        }
        return g;
    }

    // A drag with `button` from the window's centre through `steps` (relative moves). Each
    // step waits for its own frame, so that the program handles every move by itself.
    void Drag(int button, const std::vector<std::pair<int, int>>& steps) {
        Picture last = Shot();
        int x = last.width / 2, y = last.height / 2;
        Xdo("mousemove --sync --window " + FWindow + " " + std::to_string(x) + " " +
            std::to_string(y));
        Xdo("mousedown " + std::to_string(button));
        for (const auto& [dx, dy] : steps) {
            x += dx;
            y += dy;
            Xdo("mousemove --window " + FWindow + " " + std::to_string(x) + " " +
                std::to_string(y));
            const bool drawn = PollUntil(
                [&] {
                    Picture now = Shot();
                    const bool changed = now.width > 0 && Difference(last, now) > 0;
                    if (changed)
                        last = std::move(now);
                    return changed;
                },
                20000, 10);
            if (!drawn) {
                ADD_FAILURE() << "the move to " << x << "," << y << " drew nothing";
                break;
            }
        }
        Xdo("mouseup " + std::to_string(button));
    }

    std::string FBinary;
    std::unique_ptr<PrivateXServer> FServer;
    std::unique_ptr<ChildProcess> FWindowManager;
    std::unique_ptr<ChildProcess> FProgram;
    std::string FWindow;
};

TEST_F(EndToEnd, ALeftDragTurnsTheCube) {
    ASSERT_FALSE(StartProgram().empty());
    const Picture before = Shot();
    // Ten steps of 10 pixels and a last one of 1: 20 degrees and a little inertia.
    std::vector<std::pair<int, int>> steps(10, {10, 0});
    steps.push_back({1, 0});
    Drag(1, steps);
    bool settled = false;
    const Picture after = Settled(300, 20000, &settled);
    ASSERT_TRUE(settled);
    EXPECT_GT(Difference(before, after), kDifferent);
    const Picture::Shape a = before.Cube(), b = after.Cube();
    // Turned about the vertical axis: a side face shows, the cube stays in its place.
    EXPECT_GT(b.right - b.left, a.right - a.left + 10);
    EXPECT_NEAR(b.cy, a.cy, 10);
}

TEST_F(EndToEnd, AFlickKeepsTurningThenStops) {
    ASSERT_FALSE(StartProgram().empty());
    const Picture before = Shot();
    Drag(1, std::vector<std::pair<int, int>>(5, {8, 0}));
    const Picture released = Shot();
    Picture later = Shot();
    for (int waited = 0; Difference(released, later) <= kDifferent && waited < 2000;
         waited += 100) {
        Sleep(100);
        later = Shot();
    }
    EXPECT_GT(Difference(released, later), kDifferent) << "no turning after the release";
    bool settled = false;
    const Picture still = Settled(500, 40000, &settled);
    EXPECT_TRUE(settled) << "the turn never stopped";
    EXPECT_GT(Difference(later, still), kDifferent);
    EXPECT_GT(Difference(before, still), kDifferent);
}

TEST_F(EndToEnd, ARightDragMovesTheCube) {
    ASSERT_FALSE(StartProgram().empty());
    const Picture::Shape before = Shot().Cube();
    Drag(3, std::vector<std::pair<int, int>>(3, {15, -15}));
    bool settled = false;
    const Picture::Shape after = Settled(300, 10000, &settled).Cube();
    ASSERT_TRUE(settled);
    // A pan of 0.6 units right and up: the cube's image moves right and up, about as far
    // as its half width shrunk to 0.6 of itself.
    const double halfWidth = (before.right - before.left) / 2.0;
    EXPECT_NEAR(after.cx - before.cx, 0.6 * halfWidth, 0.25 * halfWidth);
    EXPECT_NEAR(after.cy - before.cy, -0.6 * halfWidth, 0.25 * halfWidth);
}

TEST_F(EndToEnd, TheWheelChangesTheCubesSize) {
    ASSERT_FALSE(StartProgram().empty());
    const Picture p = Shot();
    Xdo("mousemove --window " + FWindow + " " + std::to_string(p.width / 2) + " " +
        std::to_string(p.height / 2));
    const int start = p.Cube().area;
    struct Step {
        const char* name;
        int button, clicks;
        double lowest, highest; // bounds of the area over the area at start
    };
    const Step steps[] = {
        {"three notches away", 4, 3, 0.3, 0.8},
        {"six notches back", 5, 6, 1.2, 3.0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        for (int click = 0; click < s.clicks; ++click) {
            Xdo("click " + std::to_string(s.button));
            Sleep(50); // a hand's pace between the notches
        }
        ASSERT_TRUE(Handled()) << "the keys sent after the notches did not show";
        const int area = Shot().Cube().area;
        EXPECT_GT(area, start * s.lowest);
        EXPECT_LT(area, start * s.highest);
    }
}

TEST_F(EndToEnd, EnterMaximisesAndRestoresUnderAWindowManager) {
    StartWindowManager();
    ASSERT_FALSE(StartProgram().empty());
    Xdo("windowactivate --sync " + FWindow);
    // Into the corner, so that the restored window lies on a small screen as a whole and
    // its picture can be compared with its size.
    Xdo("windowmove --sync " + FWindow + " 0 0");
    const Geometry restored = WindowSize();
    ASSERT_GT(restored.width, 0);
    const Geometry screen = [&] {
        Geometry g;
        std::istringstream(Run("xdotool getdisplaygeometry")) >> g.width >> g.height;
        return g;
    }();
    struct Press {
        const char* name;
        bool maximised;
    };
    for (const Press& p : {Press{"first Enter", true}, Press{"second Enter", false}}) {
        SCOPED_TRACE(p.name);
        Xdo("key Return");
        Geometry now;
        for (int i = 0; i < 200; ++i) {
            now = WindowSize();
            const bool big = now.width > screen.width - 20 && now.height > screen.height - 60;
            if (big == p.maximised &&
                (big || (now.width == restored.width && now.height == restored.height)))
                break;
            Sleep(50);
        }
        if (p.maximised) {
            EXPECT_GT(now.width, screen.width - 20);
            EXPECT_GT(now.height, screen.height - 60);
        } else {
            EXPECT_EQ(now.width, restored.width);
            EXPECT_EQ(now.height, restored.height);
        }
        // The picture follows: the cube sits in the middle of the window's new size.
        ASSERT_TRUE(Handled()) << "the keys sent after the Enter did not show";
        const Picture shown = Shot();
        EXPECT_EQ(shown.width, now.width);
        EXPECT_NEAR(shown.Cube().cx, now.width / 2.0, 20);
    }
}

void AskWindowManager(const std::string& display, const std::string& window, bool maximised) {
    xtools::Connection* connection = xtools::Connect(display);
    ASSERT_NE(connection, nullptr);
    xtools::AskWindowManagerToMaximise(connection, std::stoul(window), maximised);
    xtools::Close(connection);
}

// The program follows a maximise or restore done by the window manager, so the next
// Enter goes the other way.
TEST_F(EndToEnd, EnterGoesBackAfterTheWindowManagerMaximisesOrRestores) {
    struct Case {
        const char* name;
        bool enterFirst; // Enter before the window manager's change
        bool byManager;  // the window manager's change: maximise or restore
        bool afterEnter; // maximised after the Enter that follows
    };
    const Case cases[] = {
        {"maximised by the manager, Enter restores", false, true, false},
        {"maximised by Enter, restored by the manager, Enter maximises", true, false, true},
    };
    StartWindowManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(StartProgram().empty());
        Xdo("windowactivate --sync " + FWindow);
        const Geometry restored = WindowSize();
        Geometry screen;
        std::istringstream(Run("xdotool getdisplaygeometry")) >> screen.width >> screen.height;
        const auto waitFor = [&](bool maximised) {
            for (int i = 0; i < 200; ++i) {
                const Geometry now = WindowSize();
                if (maximised ? now.width > screen.width - 20 && now.height > screen.height - 60
                              : now.width == restored.width && now.height == restored.height)
                    return true;
                Sleep(50);
            }
            return false;
        };
        if (c.enterFirst) {
            Xdo("key Return");
            ASSERT_TRUE(waitFor(true));
        }
        AskWindowManager(FServer->Name(), FWindow, c.byManager);
        ASSERT_TRUE(waitFor(c.byManager)) << "the window manager did not do it";
        ASSERT_TRUE(PollUntil(
            [&] {
                const bool maximised =
                    Run("xprop -id " + FWindow + " _NET_WM_STATE")
                        .find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos;
                return maximised == c.byManager;
            },
            20000, 50))
            << "the window manager did not say so";
        Xdo("windowactivate --sync " + FWindow);
        // The program has taken in the change once keys sent after it show.
        ASSERT_TRUE(Handled()) << "the keys sent after the change did not show";
        Xdo("key Return");
        EXPECT_TRUE(waitFor(c.afterEnter));
        FProgram.reset();
    }
}

// The client area's place on the screen and its size, as the X server has them.
struct ClientArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClientArea&) const = default;
};

// A move by the title bar or a resize by the frame's corner, dragged with the mouse through
// the window manager, ends in the view's set-up: the lights that key 1 switched off come
// back on, in a new frame, and the cube sits in the middle of the client area.
TEST_F(EndToEnd, AMoveOrResizeThroughTheWindowManagerSetsTheViewUpAgain) {
    struct Case {
        const char* name;
        bool resize;
    };
    StartWindowManager();
    for (const Case& c :
         {Case{"move by the title bar", false}, Case{"resize by the corner", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(StartProgram().empty());
        Xdo("windowactivate --sync " + FWindow);
        const auto client = [&] {
            ClientArea area;
            std::istringstream info(Run("xwininfo -id " + FWindow));
            for (std::string line; std::getline(info, line);) {
                const auto value = [&](const char* label, int& field) {
                    if (line.find(label) != std::string::npos)
                        field = std::atoi(line.c_str() + line.find(':') + 1);
                };
                value("Absolute upper-left X:", area.x);
                value("Absolute upper-left Y:", area.y);
                value("Width:", area.width);
                value("Height:", area.height);
            }
            return area;
        };
        const auto waitFor = [&](const std::function<bool()>& done) {
            for (int i = 0; i < 400; ++i) {
                if (done())
                    return true;
                Sleep(50);
            }
            return done();
        };
        // Waits until the window's place holds still a while; that place.
        const auto stillPlace = [&](ClientArea& place) {
            place = client();
            int stillFor = 0;
            return waitFor([&] {
                const ClientArea now = client();
                stillFor = now == place ? stillFor + 1 : 0;
                place = now;
                return stillFor >= 10;
            });
        };
        // On a small screen the designed place runs off the edge, where the drag below does
        // not fit: the window goes into the corner first.
        Geometry screen;
        std::istringstream(Run("xdotool getdisplaygeometry")) >> screen.width >> screen.height;
        ClientArea placed = client();
        if (placed.x + placed.width + 60 > screen.width ||
            placed.y + placed.height + 60 > screen.height) {
            Xdo("windowmove --sync " + FWindow + " 0 0");
            ASSERT_TRUE(stillPlace(placed));
        }
        ASSERT_TRUE(waitFor([&] { return LightsOn(CentreColour(Shot())); }))
            << "the cube's middle is not lit: centre " << std::hex << CentreColour(Shot());
        const int lit = CentreColour(Shot());
        Xdo("key 1");
        int dark = -1;
        ASSERT_TRUE(waitFor([&] { return LightOneOff(dark = CentreColour(Shot())); }))
            << "light 1 stayed on: centre " << std::hex << dark;
        ASSERT_LT(dark & 0xFF, (lit & 0xFF) - 10) << "the cube is no darker";

        // The window manager has placed the window once its place holds still a while.
        ClientArea before;
        ASSERT_TRUE(stillPlace(before));
        // The title bar is above the client area; the frame's corner grip below its right end.
        const int grabX = c.resize ? before.x + before.width - 2 : before.x + 100;
        const int grabY = c.resize ? before.y + before.height + 3 : before.y - 10;
        Xdo("mousemove " + std::to_string(grabX) + " " + std::to_string(grabY));
        Xdo("mousedown 1");
        for (int step = 1; step <= 5; ++step)
            Xdo("mousemove " + std::to_string(grabX + 10 * step) + " " +
                std::to_string(grabY + 8 * step));
        Xdo("mouseup 1");
        // The place of the window read before the drag can lag behind the window manager's
        // own; a move is told by the place changing and the size not.
        const auto done = [&] {
            const ClientArea now = client();
            return c.resize ? now.width == before.width + 50 && now.height == before.height + 40
                            : now.width == before.width && now.height == before.height &&
                                  (now.x != before.x || now.y != before.y);
        };
        EXPECT_TRUE(waitFor(done))
            << "the window manager did not do it: from " << before.x << "," << before.y << " "
            << before.width << "x" << before.height << " to " << client().x << "," << client().y
            << " " << client().width << "x" << client().height;
        EXPECT_TRUE(waitFor([&] { return CentreColour(Shot()) == lit; }))
            << "the lights did not come back on: centre " << std::hex << CentreColour(Shot());
        const Picture shown = Shot();
        EXPECT_EQ(shown.width, client().width);
        EXPECT_NEAR(shown.Cube().cx, shown.width / 2.0, 3);
        EXPECT_NEAR(shown.Cube().cy, shown.height / 2.0, 3);
        FProgram.reset();
    }
}

TEST_F(EndToEnd, EscEndsTheProgramWithExitCodeZero) {
    ASSERT_FALSE(StartProgram().empty());
    Xdo("mousemove --sync --window " + FWindow + " 100 100");
    Xdo("key Escape");
    int status = -1;
    ASSERT_TRUE(FProgram->Wait(30000, &status)) << "the program is still running";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
