// Real keys through real XKB layouts (us, pl, de, fr), set with setxkbmap on an X server
// of this test's own, into the demo form: the code and shift state its OnKeyDown gets,
// and what the keys switch in the picture. Keys are pressed by their place on the
// keyboard (evdev keycodes), as a user's fingers press them whatever the layout.
#include "tests/support/GlState.h"
#include "tests/support/OwnServer.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/QtEvents.h"
#include "tests/support/ShiftText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XServer.h"

#include <GL/gl.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Keys by their place: the evdev keycodes of a pc105 keyboard.
constexpr int kTopRow1 = 10, kTopRow6 = 15, kTopRow7 = 16;
constexpr int kQwertyQ = 24, kQwertyY = 29, kQwertyA = 38, kQwertyZ = 52, kQwertyN = 57;
constexpr int kLeftArrow = 113;
constexpr int kLeftCtrl = 37, kLeftShift = 50, kLeftAlt = 64, kRightAlt = 108; // AltGr

constexpr std::size_t kLayoutCount = 4; // us, pl, de, fr: the order of the expectations

// The demo form with each OnKeyDown call written down before the demo handles it.
class KeyLoggedDemo : public DemoProbe {
public:
    struct KeyCall {
        WORD key;
        TShiftState shift;
    };

    explicit KeyLoggedDemo(TComponent* owner) : DemoProbe(owner) {
        const TKeyEvent demo = OnKeyDown;
        OnKeyDown = [this, demo](TObject* sender, WORD& key, TShiftState shift) {
            Keys.push_back({key, shift});
            demo(sender, key, shift);
        };
    }

    std::vector<KeyCall> Keys;
    std::vector<TMessage> KeyMessages;
    bool SizeMoveEnded = false;
    bool PointerMoved = false;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg >= WM_KEYDOWN && message.Msg <= WM_SYSKEYUP)
            KeyMessages.push_back(message);
        SizeMoveEnded = SizeMoveEnded || message.Msg == WM_EXITSIZEMOVE;
        PointerMoved = PointerMoved || message.Msg == WM_MOUSEMOVE;
        DemoProbe::WndProc(message);
    }
};

// What the demo's keys switch: the context's enables and the cube's place.
struct Picture {
    std::array<bool, 8> lights{};
    bool smoothing = false, room = false, animation = false;
    float posX = 0, posY = 0, posZ = 0;
    friend bool operator==(const Picture&, const Picture&) = default;
};

void PrintTo(const Picture& p, std::ostream* out) {
    *out << "{lights ";
    for (bool on : p.lights)
        *out << on;
    *out << " smoothing " << p.smoothing << " room " << p.room << " animation " << p.animation
         << " pos " << p.posX << ", " << p.posY << ", " << p.posZ << "}";
}

Picture PictureOf(KeyLoggedDemo& form) {
    Picture p;
    for (int i = 0; i < 8; ++i)
        p.lights[i] = IsEnabled(GL_LIGHT0 + i);
    p.smoothing = IsEnabled(GL_POINT_SMOOTH);
    p.room = form.NieruchomyPokoj();
    p.animation = form.Timer1->Enabled();
    p.posX = form.FPosX;
    p.posY = form.FPosY;
    p.posZ = form.FPosZ;
    return p;
}

using Effect = std::function<void(Picture&)>;
const Effect kNothing = [](Picture&) {};
Effect Light(int n) {
    return [n](Picture& p) { p.lights[n] = !p.lights[n]; };
}
const Effect kSmoothing = [](Picture& p) { p.smoothing = !p.smoothing; };
const Effect kAnimation = [](Picture& p) { p.animation = !p.animation; };
const Effect kRoom = [](Picture& p) { p.room = !p.room; };
const Effect kCubeLeft = [](Picture& p) { p.posX = static_cast<float>(p.posX - 0.1); };

struct Expect {
    WORD key;
    TShiftState shift;
    Effect effect;
};

struct Row {
    const char* name;
    std::vector<int> held; // keycodes held through the press, in this order
    int keycode;
    std::array<Expect, kLayoutCount> expected; // us, pl, de, fr
};

std::array<Expect, kLayoutCount> Everywhere(const Expect& e) {
    return {e, e, e, e};
}

const TShiftState kCtrlAlt{ssCtrl, ssAlt};

std::vector<Row> Rows() {
    return {
        {"top row 1", {}, kTopRow1, Everywhere({'1', {}, Light(1)})},
        {"top row 7", {}, kTopRow7, Everywhere({'7', {}, Light(7)})},
        // AZERTY: - unshifted, 6 with Shift: the key is still '6'.
        {"top row 6", {}, kTopRow6, Everywhere({'6', {}, Light(6)})},
        {"Shift with top row 1", {kLeftShift}, kTopRow1, Everywhere({'1', {ssShift}, kNothing})},
        {"QWERTY's A key (AZERTY's Q)",
         {},
         kQwertyA,
         {{{'A', {}, kSmoothing},
           {'A', {}, kSmoothing},
           {'A', {}, kSmoothing},
           {'Q', {}, kAnimation}}}},
        {"QWERTY's Q key (AZERTY's A)",
         {},
         kQwertyQ,
         {{{'Q', {}, kAnimation},
           {'Q', {}, kAnimation},
           {'Q', {}, kAnimation},
           {'A', {}, kSmoothing}}}},
        {"QWERTY's Y key (QWERTZ's Z)",
         {},
         kQwertyY,
         {{{'Y', {}, kNothing}, {'Y', {}, kNothing}, {'Z', {}, kNothing}, {'Y', {}, kNothing}}}},
        {"QWERTY's Z key (QWERTZ's Y, AZERTY's W)",
         {},
         kQwertyZ,
         {{{'Z', {}, kNothing}, {'Z', {}, kNothing}, {'Y', {}, kNothing}, {'W', {}, kNothing}}}},
        {"N", {}, kQwertyN, Everywhere({'N', {}, kRoom})},
        // The right Alt key is AltGr on pl, de and fr, and a plain Alt on us.
        {"AltGr with N (Polish n acute)",
         {kRightAlt},
         kQwertyN,
         {{{'N', {ssAlt}, kNothing},
           {'N', kCtrlAlt, kNothing},
           {'N', kCtrlAlt, kNothing},
           {'N', kCtrlAlt, kNothing}}}},
        {"AltGr with QWERTY's A (Polish a ogonek)",
         {kRightAlt},
         kQwertyA,
         {{{'A', {ssAlt}, kNothing},
           {'A', kCtrlAlt, kNothing},
           {'A', kCtrlAlt, kNothing},
           {'Q', kCtrlAlt, kNothing}}}},
        {"AltGr with QWERTY's Q",
         {kRightAlt},
         kQwertyQ,
         {{{'Q', {ssAlt}, kNothing},
           {'Q', kCtrlAlt, kNothing},
           {'Q', kCtrlAlt, kNothing},
           {'A', kCtrlAlt, kNothing}}}},
        {"AltGr with top row 1",
         {kRightAlt},
         kTopRow1,
         {{{'1', {ssAlt}, kNothing},
           {'1', kCtrlAlt, kNothing},
           {'1', kCtrlAlt, kNothing},
           {'1', kCtrlAlt, kNothing}}}},
        {"AltGr with the left arrow",
         {kRightAlt},
         kLeftArrow,
         {{{VK_LEFT, {ssAlt}, kNothing},
           {VK_LEFT, kCtrlAlt, kCubeLeft},
           {VK_LEFT, kCtrlAlt, kCubeLeft},
           {VK_LEFT, kCtrlAlt, kCubeLeft}}}},
        // The reference: Ctrl and Alt held, on every layout.
        {"Ctrl+Alt with N", {kLeftCtrl, kLeftAlt}, kQwertyN, Everywhere({'N', kCtrlAlt, kNothing})},
        {"Ctrl+Alt with top row 1",
         {kLeftCtrl, kLeftAlt},
         kTopRow1,
         Everywhere({'1', kCtrlAlt, kNothing})},
        {"Ctrl+Alt with the left arrow",
         {kLeftCtrl, kLeftAlt},
         kLeftArrow,
         Everywhere({VK_LEFT, kCtrlAlt, kCubeLeft})},
    };
}

bool IsModifier(WPARAM key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

struct Phase {
    const char* layout;
    std::size_t column; // of the rows' expectations
};

// The layouts the table runs through, the first set before the program connects and
// the others switched to while it runs, as a user switches them.
struct Layout {
    const char* name;
    std::vector<Phase> phases;
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

void SetLayout(const char* layout) {
    const std::string command = "setxkbmap -display " + OwnDisplay() + " " + layout;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class Layouts : public GuiTest, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override {
        ASSERT_FALSE(OwnDisplay().empty()) << "Xvfb did not start";
        setenv("DISPLAY", OwnDisplay().c_str(), 1);
        SetLayout(GetParam().phases.front().layout);
        GuiTest::SetUp();
    }
};

TEST_P(Layouts, KeysAreNamedAsTheLayoutNamesThemAndAltGrIsCtrlAlt) {
    auto& form = MakeForm<KeyLoggedDemo>();
    ShowAndWait(form);
    // The geometry settling after the start counts as the end of a move or resize, whose
    // lighting set-up switches lights 1 to 4 on again: it must not fall among the keys.
    HostTesting::WaitUntil([&] { return form.SizeMoveEnded; }, 2000);
    // Keys go where the pointer is: the server has no window manager to give focus.
    const WindowRect client = WindowGeometry(HostTesting::NativeWindowId(form.Handle()));
    form.PointerMoved = false;
    XMovePointer(client.x + client.width / 2, client.y + client.height / 2);
    XFlushInput();
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return form.PointerMoved; }))
        << "the pointer did not come into the form";
    for (const Phase& phase : GetParam().phases) {
        SCOPED_TRACE(phase.layout);
        SetLayout(phase.layout);
        for (const Row& row : Rows()) {
            SCOPED_TRACE(row.name);
            const Expect& expected = row.expected[phase.column];
            const Picture before = PictureOf(form);
            const std::size_t heldFrom = form.Keys.size();
            for (int keycode : row.held)
                XKeyCode(keycode, true);
            XFlushInput();
            // Each modifier key is a key-down of its own.
            ASSERT_TRUE(HostTesting::WaitUntil(
                [&] { return form.Keys.size() >= heldFrom + row.held.size(); }));
            const std::size_t keysFrom = form.Keys.size();
            const std::size_t messagesFrom = form.KeyMessages.size();
            XKeyCode(row.keycode, true);
            XKeyCode(row.keycode, false);
            for (auto held = row.held.rbegin(); held != row.held.rend(); ++held)
                XKeyCode(*held, false);
            XFlushInput();
            const std::size_t ups = row.held.size() + 1;
            ASSERT_TRUE(HostTesting::WaitUntil([&] {
                std::size_t seen = 0;
                for (std::size_t i = messagesFrom; i < form.KeyMessages.size(); ++i)
                    seen += form.KeyMessages[i].Msg == WM_KEYUP ||
                            form.KeyMessages[i].Msg == WM_SYSKEYUP;
                return seen >= ups;
            })) << "the key-ups did not arrive";
            // And what the host posted while it handled them, a paint among it.
            ASSERT_TRUE(DeliverPostedEvents(form.Handle()));
            // A modifier held long enough under load repeats; only the key itself counts.
            std::vector<KeyLoggedDemo::KeyCall> calls;
            for (std::size_t i = keysFrom; i < form.Keys.size(); ++i)
                if (!IsModifier(form.Keys[i].key))
                    calls.push_back(form.Keys[i]);
            ASSERT_EQ(calls.size(), 1u) << "one OnKeyDown for the key";
            EXPECT_EQ(calls[0].key, expected.key);
            EXPECT_EQ(ShiftText(calls[0].shift), ShiftText(expected.shift));
            std::vector<UINT> downs;
            for (std::size_t i = messagesFrom; i < form.KeyMessages.size(); ++i) {
                const TMessage& m = form.KeyMessages[i];
                if ((m.Msg == WM_KEYDOWN || m.Msg == WM_SYSKEYDOWN) && !IsModifier(m.WParam))
                    downs.push_back(m.Msg);
            }
            // Win32's system key messages are for Alt without Ctrl: AltGr and Ctrl+Alt
            // keys arrive as WM_KEYDOWN.
            const bool system = expected.shift.Contains(ssAlt) && !expected.shift.Contains(ssCtrl);
            EXPECT_EQ(downs, std::vector<UINT>{system ? WM_SYSKEYDOWN : WM_KEYDOWN});
            Picture after = before;
            expected.effect(after);
            EXPECT_EQ(PictureOf(form), after);
            form.Timer1->SetEnabled(false); // the animation would turn the cube on
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachLayout, Layouts,
    ::testing::Values(Layout{"us", {{"us", 0}}}, Layout{"pl", {{"pl", 1}}},
                      Layout{"de", {{"de", 2}}}, Layout{"fr", {{"fr", 3}}},
                      Layout{"usThenFrThenPl", {{"us", 0}, {"fr", 3}, {"pl", 1}}}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

} // namespace
