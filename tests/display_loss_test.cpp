// The X server goes away under the running program (its Xvfb is terminated or killed):
// the program ends by itself, says why on standard error, and exits with code 0, whether
// it was idle, animating or showing the about box, under GLX or EGL, on a local display or
// on one reached over TCP (as ssh -X forwarding gives).
#include "tests/support/PrivateX.h"
#include "tests/support/XWindowTools.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

enum class Activity { Idle, Animating, AboutBox };
// Over TCP the kernel tells a client of the server's end by POLLRDHUP alone, no POLLHUP.
enum class Transport { Local, Tcp };

struct LossCase {
    const char* name;
    int signal;
    Activity activity;
    const char* integration; // QT_XCB_GL_INTEGRATION
    Transport transport = Transport::Local;
};

const LossCase kCases[] = {
    {"IdleTerminated", SIGTERM, Activity::Idle, "xcb_glx"},
    {"IdleKilled", SIGKILL, Activity::Idle, "xcb_glx"},
    {"AnimatingKilled", SIGKILL, Activity::Animating, "xcb_glx"},
    {"AnimatingTerminated", SIGTERM, Activity::Animating, "xcb_glx"},
    {"AboutBoxKilled", SIGKILL, Activity::AboutBox, "xcb_glx"},
    {"EglIdleKilled", SIGKILL, Activity::Idle, "xcb_egl"},
    {"EglAnimatingTerminated", SIGTERM, Activity::Animating, "xcb_egl"},
    {"TcpIdleKilled", SIGKILL, Activity::Idle, "xcb_glx", Transport::Tcp},
    {"TcpAnimatingKilled", SIGKILL, Activity::Animating, "xcb_glx", Transport::Tcp},
    {"TcpEglAnimatingKilled", SIGKILL, Activity::Animating, "xcb_egl", Transport::Tcp},
};

void PrintTo(const LossCase& c, std::ostream* out) {
    *out << c.name;
}

void Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The first viewable top-level window whose title starts with `prefix`, waiting for it.
unsigned long WaitForWindow(xtools::Connection* display, const std::string& prefix) {
    for (int attempt = 0; attempt < 600; ++attempt) {
        for (unsigned long window : xtools::ViewableTopLevels(display))
            if (xtools::Utf8Name(display, window).rfind(prefix, 0) == 0)
                return window;
        Sleep(50);
    }
    return 0;
}

// A row of pixels across the cube's right edge, where a turning cube changes colour.
std::string EdgeRow(xtools::Connection* display, unsigned long window) {
    const xtools::Geometry size = xtools::GeometryOf(display, window);
    std::string row;
    for (int x = size.width / 2; x < size.width * 3 / 4; x += 4) {
        const xtools::Rgb pixel = xtools::PixelAt(display, window, x, size.height / 2);
        row += std::to_string(pixel.r) + "," + std::to_string(pixel.g) + "," +
               std::to_string(pixel.b) + " ";
    }
    return row;
}

bool Animates(xtools::Connection* display, unsigned long window) {
    const std::string first = EdgeRow(display, window);
    for (int attempt = 0; attempt < 100; ++attempt) {
        Sleep(50);
        if (EdgeRow(display, window) != first)
            return true;
    }
    return false;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Whether the process ignores `signal`, from the kernel's own account of it.
bool Ignores(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigIgn:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// The program's display: an Xvfb of the test's own on its local socket, or one that also
// listens on TCP, named by its address.
class LossServer {
public:
    explicit LossServer(Transport transport) {
        if (transport == Transport::Local) {
            FLocal = std::make_unique<PrivateXServer>();
            FName = FLocal->Name();
            return;
        }
        for (int attempt = 0; attempt < 20 && FName.empty(); ++attempt) {
            const int number = RandomDisplayNumber();
            FTcp = std::make_unique<ChildProcess>(
                std::vector<std::string>{"Xvfb", DisplayName(number), "-screen", "0",
                                         DefaultScreen(), "-listen", "tcp", "-noreset"});
            if (FTcp->Started() && AwaitXServer(number, FTcp->Pid()))
                FName = "127.0.0.1" + DisplayName(number);
            else
                FTcp.reset();
        }
    }

    // The DISPLAY value: ":N", or "127.0.0.1:N" over TCP; empty when no server started.
    const std::string& Name() const { return FName; }
    pid_t Pid() const { return FLocal ? FLocal->Pid() : FTcp ? FTcp->Pid() : -1; }

private:
    std::unique_ptr<PrivateXServer> FLocal;
    std::unique_ptr<ChildProcess> FTcp;
    std::string FName;
};

class DisplayLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(DisplayLoss, ProgramEndsWithItsOwnMessageAndCodeZero) {
    const LossCase& c = GetParam();
    const char* binary = std::getenv("SCENIK_BINARY");
    ASSERT_TRUE(binary && *binary) << "SCENIK_BINARY names the program";
    LossServer server(c.transport);
    ASSERT_FALSE(server.Name().empty()) << "no Xvfb of the test's own";

    const std::string errors = ::testing::TempDir() + "scenik-display-loss-" + c.name + "-" +
                               std::to_string(getpid()) + ".txt";
    std::remove(errors.c_str());
    // The shell sends the program's standard error to a file, then becomes the program.
    ChildProcess program({"sh", "-c", "exec \"$0\" 2>\"$1\"", binary, errors},
                         {{"DISPLAY", server.Name()},
                          {"ASAN_OPTIONS", "detect_leaks=0"},
                          {"QT_XCB_GL_INTEGRATION", c.integration}});
    ASSERT_TRUE(program.Started());

    xtools::Connection* display = xtools::Connect(server.Name());
    ASSERT_NE(display, nullptr);
    const unsigned long window = WaitForWindow(display, "Scenik, OpenGL");
    if (window == 0) {
        xtools::Close(display);
        FAIL() << "the program's window never showed: " << ReadFile(errors);
    }
    bool ready = true;
    switch (c.activity) {
    case Activity::Idle:
        break;
    case Activity::Animating:
        xtools::SendKey(display, window, "q");
        ready = Animates(display, window);
        break;
    case Activity::AboutBox:
        xtools::SendKey(display, window, "F1");
        ready = WaitForWindow(display, "TScenik") != 0;
        break;
    }
    // This test's own connection must be gone before the server is.
    xtools::Close(display);
    ASSERT_TRUE(ready) << "the program did not get going: " << ReadFile(errors);
    // A write to the gone server fails instead of ending the program by SIGPIPE.
    EXPECT_TRUE(Ignores(program.Pid(), SIGPIPE));

    ASSERT_EQ(kill(server.Pid(), c.signal), 0);
    int status = 0;
    ASSERT_TRUE(program.Wait(10000, &status)) << "the program hangs without its display";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string said = ReadFile(errors);
    EXPECT_NE(said.find("scenik: Połączenie z ekranem " + server.Name() +
                        " zostało przerwane; program kończy pracę."),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("X11 connection broke"), std::string::npos) << said;
    std::remove(errors.c_str());
}

INSTANTIATE_TEST_SUITE_P(Xvfb, DisplayLoss, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
