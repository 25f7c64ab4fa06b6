#include "WestonDesktop.h"

#include "tests/support/PollUntil.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

constexpr int kStartTimeoutMs = 30000;
// Room on the Xvfb right of and below weston's window, for the pointer to leave it.
constexpr int kOutsideMargin = 40;

// A plain wallpaper of a known colour, and nothing that moves: no panel, no animations,
// no screen lock or idle fade.
const char* const kConfig = R"([core]
idle-time=0

[shell]
background-color=0xff20a040
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
)";

} // namespace

WestonDesktop::WestonDesktop() {
    if (!Start() && FError.empty())
        FError = "weston did not start";
    if (!FError.empty())
        FError += "\nweston's log:\n" + Log();
}

WestonDesktop::~WestonDesktop() {
    xtools::Close(FXwayland);
    FWeston.reset(); // takes Xwayland with it
    xtools::Close(FOuterConnection);
    FOuter.reset();
    if (!FRuntime.empty())
        std::filesystem::remove_all(FRuntime);
}

std::string WestonDesktop::Log() const {
    std::ifstream file(FRuntime + "/weston.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool WestonDesktop::Start() {
    FOuter = std::make_unique<PrivateXServer>(std::to_string(kWidth + 2 * kOutsideMargin) + "x" +
                                              std::to_string(kHeight + 2 * kOutsideMargin) + "x24");
    if (FOuter->Name().empty())
        return FError = "Xvfb did not start", false;
    FOuterConnection = xtools::Connect(FOuter->Name());
    char runtime[] = "/tmp/scenik-weston.XXXXXX";
    if (!FOuterConnection || !mkdtemp(runtime))
        return false;
    FRuntime = runtime; // mkdtemp made it 0700, as the runtime directory must be
    std::ofstream(FRuntime + "/weston.ini") << kConfig;

    const std::string socket = "scenik-" + std::to_string(getpid());
    FWeston = std::make_unique<ChildProcess>(
        std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland",
                                 "--socket=" + socket, "--config=" + FRuntime + "/weston.ini",
                                 "--width=" + std::to_string(kWidth),
                                 "--height=" + std::to_string(kHeight),
                                 "--log=" + FRuntime + "/weston.log"},
        std::vector<std::pair<std::string, std::string>>{{"DISPLAY", FOuter->Name()},
                                                         {"XDG_RUNTIME_DIR", FRuntime}});
    if (!FWeston->Started())
        return false;

    // Weston takes the lowest free X display for Xwayland and says which in its log.
    const std::regex listening("xserver listening on display (:[0-9]+)");
    const bool announced = PollUntil(
        [&] {
            std::smatch found;
            const std::string log = Log();
            if (std::regex_search(log, found, listening))
                FDisplay = found[1];
            return !FDisplay.empty() || FWeston->Wait(0);
        },
        kStartTimeoutMs);
    if (!announced || FDisplay.empty())
        return FError = "weston opened no X display", false;
    // Xwayland itself starts when its first client connects.
    FXwayland = xtools::Connect(FDisplay);
    if (!FXwayland)
        return FError = "Xwayland on " + FDisplay + " took no connection", false;

    const bool shown = PollUntil(
        [&] {
            for (unsigned long window : xtools::ViewableTopLevels(FOuterConnection)) {
                const xtools::Geometry geometry = xtools::GeometryOf(FOuterConnection, window);
                if (geometry.width == kWidth && geometry.height == kHeight)
                    FOutput = window;
            }
            if (!FOutput)
                return false;
            const std::vector<xtools::Rgb> corner = Shot(kWidth / 2, kHeight / 2, 1, 1);
            return !corner.empty() && corner.front() == kWallpaper;
        },
        kStartTimeoutMs);
    if (!shown)
        return FError = "weston never showed its wallpaper", false;
    // Its keyboard input, wherever the pointer is.
    xtools::Focus(FOuterConnection, FOutput);
    // The Xvfb starts with its pointer in the middle, where weston has not seen it come.
    MovePointer(kWidth + kOutsideMargin, kHeight + kOutsideMargin);
    ParkPointer();
    return true;
}

std::vector<xtools::Rgb> WestonDesktop::Shot(int x, int y, int width, int height) const {
    return xtools::Capture(FOuterConnection, FOutput, x, y, width, height);
}

void WestonDesktop::MovePointer(int x, int y) const {
    const xtools::Geometry output = xtools::GeometryOf(FOuterConnection, FOutput);
    xtools::FakeMotion(FOuterConnection, output.x + x, output.y + y);
}

void WestonDesktop::ParkPointer() const {
    // The last position inside stays where weston draws the pointer: the far corner.
    MovePointer(kWidth - 1, kHeight - 1);
    MovePointer(kWidth + kOutsideMargin, kHeight + kOutsideMargin);
}

void WestonDesktop::Button(int button, bool down) const {
    xtools::FakeButton(FOuterConnection, button, down);
}

void WestonDesktop::Key(const char* keysym) const {
    xtools::FakeKey(FOuterConnection, keysym, true);
    xtools::FakeKey(FOuterConnection, keysym, false);
}

void WestonDesktop::SaveShot(const std::string& path) const {
    const std::vector<xtools::Rgb> pixels = Shot(0, 0, kWidth, kHeight);
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    for (const xtools::Rgb& pixel : pixels)
        file << static_cast<char>(pixel.r) << static_cast<char>(pixel.g)
             << static_cast<char>(pixel.b);
}
