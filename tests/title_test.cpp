// The program's name: its message boxes carry it as their title, and the X server knows
// its windows by it (WM_CLASS). By default it is the executable's name; the program can
// set its own through Application.
#include "host/Dialogs.h"
#include "tests/support/PollUntil.h"
#include "tests/support/PrivateX.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/Shell.h"
#include "tests/support/SizedForms.h"
#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

using SmallView = Sized<ScenikProbe, 160, 120>;

// WM_CLASS of a window as xprop shows it: `"instance", "class"`, or "" without one.
std::string ClassOnServer(const std::string& display, unsigned long window) {
    const shell::Output said = shell::Run("DISPLAY=" + display + " xprop -id " +
                                          std::to_string(window) + " WM_CLASS 2>/dev/null");
    std::smatch match;
    if (!std::regex_search(said.text, match, std::regex("= (\"[^\"]*\", \"[^\"]*\")")))
        return "";
    return match[1];
}

std::string SuiteDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
}

class Title : public GuiTest {
protected:
    void TearDown() override {
        Application->SetTitle("");
        GuiTest::TearDown();
    }

    // The titles of a ShowMessage box and of an error box of ShowException.
    std::vector<std::string> BoxTitles() {
        ModalBoxLog boxes;
        ShowMessage("Komunikat");
        const Exception error("B\xB3\xB9"
                              "d");
        Application->ShowException(&error);
        std::vector<std::string> titles;
        for (const auto& box : boxes.Boxes())
            titles.push_back(box.Title);
        return titles;
    }
};

TEST_F(Title, IsTheExecutablesNameByDefault) {
    EXPECT_EQ(Utf8(Application->Title()), "title_test");
    EXPECT_EQ(BoxTitles(), (std::vector<std::string>{"title_test", "title_test"}));
    auto& form = MakeForm<SmallView>();
    ShowAndWait(form);
    EXPECT_EQ(ClassOnServer(SuiteDisplay(), HostTesting::NativeWindowId(form.Handle())),
              "\"title_test\", \"title_test\"");
}

TEST_F(Title, SetByTheProgramNamesItsBoxesAndTheWindowsShownAfter) {
    auto& before = MakeForm<SmallView>();
    Application->SetTitle("Kula");
    EXPECT_EQ(Utf8(Application->Title()), "Kula");
    EXPECT_EQ(BoxTitles(), (std::vector<std::string>{"Kula", "Kula"}));
    auto& after = MakeForm<SmallView>();
    for (TForm* form : {&before, &after}) {
        ShowAndWait(*form);
        EXPECT_EQ(ClassOnServer(SuiteDisplay(), HostTesting::NativeWindowId(form->Handle())),
                  "\"Kula\", \"Kula\"");
    }
    Application->SetTitle("");
    EXPECT_EQ(Utf8(Application->Title()), "title_test") << "back to the executable's name";
}

// The demo's executable under another name is a program of that name, to the X server and
// in what it says without a display.
TEST(ProgramName, ComesFromTheExecutable) {
    const char* binary = std::getenv("SCENIK_BINARY");
    ASSERT_TRUE(binary && *binary) << "SCENIK_BINARY names the program";
    std::string pattern = ::testing::TempDir() + "scenik-name-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path renamed = folder / "kula.bin";
    fs::copy_file(binary, renamed);

    const shell::Output without =
        shell::Run("env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " +
                   shell::Quoted(renamed) + " 2>&1");
    EXPECT_EQ(without.text.rfind("kula: ", 0), 0u) << without.text;

    PrivateXServer server;
    ASSERT_FALSE(server.Name().empty());
    ChildProcess program({renamed.string()},
                         {{"DISPLAY", server.Name()}, {"ASAN_OPTIONS", "detect_leaks=0"}});
    std::string classes;
    PollUntil(
        [&] {
            const shell::Output found = shell::Run("DISPLAY=" + server.Name() +
                                                   " xdotool search --onlyvisible --name "
                                                   "'^Scenik, OpenGL'");
            if (found.status == 0 && !found.text.empty())
                classes = ClassOnServer(server.Name(), std::stoul(found.text));
            return !classes.empty();
        },
        20000, 50);
    EXPECT_EQ(classes, "\"kula\", \"kula\"");
    program.Stop();
    fs::remove_all(folder);
}

} // namespace
