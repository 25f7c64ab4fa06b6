// The demo's keys typed on the real window, through the system's input queue: each row
// checks the key-down the form received and what the key changed, in its GL state and
// fields and on the screen. And Enter, which maximises and restores the window.
#include "support/DemoWindow.h"
#include "support/Input.h"

#include "tests/support/DemoPicture.h"

#include <GL/gl.h>

#include <cctype>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using demo_picture::FrontFaceCentreBlue;

// One row of the DemoKey table: tap `key` with `modifiers` held, then run `check` on the form. The
// name becomes the test's name with each character outside letters and digits turned into '_', so
// two names must still differ after that replacement.
struct KeyRow {
    std::string name;
    WORD key;
    std::vector<WORD> modifiers;
    std::function<void(ProbeForm&)> check;
    // False skips only the comparison of screen pictures; the key must still draw a new frame.
    bool changesPicture;
};

// Asks the GL context that is current on the calling thread, so the answer describes the demo only
// while the form's context is the current one.
bool On(GLenum capability) {
    return glIsEnabled(capability) == GL_TRUE;
}

// The demo's eight lights: the four it switches on at the start, and the two of them that
// light the front face's centre. Lights 2 and 3 light only the sides, too little of the
// picture to count; 0, 5, 6 and 7 are not the demo's and light nothing.
struct LightCase {
    int light;
    bool onAtStart;
    bool changesPicture;
};

constexpr LightCase kLights[] = {
    {0, false, false}, {1, true, true},   {2, true, false},  {3, true, false},
    {4, true, true},   {5, false, false}, {6, false, false}, {7, false, false},
};

KeyRow LightRow(const LightCase& light) {
    return {"light " + std::to_string(light.light),
            static_cast<WORD>('0' + light.light),
            {},
            [light](ProbeForm&) { EXPECT_EQ(On(GL_LIGHT0 + light.light), !light.onAtStart); },
            light.changesPicture};
}

std::vector<KeyRow> KeyRows() {
    std::vector<KeyRow> rows;
    for (const LightCase& light : kLights)
        rows.push_back(LightRow(light));
    const auto rotY = [](float by) {
        return [by](ProbeForm& form) { EXPECT_FLOAT_EQ(form.FRotY, by); };
    };
    const auto rotX = [](float by) {
        return [by](ProbeForm& form) { EXPECT_FLOAT_EQ(form.FRotX, by); };
    };
    const auto pos = [](float x, float y, float z) {
        return [x, y, z](ProbeForm& form) {
            EXPECT_FLOAT_EQ(form.FPosX, x);
            EXPECT_FLOAT_EQ(form.FPosY, y);
            EXPECT_FLOAT_EQ(form.FPosZ, z);
            EXPECT_FLOAT_EQ(form.FRotX, 0);
            EXPECT_FLOAT_EQ(form.FRotY, 0);
        };
    };
    // One step of 0.1 from 0, held as a float.
    const float step = 0.1f;
    const std::vector<KeyRow> more = {
        {"left turns", VK_LEFT, {}, rotY(-3), true},
        {"right turns", VK_RIGHT, {}, rotY(3), true},
        {"up turns", VK_UP, {}, rotX(-3), true},
        {"down turns", VK_DOWN, {}, rotX(3), true},
        {"ctrl left moves left", VK_LEFT, {VK_CONTROL}, pos(-step, 0, 0), true},
        {"ctrl right moves right", VK_RIGHT, {VK_CONTROL}, pos(step, 0, 0), true},
        {"ctrl up moves up", VK_UP, {VK_CONTROL}, pos(0, step, 0), true},
        {"ctrl down moves down", VK_DOWN, {VK_CONTROL}, pos(0, -step, 0), true},
        {"shift left moves left", VK_LEFT, {VK_SHIFT}, pos(-step, 0, 0), true},
        {"shift right moves right", VK_RIGHT, {VK_SHIFT}, pos(step, 0, 0), true},
        {"shift up moves away", VK_UP, {VK_SHIFT}, pos(0, 0, -step), true},
        {"shift down moves closer", VK_DOWN, {VK_SHIFT}, pos(0, 0, step), true},
        {"plus brightens the ambient light",
         VK_OEM_PLUS,
         {},
         [](ProbeForm& form) { EXPECT_FLOAT_EQ(form.NatezenieSwiatlaOtoczenia(), 0.51f); },
         false},
        {"minus dims the ambient light",
         VK_OEM_MINUS,
         {},
         [](ProbeForm& form) { EXPECT_FLOAT_EQ(form.NatezenieSwiatlaOtoczenia(), 0.49f); },
         false},
        {"A smooths",
         'A',
         {},
         [](ProbeForm&) {
             EXPECT_TRUE(On(GL_POINT_SMOOTH));
             EXPECT_TRUE(On(GL_LINE_SMOOTH));
             EXPECT_TRUE(On(GL_POLYGON_SMOOTH));
         },
         false},
        {"B blends no more", 'B', {}, [](ProbeForm&) { EXPECT_FALSE(On(GL_BLEND)); }, false},
        {"M fogs", 'M', {}, [](ProbeForm& form) { EXPECT_TRUE(form.GetMgla()); }, true},
        {"N shows the room",
         'N',
         {},
         [](ProbeForm& form) { EXPECT_TRUE(form.NieruchomyPokoj()); },
         true},
        {"Q animates",
         'Q',
         {},
         [](ProbeForm& form) {
             EXPECT_TRUE(form.Timer1->Enabled());
             ASSERT_TRUE(HostTesting::WaitUntil([&] { return form.FRotY >= 10; }))
                 << "Timer1 does not turn the cube";
         },
         true},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of KeyRow.
void PrintTo(const KeyRow& row, std::ostream* out) {
    *out << row.name;
}

class DemoKey : public DemoWindowTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(DemoKey, ReceivedAppliedAndDrawn) {
    const KeyRow& row = GetParam();
    const ScreenPicture before = Picture();
    const int framesBefore = Frames().Frames();
    ASSERT_TRUE(Form().Type(row.key, row.modifiers)) << "the key's release never arrived";
    const auto downs = Form().ReceivedOf(WM_KEYDOWN);
    ASSERT_FALSE(downs.empty());
    EXPECT_EQ(downs.back().WParam, row.key);
    EXPECT_GT(Frames().Frames(), framesBefore) << "the key drew no frame";
    row.check(Form());
    // Rows whose change is too slight to tell on screen (the ambient level by a hundredth,
    // smoothing, blending of an opaque cube) are checked by their GL state alone.
    if (row.changesPicture) {
        EXPECT_GT(Picture().DifferingPixels(before), 200) << "the window shows no change";
    }
}

// googletest takes only letters, digits and underscores in a test name, so "ctrl left moves left"
// becomes "ctrl_left_moves_left". The cast matters because isalnum is undefined for negative char
// values.
INSTANTIATE_TEST_SUITE_P(Keys, DemoKey, ::testing::ValuesIn(KeyRows()), [](const auto& info) {
    std::string name;
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// A letter held with a modifier is no command: AltGr (which Windows sends as the left Ctrl
// with the right Alt, so that AltGr+N types "ń" on a Polish keyboard), Alt and Ctrl.
struct ModifiedLetterRow {
    const char* name;
    std::vector<WORD> modifiers;
    // Windows sends a key pressed with Alt as WM_SYSKEYDOWN, but as WM_KEYDOWN when Ctrl is down
    // too. AltGr holds both, so its row expects the plain message.
    UINT message; // what the letter arrives as
};

void PrintTo(const ModifiedLetterRow& row, std::ostream* out) {
    *out << row.name;
}

class ModifiedLetter : public DemoWindowTest,
                       public ::testing::WithParamInterface<ModifiedLetterRow> {};

TEST_P(ModifiedLetter, IsNoCommand) {
    const ModifiedLetterRow& row = GetParam();
    const ScreenPicture before = Picture();
    input::Tap('N', row.modifiers);
    ASSERT_TRUE(Form().ReceivedAllInput()) << "the marker after the letter never arrived";
    bool letterArrived = false;
    for (const ReceivedMessage& message : Form().ReceivedOf(row.message))
        letterArrived = letterArrived || message.WParam == 'N';
    EXPECT_TRUE(letterArrived) << "N did not arrive as the expected key-down";
    EXPECT_FALSE(Form().NieruchomyPokoj()) << "the room came on";
    EXPECT_EQ(Picture().DifferingPixels(before), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ModifiedLetter,
    ::testing::Values(ModifiedLetterRow{"AltGr", {VK_LCONTROL, VK_RMENU}, WM_KEYDOWN},
                      ModifiedLetterRow{"Alt", {VK_MENU}, WM_SYSKEYDOWN},
                      ModifiedLetterRow{"Ctrl", {VK_CONTROL}, WM_KEYDOWN}),
    [](const auto& info) { return std::string(info.param.name); });

// What a form's own OnKeyDown handler receives as the modifiers of a typed key. Each
// chord is typed twice: a modifier's state has a bit that flips with every press, and
// only the bit that says "held" tells what the user holds.
struct ShiftRow {
    const char* name;
    std::vector<WORD> modifiers;
    TShiftState expected;
};

// Turns a set into text so that a failure can be read. The order is fixed, so equal sets give
// equal text: {ssCtrl, ssShift} is "Shift+Ctrl" however it was built. Members other than these
// three are left out and so are not compared.
std::string Describe(TShiftState shift) {
    std::string text;
    const auto add = [&](TShiftStateEnum member, const char* name) {
        if (shift.Contains(member))
            text += text.empty() ? name : std::string("+") + name;
    };
    add(ssShift, "Shift");
    add(ssCtrl, "Ctrl");
    add(ssAlt, "Alt");
    return text.empty() ? "none" : text;
}

void PrintTo(const ShiftRow& row, std::ostream* out) {
    *out << row.name;
}

class HandlerShift : public DemoWindowTest, public ::testing::WithParamInterface<ShiftRow> {};

TEST_P(HandlerShift, NamesTheHeldModifiersEveryTime) {
    const ShiftRow& row = GetParam();
    std::vector<TShiftState> received;
    Form().OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) {
        if (key == 'K')
            received.push_back(shift);
    };
    for (std::size_t press = 0; press < 2; ++press) {
        ASSERT_TRUE(Form().Type('K', row.modifiers)) << "press " << press + 1 << " never arrived";
        ASSERT_EQ(received.size(), press + 1) << "the handler did not get press " << press + 1;
    }
    // Nothing more reaches the handler once the keys are handled.
    ASSERT_TRUE(Form().ReceivedAllInput());
    ASSERT_EQ(received.size(), 2u) << "the handler got more than the two presses";
    for (std::size_t press = 0; press < received.size(); ++press)
        EXPECT_EQ(Describe(received[press]), Describe(row.expected)) << "press " << press + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HandlerShift,
    ::testing::Values(ShiftRow{"None", {}, {}}, ShiftRow{"Shift", {VK_SHIFT}, {ssShift}},
                      ShiftRow{"Ctrl", {VK_CONTROL}, {ssCtrl}}, ShiftRow{"Alt", {VK_MENU}, {ssAlt}},
                      // Windows sends AltGr as the left Ctrl with the right Alt.
                      ShiftRow{"AltGr", {VK_LCONTROL, VK_RMENU}, {ssCtrl, ssAlt}},
                      ShiftRow{"CtrlShift", {VK_CONTROL, VK_SHIFT}, {ssShift, ssCtrl}}),
    [](const auto& info) { return std::string(info.param.name); });

class RepeatedKeys : public DemoWindowTest {};

TEST_F(RepeatedKeys, CtrlUpTwiceMovesTwice) {
    ASSERT_TRUE(Form().Type(VK_UP, {VK_CONTROL}));
    const ScreenPicture once = Picture();
    ASSERT_TRUE(Form().Type(VK_UP, {VK_CONTROL}));
    // Two steps of 0.1 from 0: 0.1f + 0.1 is 0.2000000015, whose nearest float is 0.2f.
    EXPECT_FLOAT_EQ(Form().FPosY, 0.2f);
    EXPECT_FLOAT_EQ(Form().FRotX, 0) << "a press was taken for a plain Up";
    EXPECT_GT(Picture().DifferingPixels(once), 200) << "the second press shows no change";
}

// The key a handler leaves is the one the view goes on with: 0 consumes it, another key
// stands in for it.
struct RewriteRow {
    const char* name;
    WORD typed;
    WORD leftByHandler;
    // Gets the window and the box log, since what these rows look for is outside the form's
    // fields: closing, maximising or opening a box.
    std::function<void(HWND, const BoxLog&)> check;
};

void PrintTo(const RewriteRow& row, std::ostream* out) {
    *out << row.name;
}

class KeyRewrite : public DemoWindowTest, public ::testing::WithParamInterface<RewriteRow> {};

TEST_P(KeyRewrite, TheViewSeesTheHandlersKey) {
    const RewriteRow& row = GetParam();
    Form().OnKeyDown = [&row](TObject*, WORD& key, TShiftState) {
        if (key == row.typed)
            key = row.leftByHandler;
    };
    BoxLog log;
    input::Tap(row.typed);
    // The marker comes after the key (and any box it opened) has been handled.
    ASSERT_TRUE(Form().ReceivedAllInput()) << "the marker after the key never arrived";
    row.check(Window(), log);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyRewrite,
                         ::testing::Values(RewriteRow{"EscConsumedKeepsTheWindowOpen", VK_ESCAPE, 0,
                                                      [](HWND window, const BoxLog&) {
                                                          EXPECT_TRUE(IsWindowVisible(window))
                                                              << "Esc closed the form";
                                                      }},
                                           RewriteRow{"EnterConsumedDoesNotMaximise", VK_RETURN, 0,
                                                      [](HWND window, const BoxLog&) {
                                                          EXPECT_FALSE(IsZoomed(window));
                                                      }},
                                           RewriteRow{"F1ConsumedOpensNoBox", VK_F1, 0,
                                                      [](HWND, const BoxLog& log) {
                                                          // Boxes()[0] is read only when the expectation
                                                          // fails, and then the log has at least one box.
                                                          EXPECT_TRUE(log.Boxes().empty())
                                                              << "F1 opened "
                                                              << log.Boxes()[0].Title;
                                                      }},
                                           RewriteRow{"KTurnedIntoEnterMaximises", 'K', VK_RETURN,
                                                      [](HWND window, const BoxLog&) {
                                                          EXPECT_TRUE(HostTesting::WaitUntil([&] {
                                                              // IsZoomed returns a BOOL, where any nonzero value
                                                              // means yes; the comparison makes it a real bool.
                                                              return IsZoomed(window) != FALSE;
                                                          })) << "the window was not maximised";
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

class Lights : public DemoWindowTest {};

TEST_F(Lights, OneAndFourLightTheFrontFace) {
    EXPECT_NEAR(Picture().Centre().b, FrontFaceCentreBlue(true, true), 3.0);
    ASSERT_TRUE(Form().Type('1'));
    EXPECT_NEAR(Picture().Centre().b, FrontFaceCentreBlue(false, true), 3.0);
    ASSERT_TRUE(Form().Type('4'));
    EXPECT_NEAR(Picture().Centre().b, FrontFaceCentreBlue(false, false), 3.0);
    ASSERT_TRUE(Form().Type('1'));
    EXPECT_NEAR(Picture().Centre().b, FrontFaceCentreBlue(true, false), 3.0);
}

TEST_F(Lights, FogMixesInAboutATenthOfWhite) {
    ASSERT_TRUE(Form().Type('M'));
    const Rgb centre = Picture().Centre();
    EXPECT_NEAR(centre.b, 0.91 * FrontFaceCentreBlue() + 0.09 * 255, 3.0);
    EXPECT_NEAR(centre.r, 0.09 * 255, 3.0);
}

class Maximise : public DemoWindowTest {
protected:
    // GetWindowRect gives the outer rectangle, frame included, in screen coordinates. The position
    // is checked with the size, so a window restored to the right size in another place fails too.
    void ExpectRestored() {
        EXPECT_FALSE(IsZoomed(Window()));
        RECT outer{};
        GetWindowRect(Window(), &outer);
        EXPECT_EQ(outer.left, 193);
        EXPECT_EQ(outer.top, 169);
        EXPECT_EQ(outer.right - outer.left, 870);
        EXPECT_EQ(outer.bottom - outer.top, 500);
    }
    // The client area may be up to 16 pixels narrower than the work area: with a work area 1920
    // wide, 1904 passes. The picture's size and the cube at its centre then show that the drawing
    // followed the resize.
    void ExpectMaximised() {
        EXPECT_TRUE(IsZoomed(Window()));
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_GE(Form().ClientWidth(), work.right - work.left - 16);
        // The frame drawn after the resize fills the new client area.
        const ScreenPicture picture = Picture();
        EXPECT_EQ(picture.Width(), Form().ClientWidth());
        EXPECT_TRUE(IsCubeBlue(picture.Centre()));
    }
};

TEST_F(Maximise, EnterMaximisesAndRestores) {
    ASSERT_TRUE(Form().Type(VK_RETURN));
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return IsZoomed(Window()) != FALSE; }));
    ExpectMaximised();
    ASSERT_TRUE(Form().Type(VK_RETURN));
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return !IsZoomed(Window()); }));
    ExpectRestored();
}

TEST_F(Maximise, SystemMenuCommandsToo) {
    // The commands are sent: each has been carried out when SendMessageW returns.
    SendMessageW(Window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ExpectMaximised();
    SendMessageW(Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ExpectRestored();
    // Enter after the system menu's maximise restores: both agree on the state.
    SendMessageW(Window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(IsZoomed(Window()));
    ASSERT_TRUE(Form().Type(VK_RETURN));
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return !IsZoomed(Window()); }))
        << "Enter did not restore the window";
    ExpectRestored();
}

} // namespace
