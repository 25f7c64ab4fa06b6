// The installed headers beside ordinary Linux headers that define some of the same names:
// Xlib's Screen, Xmd's BOOL, GLib's and curses' TRUE and FALSE. Each row compiles one file
// with the system header before or after <scenik/Scenik.h>, from the headers that
// `cmake --install` of the tests' own build puts into a prefix, and uses the names of both
// sides in it.
#include "tests/support/Builds.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using shell::Quoted;

struct HeaderRow {
    const char* name;
    const char* system; // the system header
    bool systemFirst;
    // The host's names stay out of the global namespace (SCENIK_NO_GLOBAL_HOST_NAMES).
    bool ownNamespaceOnly;
    const char* flags; // what the system header needs to compile
    const char* use;   // a function body using both sides' names
};

void PrintTo(const HeaderRow& row, std::ostream* out) {
    *out << row.name;
}

// The view's and the host's names as a file that keeps them in their namespaces uses them.
constexpr const char* kQualifiedView =
    "struct View : scenik::TScenik { using TScenik::TScenik; void DrawScene() override {} };"
    "(void)sizeof(View); int width = scenik::host::Screen->Width(); (void)width;"
    "scenik::host::BOOL yes = TRUE; (void)yes;";
// The same, with the names in the global namespace, as the forms are written.
constexpr const char* kGlobalView =
    "struct View : TScenik { using TScenik::TScenik; void DrawScene() override {} };"
    "(void)sizeof(View); AnsiString text = FloatToStr(1.5); (void)text;";

const HeaderRow kRows[] = {
    {"Xlib before", "X11/Xlib.h", true, true, "",
     "Display* display = nullptr; ::Screen* screen = nullptr; (void)display; (void)screen;"},
    {"Xlib after", "X11/Xlib.h", false, true, "",
     "Display* display = nullptr; ::Screen* screen = nullptr; (void)display; (void)screen;"},
    {"Xlib before, names global", "X11/Xlib.h", true, false, "",
     "Display* display = nullptr; ::Screen* screen = nullptr; (void)display; (void)screen;"},
    {"GLX before", "GL/glx.h", true, true, "", "GLXContext context = nullptr; (void)context;"},
    {"GLX after", "GL/glx.h", false, true, "", "GLXContext context = nullptr; (void)context;"},
    {"Xutil before", "X11/Xutil.h", true, true, "", "XSizeHints hints{}; (void)hints;"},
    {"Xutil after", "X11/Xutil.h", false, true, "", "XSizeHints hints{}; (void)hints;"},
    {"Xmd before", "X11/Xmd.h", true, false, "", "::BOOL small = 1; (void)small;"},
    {"Xmd after", "X11/Xmd.h", false, false, "", "::BOOL small = 1; (void)small;"},
    {"GLib before", "glib.h", true, false, "$(pkg-config --cflags glib-2.0)",
     "gboolean yes = TRUE; BOOL no = FALSE; (void)yes; (void)no;"},
    {"GLib after", "glib.h", false, false, "$(pkg-config --cflags glib-2.0)",
     "gboolean yes = TRUE; BOOL no = FALSE; (void)yes; (void)no;"},
    {"curses before", "curses.h", true, false, "",
     "WINDOW* window = nullptr; bool yes = TRUE; (void)window; (void)yes;"},
    {"curses after", "curses.h", false, false, "",
     "WINDOW* window = nullptr; bool yes = TRUE; (void)window; (void)yes;"},
};

class HeadersBeside : public ::testing::TestWithParam<HeaderRow> {
protected:
    void SetUp() override {
        const char* binary = std::getenv("SCENIK_BINARY");
        ASSERT_TRUE(binary && *binary) << "SCENIK_BINARY names the program";
        const fs::path build = builds::BuildFolderOf(binary);
        ASSERT_FALSE(build.empty()) << "no build folder above " << binary;
        FWork = fs::temp_directory_path() / ("scenik-headers-" + std::to_string(getpid()));
        // The installed set itself, laid out as a developer's prefix has it.
        const shell::Output installed =
            shell::Run("cmake --install " + Quoted(build) + " --component Development --prefix " +
                       Quoted(FWork));
        ASSERT_EQ(installed.status, 0) << installed.text;
        ASSERT_TRUE(fs::is_regular_file(FWork / "include/scenik/Scenik.h"));
    }
    void TearDown() override { fs::remove_all(FWork); }

    fs::path FWork;
};

TEST_P(HeadersBeside, CompileWithBothSidesNamesUsable) {
    const HeaderRow& row = GetParam();
    const std::string system = std::string("#include <") + row.system + ">\n";
    const std::string scenik = "#include <scenik/Scenik.h>\n";
    std::string source = row.ownNamespaceOnly ? "#define SCENIK_NO_GLOBAL_HOST_NAMES\n" : "";
    source += row.systemFirst ? system + scenik : scenik + system;
    source += "void Use() {";
    source += row.use;
    source += row.ownNamespaceOnly ? kQualifiedView : kGlobalView;
    source += "}\n";
    shell::WriteFile(FWork / "use.cpp", source);
    const char* compiler = std::getenv("CXX");
    const shell::Output output =
        shell::Run(std::string(compiler && *compiler ? compiler : "c++") +
                   " -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I" +
                   Quoted(FWork / "include") + " " + row.flags + " " + Quoted(FWork / "use.cpp"));
    EXPECT_EQ(output.status, 0) << source << "\n" << output.text;
}

INSTANTIATE_TEST_SUITE_P(Linux, HeadersBeside, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

} // namespace
