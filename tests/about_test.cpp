// The about box that F1 opens, read from the real box as the user sees it: the view's
// five lines with the driver's versions, and the demo's box with its help text. While
// a box is open the form still paints and its timers still tick.
#include "tests/support/AboutBoxText.h"
#include "tests/support/GlRecorder.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewProbe.h"
#include "tests/support/XWindowTools.h"

#include <QGuiApplication>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits text at each newline and keeps the empty piece after a final one, so a non-empty text
// gives one line more than it has newlines. Empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line, '\n'))
        lines.push_back(line);
    // std::getline reports no further line after a closing newline, so that last empty line is
    // added by hand: "a\n" gives "a" and "". Without it a stray newline at the end of the box
    // would not change the count.
    if (!text.empty() && text.back() == '\n')
        lines.emplace_back();
    return lines;
}

// The five lines of the view's about text, checked against the driver of the form's context.
void ExpectAboutLines(const std::vector<std::string>& lines) {
    // A lower bound, because the demo's box carries more lines after these five. The assertion
    // also guards the indexing below; being fatal, it leaves this helper but not the test that
    // called it.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Scenik 1.1");
    EXPECT_EQ(lines[1], "Formularz z widokiem OpenGL i nawigacją myszą") << "the description";
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "OpenGL, wersja " + DriverText(glGetString(GL_VERSION)));
    EXPECT_EQ(lines[4], "GLU, wersja " + DriverText(gluGetString(GLU_VERSION)));
}

// The demo's help text after the about text, as the desktop shows it.
const char* const kHelp = "\n\n+/- - Jasność światła otoczenia\n"
                          "strzałki - ruch obiektu\n\n"
                          "Q - Animacja\n"
                          "B - Alpha blending\n"
                          "A - Antyaliasing\n"
                          "M - Mgła\n"
                          "N - Nieruchomy pokój";

class About : public GuiTest {};

TEST_F(About, F1ShowsTheViewsFiveLinesWithTheDriversVersions) {
    // The log starts before the form is built, so the count of one below also shows that
    // construction put up no failure box.
    ModalBoxLog boxes;
    auto& form = MakeForm<ViewProbe>();
    ShowAndWait(form);
    HostTesting::SendKeyDown(form, VK_F1, {});
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const HostTesting::ModalBox& box = boxes.Boxes()[0];
    EXPECT_EQ(box.Title, "TScenik");
    EXPECT_TRUE(box.Information);
    EXPECT_FALSE(box.Critical);
    EXPECT_TRUE(box.TransientForForm);
    const std::vector<std::string> lines = Lines(box.Text);
    // The exact count is checked here, as ExpectAboutLines accepts any text of five lines or more.
    EXPECT_EQ(lines.size(), 5u) << box.Text;
    ExpectAboutLines(lines);
    ASSERT_FALSE(DriverText(glGetString(GL_VERSION)).empty());
    EXPECT_EQ(box.Text, ExpectedAboutText());
}

TEST_F(About, WithoutAContextTheOpenGlVersionIsEmpty) {
    ModalBoxLog boxes;
    // The fault covers the constructor alone. The view is left without a current context, while
    // the host works normally again by the time F1 is sent.
    HostTesting::SetFault(HostTesting::Fault::MakeCurrent, true);
    auto& form = MakeForm<ViewProbe>();
    HostTesting::SetFault(HostTesting::Fault::MakeCurrent, false);
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "the start-up failure";
    HostTesting::SendKeyDown(form, VK_F1, {});
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    const std::vector<std::string> lines = Lines(boxes.Boxes()[1].Text);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "OpenGL, wersja ");
    // gluGetString needs no current context, so this version is present even though the OpenGL one
    // is missing.
    EXPECT_EQ(lines[4], "GLU, wersja " + DriverText(gluGetString(GLU_VERSION)));
    EXPECT_EQ(boxes.Boxes()[1].Title, "TScenik");
}

TEST_F(About, F1OnTheDemoDrawsAFrameThenShowsOneBoxWithTheHelp) {
    auto& form = MakeForm<DemoProbe>();
    ShowAndWait(form);
    std::vector<HostTesting::ModalBox> boxes;
    // Frames while the box is open are the form's answer to exposes (another window on
    // the same server may uncover it), so only those before the box comes up count.
    int framesBeforeBox = 0;
    const int observer = HostTesting::AddSwapObserver([&](HDC) {
        if (!QGuiApplication::modalWindow())
            ++framesBeforeBox;
    });
    // This watcher and the swap observer hold references to locals of the test, so both are taken
    // off before those go out of scope.
    HostTesting::WatchModalBoxes([&](const HostTesting::ModalBox& box) { boxes.push_back(box); });
    form.PressKey(VK_F1);
    HostTesting::RemoveSwapObserver(observer);
    HostTesting::WatchModalBoxes(nullptr);

    EXPECT_EQ(framesBeforeBox, 1) << "the key handler's frame, before the box";
    ASSERT_EQ(boxes.size(), 1u) << "one combined box, not the view's box first";
    const HostTesting::ModalBox& box = boxes[0];
    EXPECT_EQ(box.Title, "TScenik");
    EXPECT_TRUE(box.Information);
    EXPECT_TRUE(box.TransientForForm);
    EXPECT_EQ(box.Text, ExpectedAboutText() + kHelp);

    const std::vector<std::string> lines = Lines(box.Text);
    // Five about lines, an empty one, two on brightness and arrows, another empty one and the five
    // letter keys: 5 + 1 + 2 + 1 + 5 = 14.
    EXPECT_EQ(lines.size(), 14u);
    ExpectAboutLines(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A - Antyaliasing"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "M - Mgła"), lines.end());
}

TEST_F(About, TheFormPaintsAndTicksWhileTheBoxIsOpen) {
    struct Case {
        const char* name;
        std::function<void(DemoProbe&)> before;    // before F1
        std::function<void(DemoProbe&)> whileOpen; // inside the box's loop
        std::function<bool(DemoProbe&)> done;      // what must come about behind the box
    };
    // Baselines shared by the lambdas below: whileOpen stores the value found when the box is up,
    // and done measures the change from there, so movement before the box does not count.
    float rotY = 0, phi = 0;
    int width = 0;
    const Case cases[] = {
        {"the animation ticks", [](DemoProbe& f) { f.PressKey('Q'); },
         [&](DemoProbe& f) { rotY = f.FRotY; }, [&](DemoProbe& f) { return f.FRotY >= rotY + 3; }},
        {"the inertia ticks",
         [](DemoProbe& f) {
             // One move of 50 pixels and a release at the same point make a flick, which leaves
             // the inertia timer turning the scene when F1 comes.
             f.Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(100, 100));
             f.Perform(WM_MOUSEMOVE, MK_LBUTTON, PointParam(150, 100));
             f.Perform(WM_LBUTTONUP, 0, PointParam(150, 100));
         },
         [&](DemoProbe& f) { phi = f.FCameraPhi; },
         [&](DemoProbe& f) { return f.FCameraPhi >= phi + 3; }},
        {"a resize reaches the form", [](DemoProbe&) {},
         [&](DemoProbe& f) {
             // The request goes to the window by its native id, not through the form, so the new
             // width shows up only if events are handled inside the box's loop.
             width = f.ClientWidth();
             xtools::Resize(xtools::DefaultConnection(), HostTesting::NativeWindowId(f.Handle()),
                            width - 100, 300);
         },
         [&](DemoProbe& f) { return f.ClientWidth() == width - 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<DemoProbe>();
        ShowAndWait(form);
        c.before(form);
        int frames = 0;
        bool seen = false, cameAbout = false;
        int framesBehindBox = 0;
        const int observer = HostTesting::AddSwapObserver([&](HDC) { ++frames; });
        HostTesting::WatchModalBoxes([&](const HostTesting::ModalBox&) {
            // Tells a box that never opened from one behind which nothing happened; both would
            // leave cameAbout false.
            seen = true;
            c.whileOpen(form);
            const int atOpen = frames;
            // Waiting inside the watcher keeps the box open meanwhile. Both the case's own change
            // and at least one new frame are required, since a value could change without being
            // drawn.
            cameAbout =
                HostTesting::WaitUntil([&] { return c.done(form) && frames > atOpen; }, 10000);
            // Taken before the watcher returns, so frames drawn once the box has closed are left
            // out.
            framesBehindBox = frames - atOpen;
        });
        form.PressKey(VK_F1);
        HostTesting::WatchModalBoxes(nullptr);
        HostTesting::RemoveSwapObserver(observer);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(cameAbout);
        EXPECT_GT(framesBehindBox, 0) << "frames drawn while the box was open";
        // The animation that Q started is never switched off and the flick may not have run down,
        // so both timers are stopped before the form goes.
        form.Timer1->SetEnabled(false);
        form.FInertiaTimer->SetEnabled(false);
        DestroyForm(form);
    }
}

} // namespace
