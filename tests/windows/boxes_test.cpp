// The boxes the user reads: F1's about box with the view's lines and the demo's Polish
// help, read back from the real box; Return closes it; an exception from a handler is
// shown in a box and the window goes on. And what each kind of box shows besides its text.
#include "support/DemoWindow.h"
#include "support/Input.h"

#include "host/Dialogs.h"
#include "host/Timers.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string GlString(const GLubyte* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The about box's text, in UTF-8, written out here rather than converted from the
// demo's Windows-1250 bytes.
std::string ExpectedAboutText() {
    return "Scenik 1.1\n"
           "Formularz z widokiem OpenGL i nawigacj\u0105 mysz\u0105\n\n"
           "OpenGL, wersja " +
           GlString(glGetString(GL_VERSION)) + "\nGLU, wersja " +
           GlString(gluGetString(GLU_VERSION)) +
           "\n\n+/- - Jasno\u015b\u0107 \u015bwiat\u0142a otoczenia\n"
           "strza\u0142ki - ruch obiektu\n\n"
           "Q - Animacja\n"
           "B - Alpha blending\n"
           "A - Antyaliasing\n"
           "M - Mg\u0142a\n"
           "N - Nieruchomy pok\u00f3j";
}

class Boxes : public DemoWindowTest {};

TEST_F(Boxes, F1ShowsTheAboutBoxWithThePolishHelp) {
    BoxLog log;
    input::Tap(VK_F1);
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return !log.Boxes().empty(); })) << "F1 opened no box";
    ASSERT_TRUE(Form().ReceivedAllInput()) << "the marker after F1 never arrived";
    ASSERT_EQ(log.Boxes().size(), 1u);
    const HostTesting::ModalBox& box = log.Boxes()[0];
    EXPECT_EQ(box.Title, "TScenik");
    EXPECT_EQ(box.Text, ExpectedAboutText());
    EXPECT_TRUE(box.Information);
    EXPECT_TRUE(box.TransientForForm);
}

// The box of the system's own: found on this thread once it is up, closed by a key.
HWND gBoxSeen = nullptr;
bool gReturnSent = false;

BOOL CALLBACK FindBox(HWND window, LPARAM) {
    wchar_t name[16];
    if (IsWindowVisible(window) && GetClassNameW(window, name, 16) &&
        std::wstring(name) == L"#32770") {
        gBoxSeen = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK PressReturnOnTheBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), FindBox, 0);
    if (gBoxSeen && !gReturnSent && GetForegroundWindow() == gBoxSeen) {
        gReturnSent = true;
        input::Tap(VK_RETURN);
    }
}

TEST_F(Boxes, ReturnClosesTheAboutBox) {
    const UINT_PTR poll = SetTimer(nullptr, 0, 50, PressReturnOnTheBox);
    const int framesBefore = Frames().Frames();
    // The box is modal: this returns once it is closed.
    Form().Perform(WM_KEYDOWN, VK_F1, 1);
    KillTimer(nullptr, poll);
    EXPECT_NE(gBoxSeen, nullptr) << "no box opened";
    EXPECT_TRUE(gReturnSent);
    EXPECT_FALSE(IsWindow(gBoxSeen) && IsWindowVisible(gBoxSeen));
    // Return went to the box, not to the form: the window is not maximised.
    ASSERT_TRUE(Form().ReceivedAllInput()) << "the marker after Return never arrived";
    EXPECT_FALSE(IsZoomed(Window()));
    EXPECT_GE(Frames().Frames(), framesBefore);
}

TEST_F(Boxes, AnExceptionFromAKeyIsShownAndTheWindowGoesOn) {
    BoxLog log;
    // "Klawisz nie zadziałał" in Windows-1250.
    Form().ThrowOnKey('K', "Klawisz nie zadzia\xB3"
                           "a\xB3");
    input::Tap('K');
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return !log.Boxes().empty(); }))
        << "the exception showed no box";
    EXPECT_EQ(log.Boxes()[0].Text, "Klawisz nie zadzia\u0142a\u0142");
    EXPECT_TRUE(log.Boxes()[0].Critical);
    // The loop goes on: the next key is received and drawn.
    const int framesBefore = Frames().Frames();
    ASSERT_TRUE(Form().Type(VK_LEFT)) << "the next key never arrived";
    EXPECT_FLOAT_EQ(Form().FRotY, -3);
    EXPECT_GT(Frames().Frames(), framesBefore);
    EXPECT_TRUE(IsWindowVisible(Window()));
}

TEST_F(Boxes, AnExceptionFromATimerIsShownAndTheTimerGoesOn) {
    BoxLog log;
    int ticks = 0;
    auto timer = std::make_unique<TTimer>(&Form());
    timer->SetInterval(1);
    timer->SetOnTimer([&](TObject*) {
        if (++ticks == 1)
            throw Exception("Zegar nie zadzia\xB3"
                            "a\xB3");
    });
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return ticks >= 2; }))
        << "ticks after the exception: " << ticks - 1;
    timer.reset();
    ASSERT_EQ(log.Boxes().size(), 1u);
    EXPECT_EQ(log.Boxes()[0].Text, "Zegar nie zadzia\u0142a\u0142");
    EXPECT_TRUE(log.Boxes()[0].Critical);
    EXPECT_TRUE(IsWindowVisible(Window()));
}

// A box without an owner of its own belongs to the program's active form; with no form of
// the program active, to the form opened last: the one the user was most likely looking at.
TEST_F(Boxes, ABoxBelongsToTheActiveFormElseToTheNewest) {
    std::unique_ptr<TForm> newer(ConstructForm<TForm>(Application));
    newer->Show();
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return IsWindowVisible(newer->Handle()) != FALSE; }))
        << "the second form did not show";
    struct Case {
        const char* name;
        bool formActive; // the older form active; else a window of this thread that is no form
        HWND owner;
    };
    const Case cases[] = {{"the older form active", true, Window()},
                          {"no form active", false, newer->Handle()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND other = nullptr;
        HWND active = Window();
        if (!c.formActive) {
            other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40,
                                    nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(other, nullptr);
            active = other;
        }
        SetForegroundWindow(active);
        SetActiveWindow(active);
        ASSERT_TRUE(HostTesting::WaitUntil([&] { return GetActiveWindow() == active; }))
            << "the window did not become active";
        BoxLog log;
        ShowMessage("Gotowe");
        if (other)
            DestroyWindow(other);
        ASSERT_EQ(log.Looks().size(), 1u);
        ASSERT_TRUE(log.Looks()[0].Found);
        const HWND owner = log.Looks()[0].Owner;
        EXPECT_EQ(owner, c.owner) << (owner == Window() ? "the box belongs to the older form"
                                      : owner == newer->Handle()
                                          ? "the box belongs to the newer form"
                                          : "the box belongs to no form");
    }
}

// How each kind of box looks to the user: its title, an icon or none, the one OK button,
// and the form it belongs to, read from the real box while it is up.
struct LookRow {
    const char* name;
    std::function<void(ProbeForm&)> open;
    bool icon;
    std::function<std::string()> title;
};

std::string ProgramTitle() {
    return Application->Title().c_str();
}

void PrintTo(const LookRow& row, std::ostream* out) {
    *out << row.name;
}

class BoxLooks : public DemoWindowTest, public ::testing::WithParamInterface<LookRow> {};

TEST_P(BoxLooks, AsTheUserSeesIt) {
    const LookRow& row = GetParam();
    BoxLog log;
    row.open(Form());
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return !log.Boxes().empty(); })) << "no box opened";
    ASSERT_TRUE(Form().ReceivedAllInput()) << "the marker after the box never arrived";
    ASSERT_EQ(log.Looks().size(), 1u);
    const BoxLook& look = log.Looks()[0];
    ASSERT_TRUE(look.Found);
    EXPECT_EQ(log.Boxes()[0].Title, row.title());
    EXPECT_EQ(look.ShowsIcon, row.icon);
    EXPECT_EQ(look.VisibleButtons, std::vector<int>{IDOK});
    EXPECT_EQ(look.Owner, Window()) << "the box does not belong to the form";
    EXPECT_TRUE(log.Boxes()[0].TransientForForm);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxLooks,
                         ::testing::Values(LookRow{"ShowMessage",
                                                   [](ProbeForm&) { ShowMessage("Gotowe"); }, false,
                                                   ProgramTitle},
                                           LookRow{"About", [](ProbeForm&) { input::Tap(VK_F1); },
                                                   true, [] { return std::string("TScenik"); }},
                                           LookRow{"Exception",
                                                   [](ProbeForm& form) {
                                                       form.ThrowOnKey('K', "Awaria");
                                                       input::Tap('K');
                                                   },
                                                   true, ProgramTitle}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
