// Installing like a desktop program: `cmake --install` puts the program, a desktop entry
// that desktop-file-validate accepts and an icon of its own into the prefix, and the entry
// names what was installed, down to the window class the running program's window has.
#include "tests/support/PrivateX.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Output {
    int status = -1;
    std::string text; // standard output and standard error
};

Output RunShell(const std::string& command) {
    Output output;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output.text += buffer;
        output.status = pclose(pipe);
    }
    return output;
}

std::string Quoted(const fs::path& path) {
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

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
        // The build folder is the nearest one up from the program with a CMake cache.
        for (fs::path folder = FBinary.parent_path(); !folder.empty() && folder != "/";
             folder = folder.parent_path()) {
            if (fs::exists(folder / "CMakeCache.txt")) {
                FBuild = folder;
                break;
            }
        }
        ASSERT_FALSE(FBuild.empty()) << "no build folder above " << FBinary;
        std::string pattern = ::testing::TempDir() + "scenik-prefix-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FPrefix = pattern;
        const Output installed =
            RunShell("cmake --install " + Quoted(FBuild) + " --prefix " + Quoted(FPrefix));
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
                          {"share/icons/hicolor/scalable/apps/scenik.svg", false}};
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
    const Output validated = RunShell("desktop-file-validate " + Quoted(entry));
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
    for (int attempt = 0; attempt < 400 && classes.empty(); ++attempt) {
        const Output found = RunShell("DISPLAY=" + server.Name() +
                                      " xdotool search --onlyvisible --name '^Scenik, OpenGL'");
        if (found.status == 0 && !found.text.empty()) {
            const Output property =
                RunShell("DISPLAY=" + server.Name() + " xprop -id " +
                         found.text.substr(0, found.text.find('\n')) + " WM_CLASS");
            std::smatch match;
            if (std::regex_search(property.text, match, std::regex("= \"([^\"]*)\", \"([^\"]*)\"")))
                classes = match[2];
        }
        if (classes.empty())
            usleep(50000);
    }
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

} // namespace
