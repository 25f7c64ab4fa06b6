// Installing like a desktop program: `cmake --install` puts the program, a desktop entry
// that desktop-file-validate accepts and an icon of its own into the prefix, and the entry
// names what was installed, down to the window class the running program's window has.
// Installing for developers: the headers, libraries, CMake package and scenik.pc, and the
// program in examples/ built on them alone, with CMake and with pkg-config, showing its
// own scene and answering the wheel and F1 through its own options and hooks.
#include "tests/support/Builds.h"
#include "tests/support/PlainBuildTest.h"
#include "tests/support/PollUntil.h"
#include "tests/support/PrivateX.h"
#include "tests/support/Shell.h"
#include "tests/support/XWindowTools.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using shell::Output;
using shell::Quoted;
using shell::ReadFile;

// The keys of the [Desktop Entry] group, without localised variants.
std::map<std::string, std::string> DesktopEntry(const fs::path& path) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(ReadFile(path));
    std::string line;
    bool inEntry = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (inEntry && equals != std::string::npos && line.find('[') > equals)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

class Install : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("SCENIK_BINARY");
        ASSERT_TRUE(binary && *binary) << "SCENIK_BINARY names the program";
        FBinary = binary;
        FBuild = builds::BuildFolderOf(FBinary);
        ASSERT_FALSE(FBuild.empty()) << "no build folder above " << FBinary;
        std::string pattern = ::testing::TempDir() + "scenik-prefix-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FPrefix = pattern;
        const Output installed =
            shell::Run("cmake --install " + Quoted(FBuild) + " --prefix " + Quoted(FPrefix));
        ASSERT_EQ(installed.status, 0) << installed.text;
    }
    void TearDown() override {
        if (!FPrefix.empty())
            fs::remove_all(FPrefix);
    }

    fs::path FBinary, FBuild, FPrefix;
};

TEST_F(Install, PutsTheProgramItsEntryAndItsIconIntoThePrefix) {
    struct Case {
        const char* path;
        bool executable;
    };
    const Case cases[] = {{"bin/scenik", true},
                          {"share/applications/scenik.desktop", false},
                          {"share/icons/hicolor/scalable/apps/scenik.svg", false},
                          {"share/man/man1/scenik.1.gz", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const fs::path file = FPrefix / c.path;
        ASSERT_TRUE(fs::is_regular_file(file));
        EXPECT_GT(fs::file_size(file), 0u);
        const bool runnable =
            (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
        EXPECT_EQ(runnable, c.executable);
    }
    EXPECT_EQ(ReadFile(FPrefix / "bin/scenik"), ReadFile(FBinary)) << "the program as built";
}

TEST_F(Install, DesktopEntryIsValidAndNamesWhatWasInstalled) {
    const fs::path entry = FPrefix / "share/applications/scenik.desktop";
    const Output validated = shell::Run("desktop-file-validate " + Quoted(entry));
    EXPECT_EQ(validated.status, 0) << validated.text;
    EXPECT_EQ(validated.text, "") << "no warnings either";

    const auto keys = DesktopEntry(entry);
    EXPECT_EQ(keys.count("Type") ? keys.at("Type") : "", "Application");
    EXPECT_EQ(keys.count("Name") ? keys.at("Name") : "", "Scenik");
    EXPECT_EQ(keys.count("Terminal") ? keys.at("Terminal") : "", "false");
    const std::string exec = keys.count("Exec") ? keys.at("Exec") : "";
    const std::string program = exec.substr(0, exec.find(' '));
    EXPECT_TRUE(fs::is_regular_file(FPrefix / "bin" / program)) << "Exec=" << exec;
    const std::string icon = keys.count("Icon") ? keys.at("Icon") : "";
    EXPECT_TRUE(
        fs::is_regular_file(FPrefix / "share/icons/hicolor/scalable/apps" / (icon + ".svg")))
        << "Icon=" << icon;
}

// A desktop matches a window to its entry by the window's class.
TEST_F(Install, EntryMatchesTheWindowOfTheInstalledProgram) {
    const auto keys = DesktopEntry(FPrefix / "share/applications/scenik.desktop");
    ASSERT_TRUE(keys.count("StartupWMClass"));
    PrivateXServer server;
    ASSERT_FALSE(server.Name().empty());
    ChildProcess program({(FPrefix / "bin/scenik").string()},
                         {{"DISPLAY", server.Name()}, {"ASAN_OPTIONS", "detect_leaks=0"}});
    std::string classes;
    PollUntil(
        [&] {
            const Output found =
                shell::Run("DISPLAY=" + server.Name() +
                           " xdotool search --onlyvisible --name '^Scenik, OpenGL'");
            if (found.status == 0 && !found.text.empty()) {
                const Output property =
                    shell::Run("DISPLAY=" + server.Name() + " xprop -id " +
                               found.text.substr(0, found.text.find('\n')) + " WM_CLASS");
                std::smatch match;
                if (std::regex_search(property.text, match,
                                      std::regex("= \"([^\"]*)\", \"([^\"]*)\"")))
                    classes = match[2];
            }
            return !classes.empty();
        },
        20000, 50);
    EXPECT_EQ(classes, keys.at("StartupWMClass"));
}

// The icon is a square SVG drawing that scales to any size.
TEST_F(Install, IconIsASquareSvgDrawing) {
    const std::string svg = ReadFile(FPrefix / "share/icons/hicolor/scalable/apps/scenik.svg");
    std::smatch root;
    ASSERT_TRUE(std::regex_search(svg, root, std::regex("<svg\\s[^>]*>"))) << "no <svg> element";
    const std::string element = root.str();
    EXPECT_NE(element.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    std::smatch box;
    ASSERT_TRUE(std::regex_search(element, box, std::regex("viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"")))
        << element;
    EXPECT_EQ(box[1], box[2]) << "a square icon";
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

// The development package is installed from a build without sanitizers, as a developer
// would build it (tests/support/Builds.h).
class Development : public PlainBuildTest {
protected:
    Development() : PlainBuildTest("scenik-development") {}
    void SetUp() override {
        PlainBuildTest::SetUp();
        if (SetUpStopped())
            return;
        const fs::path installed = FWork / "installed";
        const Output install =
            shell::Run("cmake --install " + Quoted(FBuild) + " --prefix " + Quoted(installed));
        ASSERT_EQ(install.status, 0) << install.text;
        // Everything below uses the tree from another place than it was installed to: no
        // installed file may hold the prefix it was installed with.
        FPrefix = FWork / "moved";
        fs::rename(installed, FPrefix);
        for (const char* libdir : {"lib", "lib/x86_64-linux-gnu", "lib64"})
            if (fs::exists(FPrefix / libdir / "libscenik.a"))
                FLibDir = FPrefix / libdir;
        ASSERT_FALSE(FLibDir.empty()) << "no libscenik.a under " << FPrefix;
    }

    // The first line pkg-config prints, for the installed scenik.pc alone.
    std::string PkgConfig(const std::string& arguments) {
        const Output said = shell::Run("PKG_CONFIG_PATH=" + Quoted(FLibDir / "pkgconfig") +
                                       " pkg-config " + arguments + " scenik");
        EXPECT_EQ(said.status, 0) << arguments << ": " << said.text;
        return said.text.substr(0, said.text.find('\n'));
    }

    fs::path FPrefix, FLibDir;
};

// Compiles `source` with `flags` (a compiler and its options, without -c and -o).
Output CompileProbe(const std::string& flags, const fs::path& probe, const std::string& source) {
    shell::WriteFile(probe, source);
    return shell::Run(flags + " -fsyntax-only " + Quoted(probe));
}

// A program's compile sees the Scenik headers and GL, and no Qt.
void ExpectCompileWithoutQt(const std::string& flags, const fs::path& work) {
    SCOPED_TRACE(flags);
    EXPECT_EQ(flags.find("qt6"), std::string::npos);
    const Output scenik = CompileProbe(flags, work / "scenik-probe.cpp",
                                       "#include <scenik/Scenik.h>\n#include <GL/glu.h>\n");
    EXPECT_EQ(scenik.status, 0) << scenik.text;
    const Output qt = CompileProbe(flags, work / "qt-probe.cpp", "#include <QtCore/qglobal.h>\n");
    EXPECT_NE(qt.status, 0) << "Qt's headers reach a program's compile";
    EXPECT_NE(qt.text.find("QtCore/qglobal.h"), std::string::npos) << qt.text;
}

struct ExamplePoint {
    const char* what;
    int x, y; // in the 600x600 client area
    bool (*looks)(const xtools::Rgb&);
};

// Where the lights fall on the example's scene at start-up: the red sphere above the
// centre, the sandstone column below it. The demo's cube is blue at both.
const ExamplePoint kExamplePoints[] = {
    {"the sphere", 300, 246,
     [](const xtools::Rgb& c) { return c.r > 100 && c.r > 3 * c.g && c.r > 3 * c.b; }},
    {"the column", 290, 330,
     [](const xtools::Rgb& c) { return c.r > 100 && 10 * c.g > 7 * c.r && c.b < c.g; }},
};

std::string Text(const xtools::Rgb& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// Runs the example on an X server of its own and looks at its window.
void ExpectShowsTheExampleScene(const fs::path& program, const fs::path& work) {
    const std::string caption = "Przykład Scenik: kula na kolumnie";
    PrivateXServer server;
    ASSERT_FALSE(server.Name().empty());
    const fs::path log = work / (program.filename().string() + ".log");
    ChildProcess running({program.string()}, {{"DISPLAY", server.Name()}}, -1, log.string());
    ASSERT_TRUE(running.Started());
    xtools::Connection* display = xtools::Connect(server.Name());
    ASSERT_NE(display, nullptr);
    unsigned long window = 0;
    std::string names;
    PollUntil(
        [&] {
            names.clear();
            for (unsigned long candidate : xtools::ViewableTopLevels(display)) {
                const std::string name = xtools::Utf8Name(display, candidate);
                names += " \"" + name + "\"";
                if (name == caption)
                    window = candidate;
            }
            return window != 0;
        },
        20000, 50);
    if (window == 0) {
        xtools::Close(display);
        FAIL() << "no window captioned \"" << caption << "\"; windows:" << names << "\n"
               << ReadFile(log);
    }
    // The window is mapped before its first frame is presented: look until the scene shows.
    std::vector<xtools::Rgb> seen(std::size(kExamplePoints));
    PollUntil(
        [&] {
            bool shows = true;
            for (std::size_t i = 0; i < seen.size(); ++i) {
                const ExamplePoint& point = kExamplePoints[i];
                seen[i] = xtools::PixelAt(display, window, point.x, point.y);
                shows = shows && point.looks(seen[i]);
            }
            return shows;
        },
        10000, 50);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_TRUE(kExamplePoints[i].looks(seen[i]))
            << kExamplePoints[i].what << " at " << kExamplePoints[i].x << ", "
            << kExamplePoints[i].y << " shows " << Text(seen[i]);

    // The view in the installed library reads the options the example set and calls the
    // example's hooks: with FShowInfo on, a notch of the wheel towards the user writes the
    // camera into the caption; F1 opens the about box of its ShowAbout, captioned "Kolumna".
    const Output wheel = shell::Run("DISPLAY=" + server.Name() + " xdotool mousemove --window " +
                                    std::to_string(window) + " 300 300 click 5");
    EXPECT_EQ(wheel.status, 0) << wheel.text;
    const std::string zoomed = "Kamera: R=9, Phi=0, Theta=0, X=0, Y=0";
    std::string now;
    PollUntil(
        [&] {
            now = xtools::Utf8Name(display, window);
            return now == zoomed;
        },
        10000, 50);
    EXPECT_EQ(now, zoomed);
    xtools::SendKey(display, window, "F1");
    const bool about = PollUntil(
        [&] {
            for (unsigned long candidate : xtools::ViewableTopLevels(display))
                if (xtools::Utf8Name(display, candidate) == "Kolumna")
                    return true;
            return false;
        },
        10000, 50);
    EXPECT_TRUE(about) << "no about box captioned \"Kolumna\"";
    xtools::Close(display);
}

TEST_F(Development, InstallsTheHeadersLibrariesAndPackageFiles) {
    const std::string lib = fs::relative(FLibDir, FPrefix).string() + "/";
    const std::set<std::string> expected = {
        "include/scenik/Scenik.h",
        "include/scenik/host/Classes.h",
        "include/scenik/host/Dialogs.h",
        "include/scenik/host/FormResource.h",
        "include/scenik/host/Forms.h",
        "include/scenik/host/Graphics.h",
        "include/scenik/host/Namespace.h",
        "include/scenik/host/SysUtils.h",
        "include/scenik/host/Timers.h",
        "include/scenik/host/Wgl.h",
        "include/scenik/host/Win32Subset.h",
        "include/scenik/host/Windows.h",
        lib + "libscenik.a",
        lib + "libscenik_host.a",
        lib + "libscenik_main.a",
        lib + "cmake/Scenik/ScenikConfig.cmake",
        lib + "cmake/Scenik/ScenikConfigVersion.cmake",
        lib + "cmake/Scenik/ScenikTargets.cmake",
        lib + "pkgconfig/scenik.pc",
        "share/doc/libscenik-dev/copyright",
    };
    std::set<std::string> headers;
    for (const auto& entry : fs::recursive_directory_iterator(FPrefix / "include"))
        if (entry.is_regular_file())
            headers.insert(fs::relative(entry.path(), FPrefix).string());
    for (const std::string& path : expected) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(fs::is_regular_file(FPrefix / path));
        headers.erase(path);
    }
    for (const std::string& extra : headers)
        ADD_FAILURE() << extra << " is installed: neither a form nor its program includes it";

    const std::string licence = ReadFile(builds::kSourceDir / "LICENSE");
    EXPECT_NE(licence.find("MIT License"), std::string::npos);
    for (const char* copyright :
         {"share/doc/scenik/copyright", "share/doc/libscenik-dev/copyright"})
        EXPECT_EQ(ReadFile(FPrefix / copyright), licence) << copyright;

    // Each header stands on its own on the installed include path.
    for (const std::string& path : expected) {
        if (!path.starts_with("include/"))
            continue;
        const Output compiled =
            CompileProbe("c++ -std=c++20 -I" + Quoted(FPrefix / "include"),
                         FWork / "header-probe.cpp", "#include <" + path.substr(8) + ">\n");
        EXPECT_EQ(compiled.status, 0) << path << "\n" << compiled.text;
    }
}

TEST_F(Development, ExampleBuiltWithCMakeShowsItsScene) {
    const fs::path build = FWork / "kolumna-cmake";
    const Output configured = shell::Run(
        "cmake -S " + Quoted(builds::kSourceDir / "examples") + " -B " + Quoted(build) +
        " -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_PREFIX_PATH=" + Quoted(FPrefix));
    ASSERT_EQ(configured.status, 0) << configured.text;
    std::smatch found;
    const std::string cache = ReadFile(build / "CMakeCache.txt");
    ASSERT_TRUE(std::regex_search(cache, found, std::regex("Scenik_DIR:PATH=(.*)")));
    EXPECT_EQ(found[1].str().rfind(FPrefix.string() + "/", 0), 0u)
        << "the package found is " << found[1] << ", not the one in " << FPrefix;
    const Output built = shell::Run("cmake --build " + Quoted(build));
    ASSERT_EQ(built.status, 0) << built.text;
    EXPECT_EQ(built.text.find("warning:"), std::string::npos) << built.text;

    // The options the example's sources were compiled with, from compile_commands.json.
    const std::string commands = ReadFile(build / "compile_commands.json");
    std::smatch command;
    ASSERT_TRUE(std::regex_search(commands, command,
                                  std::regex("\"command\": \"([^\"]*) -o \\S+ -c \\S+\"")))
        << commands;
    ExpectCompileWithoutQt(command[1], FWork);
    ExpectShowsTheExampleScene(build / "kolumna", FWork);
}

// The second example: two views side by side, each its own window, context and camera.
TEST_F(Development, TwoViewsExampleShowsTheSceneFromTwoCameras) {
    const fs::path build = FWork / "two-views";
    const Output configured =
        shell::Run("cmake -S " + Quoted(builds::kSourceDir / "examples/two-views") + " -B " +
                   Quoted(build) + " -G Ninja -DCMAKE_PREFIX_PATH=" + Quoted(FPrefix));
    ASSERT_EQ(configured.status, 0) << configured.text;
    const Output built = shell::Run("cmake --build " + Quoted(build));
    ASSERT_EQ(built.status, 0) << built.text;
    EXPECT_EQ(built.text.find("warning:"), std::string::npos) << built.text;

    PrivateXServer server;
    ASSERT_FALSE(server.Name().empty());
    ChildProcess running({(build / "dwa-widoki").string()}, {{"DISPLAY", server.Name()}});
    xtools::Connection* display = xtools::Connect(server.Name());
    ASSERT_NE(display, nullptr);
    const std::vector<std::string> captions = {"Dwa widoki: z przodu", "Dwa widoki: z g\u00f3ry"};
    // Each view's picture: all three columns in it, and not the other view's picture.
    auto colours = [](const std::vector<xtools::Rgb>& pixels) {
        int red = 0, green = 0, blue = 0;
        for (const xtools::Rgb& p : pixels) {
            red += p.r > p.g + 60 && p.r > p.b + 60;
            green += p.g > p.r + 60 && p.g > p.b + 60;
            blue += p.b > p.r + 60 && p.b > p.g + 60;
        }
        return std::min({red, green, blue});
    };
    std::vector<std::vector<xtools::Rgb>> pictures(captions.size());
    const bool shown = PollUntil(
        [&] {
            bool all = true;
            for (std::size_t i = 0; i < captions.size(); ++i) {
                pictures[i].clear();
                for (unsigned long window : xtools::ViewableTopLevels(display))
                    if (xtools::Utf8Name(display, window) == captions[i]) {
                        const auto g = xtools::GeometryOf(display, window);
                        pictures[i] = xtools::Capture(display, window, 0, 0, g.width, g.height);
                        EXPECT_NE(shell::Run("DISPLAY=" + server.Name() + " xprop -id " +
                                             std::to_string(window) + " WM_CLASS")
                                      .text.find("\"dwa-widoki\", \"dwa-widoki\""),
                                  std::string::npos)
                            << "the program's name is its executable's";
                    }
                all = all && colours(pictures[i]) > 200;
            }
            return all;
        },
        20000, 50);
    xtools::Close(display);
    ASSERT_TRUE(shown) << "both views never showed the three columns";
    int different = 0;
    const std::size_t common = std::min(pictures[0].size(), pictures[1].size());
    for (std::size_t i = 0; i < common; ++i)
        different += !(pictures[0][i] == pictures[1][i]);
    EXPECT_GT(different, 10000) << "the two cameras show the same picture";
}

TEST_F(Development, ExampleBuiltWithPkgConfigShowsItsScene) {
    EXPECT_EQ(PkgConfig("--modversion"), "1.1");
    const std::string compiler = "c++ -std=c++20 " + PkgConfig("--cflags");
    ExpectCompileWithoutQt(compiler, FWork);

    const fs::path program = FWork / "kolumna-pkg-config";
    std::string sources;
    for (const char* source : {"Kolumna.cpp", "KolumnaForm.cpp", "WinMain.cpp"}) {
        sources += ' ';
        sources += Quoted(builds::kSourceDir / "examples" / source);
    }
    const Output built =
        shell::Run(compiler + " -o " + Quoted(program) + sources + " " + PkgConfig("--libs"));
    ASSERT_EQ(built.status, 0) << built.text;
    ExpectShowsTheExampleScene(program, FWork);
}

// Writes the program of the README's "A view of your own" into `source`; false when the
// README has none.
bool WriteReadmesView(const fs::path& source) {
    const std::string readme = ReadFile(builds::kSourceDir / "README.md");
    const auto section = readme.find("## A view of your own");
    if (section == std::string::npos)
        return false;
    const auto begin = readme.find("```cpp\n", section);
    const auto end = readme.find("```\n", begin + 7);
    if (begin == std::string::npos || end == std::string::npos)
        return false;
    shell::WriteFile(source, readme.substr(begin + 7, end - begin - 7));
    return true;
}

// The view of the README's "A view of your own" builds as the README says, with a plain
// `pkg-config --cflags --libs`: the archives' own dependencies come with --libs.
TEST_F(Development, ReadmesViewOfYourOwnBuilds) {
    ASSERT_TRUE(WriteReadmesView(FWork / "kula.cpp")) << "no C++ block in the section";
    const Output built =
        shell::Run("c++ -std=c++20 -Wall -Wextra -Werror " + Quoted(FWork / "kula.cpp") + " -o " +
                   Quoted(FWork / "kula") + " " + PkgConfig("--cflags --libs"));
    EXPECT_EQ(built.status, 0) << built.text;
}

// A CMake project that sets no language level builds on the package, with compilers whose
// own default is older than the headers' C++20: the package's targets require it.
TEST_F(Development, ViewBuildsWithCMakeWithoutALanguageLevel) {
    const fs::path project = FWork / "no-language-level";
    fs::create_directories(project);
    ASSERT_TRUE(WriteReadmesView(project / "kula.cpp"));
    shell::WriteFile(project / "CMakeLists.txt",
                     "cmake_minimum_required(VERSION 3.25)\n"
                     "project(kula LANGUAGES CXX)\n"
                     "find_package(Scenik 1.1 CONFIG REQUIRED)\n"
                     "add_executable(kula kula.cpp)\n"
                     "target_link_libraries(kula PRIVATE Scenik::Scenik Scenik::Main)\n");
    for (const char* compiler : {"g++", "clang++"}) {
        SCOPED_TRACE(compiler);
        // The case means something only where the compiler's default is older than C++20.
        const Output older = CompileProbe(compiler, FWork / "level-probe.cpp",
                                          "static_assert(__cplusplus < 202002L);\n");
        EXPECT_EQ(older.status, 0) << compiler << " defaults to C++20 or later: " << older.text;
        const fs::path build = FWork / (std::string("no-language-level-") + compiler);
        const Output configured =
            shell::Run("cmake -S " + Quoted(project) + " -B " + Quoted(build) +
                       " -G Ninja -DCMAKE_CXX_COMPILER=" + compiler +
                       " -DCMAKE_PREFIX_PATH=" + Quoted(FPrefix));
        ASSERT_EQ(configured.status, 0) << configured.text;
        const Output built = shell::Run("cmake --build " + Quoted(build));
        EXPECT_EQ(built.status, 0) << built.text;
        EXPECT_TRUE(fs::is_regular_file(build / "kula"));
    }
}

// The version file takes a request of the same major version that is not newer.
TEST_F(Development, PackageVersionIsCompatibleWithinItsMajorVersion) {
    const std::pair<const char*, bool> requests[] = {
        {"1", true},    {"1.0", true},  {"1.1", true},  {"1.1.0", true},
        {"1.2", false}, {"2.0", false}, {"0.9", false},
    };
    std::string project = "cmake_minimum_required(VERSION 3.25)\nproject(probe LANGUAGES CXX)\n"
                          "foreach(request";
    for (const auto& [request, compatible] : requests)
        project += std::string(" ") + request;
    project += ")\n"
               "    find_package(Scenik ${request} CONFIG QUIET)\n"
               "    message(STATUS \"Scenik ${request}: ${Scenik_FOUND} ${Scenik_VERSION}\")\n"
               "    unset(Scenik_DIR CACHE)\n"
               "    unset(Scenik_VERSION)\n"
               "endforeach()\n";
    fs::create_directories(FWork / "version-probe");
    shell::WriteFile(FWork / "version-probe/CMakeLists.txt", project);
    const Output configured = shell::Run("cmake -S " + Quoted(FWork / "version-probe") + " -B " +
                                         Quoted(FWork / "version-probe/build") +
                                         " -DCMAKE_PREFIX_PATH=" + Quoted(FPrefix));
    ASSERT_EQ(configured.status, 0) << configured.text;
    for (const auto& [request, compatible] : requests) {
        const std::string said =
            std::string("-- Scenik ") + request + ": " + (compatible ? "1 1.1\n" : "0 \n");
        EXPECT_NE(configured.text.find(said), std::string::npos)
            << "find_package(Scenik " << request << ") should " << (compatible ? "" : "not ")
            << "find 1.1\n"
            << configured.text;
    }
}

} // namespace
