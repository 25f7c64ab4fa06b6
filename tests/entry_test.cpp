// The program as a process: started on an X server of the test's own, its window's
// title, place, size and picture as the server has them, its exit code after a close,
// the error box when the form cannot be created, and the run without a display. The
// exception handlers of the entry are also driven in-process, where the box text shows.
#include "scenik/GlText.h"
#include "tests/support/CapturedProcess.h"
#include "tests/support/DemoPicture.h"
#include "tests/support/PollUntil.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XWindowTools.h"

#include <GL/gl.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

// Long enough for a sanitized start on a busy machine; only a guard against hanging.
constexpr int kTimeoutMs = 30000;
const std::string kCaptionPrefix = "Scenik, OpenGL ";

std::string Binary() {
    const char* path = std::getenv("SCENIK_BINARY");
    return path ? path : "";
}

bool IsMainWindow(xtools::Connection* x, unsigned long window) {
    return xtools::Utf8Name(x, window).rfind(kCaptionPrefix, 0) == 0;
}

// Polls the server until `pick` chooses one of the mapped top-level windows; 0 when the
// child ends or the time runs out first. `each` sees every poll's windows.
unsigned long
WaitForWindow(PrivateXServer& x, CapturedProcess& child,
              const std::function<bool(unsigned long)>& pick,
              const std::function<void(const std::vector<unsigned long>&)>& each = nullptr) {
    unsigned long picked = 0;
    PollUntil(
        [&] {
            if (!child.Running())
                return true;
            const auto windows = xtools::ViewableTopLevels(x.Connection());
            if (each)
                each(windows);
            for (unsigned long window : windows)
                if (pick(window)) {
                    picked = window;
                    return true;
                }
            return false;
        },
        kTimeoutMs);
    return picked;
}

std::vector<std::string> ChildEnvironment(const PrivateXServer& x, const std::string& faults) {
    return CapturedProcess::Environment({{"DISPLAY", x.Name()},
                                         {"ASAN_OPTIONS", "detect_leaks=0"},
                                         {"SCENIK_HOST_FAULTS", faults}});
}

class Entry : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_FALSE(Binary().empty()) << "SCENIK_BINARY is not set";
    }
    // The driver's version text, from a context of this process on the same Mesa.
    std::string DriverVersion() {
        auto& probe = MakeForm<ScenikProbe>();
        const std::string version = Utf8(GlText(glGetString(GL_VERSION)));
        DestroyForm(probe);
        return version;
    }
};

// Two ways the user closes the window: Esc in the window, and the close request a
// window manager sends from the title bar.
struct CloseCase {
    const char* name;
    void (*close)(xtools::Connection*, unsigned long);
    std::vector<std::string> args; // the program ignores its command line
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<CloseCase> kCloses = {
    {"Escape", [](xtools::Connection* x, unsigned long w) { xtools::SendKey(x, w, "Escape"); }, {}},
    {"CloseRequest", xtools::SendDeleteWindow, {"-platform", "offscreen", "--geometry=10x10"}},
};

class EntryRun : public Entry, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(EntryRun, OpensTheLitCubeWindowAndExitsWithZeroWhenClosed) {
    const std::string version = DriverVersion();
    ASSERT_FALSE(version.empty());
    PrivateXServer x;
    ASSERT_TRUE(x.Ready()) << "could not start a private Xvfb";
    CapturedProcess child(Binary(), GetParam().args, ChildEnvironment(x, ""));
    ASSERT_TRUE(child.Started()) << child.Error();

    const unsigned long window =
        WaitForWindow(x, child, [&](unsigned long w) { return IsMainWindow(x.Connection(), w); });
    ASSERT_NE(window, 0u) << "no main window; " << child.Ending() << "\n" << child.Stderr();
    EXPECT_EQ(xtools::Utf8Name(x.Connection(), window), kCaptionPrefix + version);
    // Without a window manager the client area is the designed outer size.
    const xtools::Geometry geometry = xtools::GeometryOf(x.Connection(), window);
    EXPECT_EQ(geometry.x, 193);
    EXPECT_EQ(geometry.y, 169);
    EXPECT_EQ(geometry.width, 870);
    EXPECT_EQ(geometry.height, 500);

    // The picture on the screen once the first paint has arrived.
    xtools::Rgb centre;
    PollUntil(
        [&] {
            centre = xtools::PixelAt(x.Connection(), window, 435, 250);
            return centre.b > 0;
        },
        kTimeoutMs);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.g, 0);
    EXPECT_NEAR(centre.b, demo_picture::FrontFaceCentreBlue(), 1.0);
    const xtools::Rgb corner = xtools::PixelAt(x.Connection(), window, 2, 2);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(corner.b, 0);

    GetParam().close(x.Connection(), window);
    const auto exitCode = child.WaitForExit(kTimeoutMs);
    ASSERT_TRUE(exitCode.has_value()) << child.Ending() << "\n" << child.Stderr();
    EXPECT_EQ(*exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(EachClose, EntryRun, ::testing::ValuesIn(kCloses),
                         [](const auto& info) { return std::string(info.param.name); });

// The window carries the program's icon at the sizes desktops ask for, drawn from its
// artwork (desktop/scenik.svg, 128 units square): each spot is read at its place scaled
// to the icon's size.
struct IconSpot {
    const char* name;
    int x, y;     // in the artwork's units
    unsigned rgb; // 0xRRGGBB, when opaque
    int tolerance;
    bool opaque;
};

const IconSpot kIconSpots[] = {
    {"outside the rounded corner", 1, 1, 0, 0, false},
    {"the dark ground", 64, 12, 0x0B0B12, 3, true},
    {"the cube's left face", 47, 76, 0x203196, 6, true},
    {"the yellow light", 24, 24, 0xF0D870, 60, true},
};

TEST_F(Entry, TheWindowCarriesTheProgramsIcon) {
    PrivateXServer x;
    ASSERT_TRUE(x.Ready()) << "could not start a private Xvfb";
    CapturedProcess child(Binary(), {}, ChildEnvironment(x, ""));
    ASSERT_TRUE(child.Started()) << child.Error();
    const unsigned long window =
        WaitForWindow(x, child, [&](unsigned long w) { return IsMainWindow(x.Connection(), w); });
    ASSERT_NE(window, 0u) << "no main window; " << child.Ending() << "\n" << child.Stderr();

    const std::vector<xtools::Icon> icons = xtools::Icons(x.Connection(), window);
    std::vector<int> sizes;
    for (const xtools::Icon& icon : icons) {
        SCOPED_TRACE(std::to_string(icon.width) + "x" + std::to_string(icon.height));
        sizes.push_back(icon.width);
        ASSERT_EQ(icon.width, icon.height);
        for (const IconSpot& spot : kIconSpots) {
            SCOPED_TRACE(spot.name);
            const unsigned pixel =
                icon.argb[static_cast<std::size_t>(spot.y * icon.height / 128) * icon.width +
                          spot.x * icon.width / 128];
            EXPECT_EQ(pixel >> 24, spot.opaque ? 255u : 0u);
            if (!spot.opaque)
                continue;
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF),
                            static_cast<int>((spot.rgb >> shift) & 0xFF), spot.tolerance)
                    << "channel at bit " << shift;
        }
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128}));

    xtools::SendKey(x.Connection(), window, "Escape");
    EXPECT_EQ(child.WaitForExit(kTimeoutMs), std::optional<int>(0));
}

// A form that cannot be created: the error box appears instead of the main window,
// and dismissing it ends the program with exit code 0.
struct FailingFormCase {
    const char* name;
    const char* fault;
};

void PrintTo(const FailingFormCase& c, std::ostream* out) {
    *out << c.name;
}

class EntryFailingForm : public Entry, public ::testing::WithParamInterface<FailingFormCase> {};

TEST_P(EntryFailingForm, ShowsTheErrorBoxAndNeverTheMainWindow) {
    PrivateXServer x;
    ASSERT_TRUE(x.Ready()) << "could not start a private Xvfb";
    CapturedProcess child(Binary(), {}, ChildEnvironment(x, GetParam().fault));
    ASSERT_TRUE(child.Started()) << child.Error();

    bool mainWindowSeen = false;
    const auto watch = [&](const std::vector<unsigned long>& windows) {
        for (unsigned long w : windows)
            mainWindowSeen = mainWindowSeen || IsMainWindow(x.Connection(), w);
    };
    const unsigned long box = WaitForWindow(
        x, child, [](unsigned long) { return true; }, watch);
    ASSERT_NE(box, 0u) << "no box appeared; " << child.Ending() << "\n" << child.Stderr();
    const xtools::Geometry geometry = xtools::GeometryOf(x.Connection(), box);
    EXPECT_FALSE(geometry.width == 870 && geometry.height == 500) << "the main window's size";
    EXPECT_EQ(xtools::ViewableTopLevels(x.Connection()).size(), 1u) << "the box alone";

    xtools::SendKey(x.Connection(), box, "Return");
    // Until the process ends, no main window shows up.
    WaitForWindow(
        x, child, [](unsigned long) { return false; }, watch);
    EXPECT_FALSE(mainWindowSeen);
    const auto exitCode = child.WaitForExit(kTimeoutMs);
    ASSERT_TRUE(exitCode.has_value()) << child.Ending() << "\n" << child.Stderr();
    EXPECT_EQ(*exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(EachException, EntryFailingForm,
                         ::testing::Values(FailingFormCase{"HostException", "form-exception"},
                                           FailingFormCase{"ForeignException",
                                                           "foreign-exception"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a display there is no window to open: one clear line, exit code 0. A variable
// set to the empty string is told apart from one that is not set.
struct NoDisplayCase {
    const char* name;
    std::optional<std::string> display; // DISPLAY; nullopt: unset
    std::optional<std::string> wayland; // WAYLAND_DISPLAY; nullopt: unset
    std::vector<std::string> mentioned;
    std::vector<std::string> notMentioned;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) {
    *out << c.name;
}

// A display number no server listens on.
std::string UnusedDisplay() {
    for (int n = 917;; ++n) {
        struct stat info {};
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (stat(socket.c_str(), &info) != 0)
            return ":" + std::to_string(n);
    }
}

class EntryNoDisplay : public Entry, public ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(EntryNoDisplay, OneLineOnStandardErrorAndExitZero) {
    const NoDisplayCase& c = GetParam();
    std::set<std::string> setEmpty;
    for (const auto& [name, value] :
         {std::pair{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", c.wayland}})
        if (value && value->empty())
            setEmpty.insert(name);
    CapturedProcess child(Binary(), {"--display", ":0"},
                          CapturedProcess::Environment({{"DISPLAY", c.display.value_or("")},
                                                        {"WAYLAND_DISPLAY", c.wayland.value_or("")},
                                                        {"ASAN_OPTIONS", "detect_leaks=0"},
                                                        {"SCENIK_HOST_FAULTS", ""}},
                                                       setEmpty));
    ASSERT_TRUE(child.Started()) << child.Error();
    const auto exitCode = child.WaitForExit(kTimeoutMs);
    ASSERT_TRUE(exitCode.has_value()) << child.Ending() << "\n" << child.Stderr();
    EXPECT_EQ(*exitCode, 0);

    const std::string& err = child.Stderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), '\n') << err;
    for (const std::string& text : c.mentioned)
        EXPECT_NE(err.find(text), std::string::npos) << "\"" << text << "\" missing: " << err;
    for (const std::string& text : c.notMentioned)
        EXPECT_EQ(err.find(text), std::string::npos) << "\"" << text << "\" told: " << err;
}

const std::string kDisplayUnset = "zmienna DISPLAY nie jest ustawiona";
const std::string kDisplayEmpty = "zmienna DISPLAY jest pusta";
const std::string kWaylandEmpty = "zmienna WAYLAND_DISPLAY jest pusta";

// A Wayland session without its X server: the program says that it needs Xwayland. An
// empty WAYLAND_DISPLAY names no Wayland session: no Xwayland to ask for.
INSTANTIATE_TEST_SUITE_P(
    EachWay, EntryNoDisplay,
    ::testing::Values(
        NoDisplayCase{"Unset",
                      std::nullopt,
                      std::nullopt,
                      {kDisplayUnset},
                      {"Xwayland", kDisplayEmpty, kWaylandEmpty}},
        NoDisplayCase{"Unreachable", UnusedDisplay(), std::nullopt, {UnusedDisplay()}, {}},
        NoDisplayCase{"WaylandWithoutXwayland",
                      std::nullopt,
                      "wayland-0",
                      {"Xwayland", kDisplayUnset},
                      {kDisplayEmpty}},
        NoDisplayCase{
            "WaylandAndUnreachableX", UnusedDisplay(), "wayland-0", {UnusedDisplay()}, {}},
        NoDisplayCase{"DisplayEmpty",
                      "",
                      std::nullopt,
                      {kDisplayEmpty},
                      {"Xwayland", kDisplayUnset, kWaylandEmpty}},
        NoDisplayCase{"WaylandEmpty",
                      std::nullopt,
                      "",
                      {kDisplayUnset, kWaylandEmpty},
                      {"Xwayland", kDisplayEmpty}},
        NoDisplayCase{
            "BothEmpty", "", "", {kDisplayEmpty, kWaylandEmpty}, {"Xwayland", kDisplayUnset}},
        NoDisplayCase{"DisplayEmptyInWayland",
                      "",
                      "wayland-0",
                      {"Xwayland", kDisplayEmpty},
                      {kDisplayUnset, kWaylandEmpty}}),
    [](const auto& info) { return std::string(info.param.name); });

// The entry's two handlers, in this process: the box and its text as the user sees them.
struct HandlerCase {
    const char* name;
    HostTesting::Fault fault;
    std::string text;
};

void PrintTo(const HandlerCase& c, std::ostream* out) {
    *out << c.name;
}

class EntryHandler : public Entry, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(EntryHandler, ShowsTheMessageAndReturnsZeroWithoutRunning) {
    const HandlerCase& c = GetParam();
    HostTesting::SetFault(c.fault, true);
    ModalBoxLog boxes;
    Form1 = nullptr;
    const int componentsBefore = Application->ComponentCount();
    char commandLine[] = "";
    const int result = WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);

    EXPECT_EQ(result, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, c.text);
    EXPECT_TRUE(boxes.Boxes()[0].Critical) << "an error box";
    // No form came to be, so there was nothing to show or run.
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), componentsBefore);
    EXPECT_FALSE(Application->Running());
}

INSTANTIATE_TEST_SUITE_P(
    EachException, EntryHandler,
    ::testing::Values(HandlerCase{"HostException", HostTesting::Fault::FormException,
                                  Utf8(HostTesting::FormExceptionMessage)},
                      HandlerCase{"ForeignException", HostTesting::Fault::ForeignException, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
