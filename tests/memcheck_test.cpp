// valgrind memcheck of the program as the user runs it: started on an X server of its own,
// shown, closed. No memory error and no leak may be reported; tests/valgrind.supp names
// the few that belong to Mesa, Qt or the X libraries. valgrind cannot run a binary built
// with AddressSanitizer, so scripts/run-tests builds the program a second time without it
// and names it in SCENIK_MEMCHECK_BINARY.
#include "tests/support/DemoPicture.h"
#include "tests/support/PrivateX.h"
#include "tests/support/XWindowTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CloseCase {
    const char* name;
    void (*close)(xtools::Connection* display, unsigned long window);
};

const CloseCase kCloses[] = {
    {"EscapeKey", [](xtools::Connection* d, unsigned long w) { xtools::SendKey(d, w, "Escape"); }},
    {"WindowManagerClose",
     [](xtools::Connection* d, unsigned long w) { xtools::SendDeleteWindow(d, w); }},
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The reports of a valgrind log without the process-id prefixes, for a failure message.
std::string Reports(const std::string& log) {
    std::istringstream lines(log);
    std::string line, reports;
    while (std::getline(lines, line)) {
        const auto text = line.find("== ");
        reports +=
            (line.rfind("==", 0) == 0 && text != std::string::npos ? line.substr(text + 3) : line) +
            "\n";
    }
    return reports.size() > 20000 ? reports.substr(0, 20000) + "..." : reports;
}

unsigned long WaitForWindow(xtools::Connection* display) {
    for (int attempt = 0; attempt < 1800; ++attempt) { // valgrind starts slowly
        for (unsigned long window : xtools::ViewableTopLevels(display))
            if (xtools::Utf8Name(display, window).rfind("Scenik, OpenGL", 0) == 0)
                return window;
        usleep(50000);
    }
    return 0;
}

// The program's first frames are on the screen: the middle of its window shows the front
// face of the unmoved cube, pure blue.
bool ShowsTheCube(xtools::Connection* display, unsigned long window) {
    const xtools::Geometry size = xtools::GeometryOf(display, window);
    const xtools::Rgb centre = xtools::PixelAt(display, window, size.width / 2, size.height / 2);
    const long blue = std::lround(demo_picture::FrontFaceCentreBlue());
    return centre.r <= 2 && centre.g <= 2 && std::abs(centre.b - blue) <= 2;
}

bool WaitForTheCube(xtools::Connection* display, unsigned long window) {
    for (int attempt = 0; attempt < 1800; ++attempt) { // the first frame is slow under valgrind
        if (ShowsTheCube(display, window))
            return true;
        usleep(50000);
    }
    return false;
}

class Memcheck : public ::testing::TestWithParam<CloseCase> {};

TEST_P(Memcheck, StartAndCloseShowNoErrorAndNoLeak) {
    const char* binary = std::getenv("SCENIK_MEMCHECK_BINARY");
    if (!binary || !*binary)
        GTEST_SKIP() << "SCENIK_MEMCHECK_BINARY names no program built without sanitizers "
                        "(scripts/run-tests builds one)";
    ASSERT_TRUE(fs::is_regular_file(binary)) << binary;
    const fs::path suppressions = fs::path(__FILE__).parent_path() / "valgrind.supp";
    ASSERT_TRUE(fs::is_regular_file(suppressions)) << suppressions;
    const fs::path log =
        fs::path(::testing::TempDir()) / (std::string("scenik-memcheck-") + GetParam().name + "-" +
                                          std::to_string(getpid()) + ".log");
    fs::remove(log);

    PrivateXServer server;
    ASSERT_FALSE(server.Name().empty());
    ChildProcess valgrind(
        {"valgrind", "--tool=memcheck", "--leak-check=full",
         "--show-leak-kinds=definite,indirect,possible",
         "--errors-for-leak-kinds=definite,indirect,possible", "--error-exitcode=99",
         // A forked child (libdbus looking for a session bus) would report the whole
         // heap it inherited; the driver's frames are kept named after it is unloaded.
         "--child-silent-after-fork=yes", "--keep-debuginfo=yes", "--num-callers=40",
         "--suppressions=" + suppressions.string(), "--log-file=" + log.string(), binary},
        {{"DISPLAY", server.Name()}, {"LP_NUM_THREADS", "0"}});
    ASSERT_TRUE(valgrind.Started());

    xtools::Connection* display = xtools::Connect(server.Name());
    ASSERT_NE(display, nullptr);
    const unsigned long window = WaitForWindow(display);
    const bool drawn = window != 0 && WaitForTheCube(display, window);
    if (window != 0)
        GetParam().close(display, window);
    xtools::Close(display);
    ASSERT_NE(window, 0u) << "the program's window never showed\n" << Reports(ReadFile(log));
    EXPECT_TRUE(drawn) << "the window never showed the cube";

    int status = 0;
    ASSERT_TRUE(valgrind.Wait(90000, &status)) << "the program did not end after the close";
    const std::string said = ReadFile(log);
    ASSERT_TRUE(WIFEXITED(status)) << Reports(said);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "99: valgrind found errors\n" << Reports(said);
    EXPECT_NE(said.find("ERROR SUMMARY: 0 errors"), std::string::npos) << Reports(said);
    EXPECT_EQ(said.find("definitely lost: "), said.find("definitely lost: 0 bytes"))
        << Reports(said);
    fs::remove(log);
}

INSTANTIATE_TEST_SUITE_P(Valgrind, Memcheck, ::testing::ValuesIn(kCloses),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
