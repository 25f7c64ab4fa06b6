// The demo's keyboard commands, delivered as the host delivers real keys: each case
// compares the form's fields and the context's switches with what the keys must leave,
// and counts the frames they draw.
#include "tests/support/GlRecorder.h"
#include "tests/support/GlState.h"
#include "tests/support/MarkerTimer.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XWindowTools.h"

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A snapshot of what the demo's keys can change, on the form and in the GL context. A test takes
// one before the keys, edits a copy into what they must leave and compares it with a second one
// taken afterwards. The defaulted comparison covers every member and is exact for the floats too,
// so an expected value has to be the very float the form ends with, not one close to it.
struct DemoState {
    float rotY = 0, rotX = 0, posX = 0, posY = 0, posZ = 0, ambient = 0;
    bool room = false, animation = false, fog = false, blend = false;
    bool pointSmooth = false, lineSmooth = false, polygonSmooth = false;
    std::array<bool, 8> lights{};
    std::string caption;
    friend bool operator==(const DemoState&, const DemoState&) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints both states with it when a
// comparison fails. At a stream's default six digits, two floats that differ only in their last
// bits look the same in the message.
void PrintTo(const DemoState& s, std::ostream* out) {
    *out << "{rot " << s.rotY << ", " << s.rotX << "; pos " << s.posX << ", " << s.posY << ", "
         << s.posZ << "; ambient " << s.ambient << "; room " << s.room << " animation "
         << s.animation << " fog " << s.fog << " blend " << s.blend << " smooth " << s.pointSmooth
         << s.lineSmooth << s.polygonSmooth << " lights ";
    // One digit a light, light 0 first: lights 1 to 4 alone print as 01111000.
    for (bool on : s.lights)
        *out << on;
    *out << " caption \"" << s.caption << "\"}";
}

// Angles, position, ambient level, room and animation come from the form; the other switches are
// asked of OpenGL. The answers are those of the current context, so take the snapshot while that
// is the form's own, before another form is made.
DemoState StateOf(DemoProbe& form) {
    DemoState s;
    s.rotY = form.FRotY;
    s.rotX = form.FRotX;
    s.posX = form.FPosX;
    s.posY = form.FPosY;
    s.posZ = form.FPosZ;
    s.ambient = form.NatezenieSwiatlaOtoczenia();
    s.room = form.NieruchomyPokoj();
    s.animation = form.Timer1->Enabled();
    s.fog = IsEnabled(GL_FOG);
    s.blend = IsEnabled(GL_BLEND);
    s.pointSmooth = IsEnabled(GL_POINT_SMOOTH);
    s.lineSmooth = IsEnabled(GL_LINE_SMOOTH);
    s.polygonSmooth = IsEnabled(GL_POLYGON_SMOOTH);
    // OpenGL defines GL_LIGHTi as GL_LIGHT0 + i and guarantees at least eight lights, so the index
    // here is also the digit of the key that switches the light.
    for (int i = 0; i < 8; ++i)
        s.lights[i] = IsEnabled(GL_LIGHT0 + i);
    s.caption = form.Caption().Bytes();
    return s;
}

// One key-down with the modifiers reported along with it; a held key is written as several of
// these.
struct Press {
    WORD key;
    TShiftState shift;
};

// How many times the lighting set-up ran: each run sets light 1's colour.
int SetupsIn(const GlRecorder& recorder) {
    // The text stops before the colour values, so a set-up is counted whatever colour it gives the
    // light.
    return recorder.Count("glLightfv(GL_LIGHT1, GL_DIFFUSE");
}

// One row of the key table. The change is applied to a copy of the fresh form's state, so it names
// only what differs from the start; frames and setups are totals over all the presses of the row.
struct KeyCase {
    std::string name;
    std::vector<Press> presses;
    std::function<void(DemoState&)> change;
    int frames;
    int setups;
};

// Serves both keys that do nothing and pairs of presses that must cancel out.
const auto kNoChange = [](DemoState&) {};

// Builds the table in three parts: each light's digit pressed once and twice, the rows written out
// by hand, and the keys that a modifier must disarm. Each row assumes a fresh form, with angles
// and position at 0, ambient at 0.5, and lights 1 to 4 and blending on.
std::vector<KeyCase> KeyCases() {
    std::vector<KeyCase> cases;
    for (int i = 0; i < 8; ++i) {
        // The virtual-key code of a digit is its character code, so the same value serves as the
        // key and, cast to char, as part of the row's name.
        const WORD digit = static_cast<WORD>('0' + i);
        // The change flips the light instead of setting it, since the start differs: digit 1 must
        // switch its light off, digit 5 must switch its light on. The index is captured by value
        // because the function is called after the loop has ended.
        cases.push_back({std::string("digit ") + char(digit),
                         {{digit, {}}},
                         [i](DemoState& s) { s.lights[i] = !s.lights[i]; },
                         1,
                         0});
        cases.push_back({std::string("digit ") + char(digit) + " twice",
                         {{digit, {}}, {digit, {}}},
                         kNoChange,
                         2,
                         0});
    }
    // The values are absolute, which works because each row starts from a new form: three right
    // arrows at 3 degrees give 9. In "B then plus" the set-up run by plus turns blending on again,
    // so only the ambient level differs, and the frames add up to 1 + 2 = 3.
    const std::vector<KeyCase> fixed = {
        {"8 only draws", {{'8', {}}}, kNoChange, 1, 0},
        {"9 only draws", {{'9', {}}}, kNoChange, 1, 0},
        {"left arrow", {{VK_LEFT, {}}}, [](DemoState& s) { s.rotY = -3; }, 1, 0},
        {"right arrow", {{VK_RIGHT, {}}}, [](DemoState& s) { s.rotY = 3; }, 1, 0},
        {"up arrow", {{VK_UP, {}}}, [](DemoState& s) { s.rotX = -3; }, 1, 0},
        {"down arrow", {{VK_DOWN, {}}}, [](DemoState& s) { s.rotX = 3; }, 1, 0},
        {"right arrow held for three key-downs",
         {{VK_RIGHT, {}}, {VK_RIGHT, {}}, {VK_RIGHT, {}}},
         [](DemoState& s) { s.rotY = 9; },
         3,
         0},
        {"plus", {{VK_OEM_PLUS, {}}}, [](DemoState& s) { s.ambient = 0.51f; }, 2, 1},
        {"minus", {{VK_OEM_MINUS, {}}}, [](DemoState& s) { s.ambient = 0.49f; }, 2, 1},
        {"A",
         {{'A', {}}},
         [](DemoState& s) { s.pointSmooth = s.lineSmooth = s.polygonSmooth = true; },
         1,
         0},
        {"A twice", {{'A', {}}, {'A', {}}}, kNoChange, 2, 0},
        {"B", {{'B', {}}}, [](DemoState& s) { s.blend = false; }, 1, 0},
        {"B twice", {{'B', {}}, {'B', {}}}, kNoChange, 2, 0},
        {"B then plus",
         {{'B', {}}, {VK_OEM_PLUS, {}}},
         [](DemoState& s) { s.ambient = 0.51f; },
         3,
         1},
        {"M", {{'M', {}}}, [](DemoState& s) { s.fog = true; }, 2, 0},
        {"M twice", {{'M', {}}, {'M', {}}}, kNoChange, 4, 0},
        {"N", {{'N', {}}}, [](DemoState& s) { s.room = true; }, 1, 0},
        {"N twice", {{'N', {}}, {'N', {}}}, kNoChange, 2, 0},
        {"Q", {{'Q', {}}}, [](DemoState& s) { s.animation = true; }, 1, 0},
        {"Q twice", {{'Q', {}}, {'Q', {}}}, kNoChange, 2, 0},
        {"Ctrl+Left", {{VK_LEFT, {ssCtrl}}}, [](DemoState& s) { s.posX = -0.1f; }, 1, 0},
        {"Ctrl+Right", {{VK_RIGHT, {ssCtrl}}}, [](DemoState& s) { s.posX = 0.1f; }, 1, 0},
        {"Ctrl+Up", {{VK_UP, {ssCtrl}}}, [](DemoState& s) { s.posY = 0.1f; }, 1, 0},
        {"Ctrl+Down", {{VK_DOWN, {ssCtrl}}}, [](DemoState& s) { s.posY = -0.1f; }, 1, 0},
        {"Shift+Left", {{VK_LEFT, {ssShift}}}, [](DemoState& s) { s.posX = -0.1f; }, 1, 0},
        {"Shift+Right", {{VK_RIGHT, {ssShift}}}, [](DemoState& s) { s.posX = 0.1f; }, 1, 0},
        {"Shift+Up", {{VK_UP, {ssShift}}}, [](DemoState& s) { s.posZ = -0.1f; }, 1, 0},
        {"Shift+Down", {{VK_DOWN, {ssShift}}}, [](DemoState& s) { s.posZ = 0.1f; }, 1, 0},
        // Each step is summed in double from the single-precision value: there and back
        // leaves the difference between -0.1f and -0.1, not 0. -0.1f is -0x1.99999ap-4,
        // 0.1 is 0x1.999999999999ap-4: the sum, -0x0.00000066666p-4, is -0x1.99999ap-30
        // (about -1.49e-9) in single precision.
        {"Shift+Left, Shift+Right",
         {{VK_LEFT, {ssShift}}, {VK_RIGHT, {ssShift}}},
         [](DemoState& s) { s.posX = -0x1.99999ap-30f; },
         2,
         0},
        {"Ctrl+Up, Ctrl+Down",
         {{VK_UP, {ssCtrl}}, {VK_DOWN, {ssCtrl}}},
         [](DemoState& s) { s.posY = 0x1.99999ap-30f; }, // the same sum with the signs turned
         2,
         0},
        {"Ctrl+Shift+Left",
         {{VK_LEFT, {ssCtrl, ssShift}}},
         [](DemoState& s) { s.posX = -0.2f; },
         1,
         0},
        {"Ctrl+Shift+Up",
         {{VK_UP, {ssCtrl, ssShift}}},
         [](DemoState& s) {
             // Ctrl moves along y and Shift along z, so with both held one press takes both steps,
             // yet draws a single frame. For Left the two act on the same axis, hence the -0.2f of
             // the row before.
             s.posY = 0.1f;
             s.posZ = -0.1f;
         },
         1,
         0},
        {"Ctrl+Shift+Down",
         {{VK_DOWN, {ssCtrl, ssShift}}},
         [](DemoState& s) {
             // The signs are opposite on the two axes: Down lowers y and raises z.
             s.posY = -0.1f;
             s.posZ = 0.1f;
         },
         1,
         0},
        {"Ctrl+Alt+Left", {{VK_LEFT, {ssCtrl, ssAlt}}}, [](DemoState& s) { s.posX = -0.1f; }, 1, 0},
        {"Shift+Alt+Up", {{VK_UP, {ssShift, ssAlt}}}, [](DemoState& s) { s.posZ = -0.1f; }, 1, 0},
        {"Alt+Left only draws", {{VK_LEFT, {ssAlt}}}, kNoChange, 1, 0},
        {"Shift alone only draws", {{VK_SHIFT, {ssShift}}}, kNoChange, 1, 0},
        {"Ctrl alone only draws", {{VK_CONTROL, {ssCtrl}}}, kNoChange, 1, 0},
        {"Alt alone only draws", {{VK_MENU, {ssAlt}}}, kNoChange, 1, 0},
        {"Z only draws", {{'Z', {}}}, kNoChange, 1, 0},
        {"F2 only draws", {{0x71, {}}}, kNoChange, 1, 0},
        {"space only draws", {{VK_SPACE, {}}}, kNoChange, 1, 0},
    };
    cases.insert(cases.end(), fixed.begin(), fixed.end());
    // A digit or a letter with any modifier changes nothing and draws one frame.
    struct Modifier {
        const char* name;
        TShiftState shift;
    };
    // Four modifiers by ten keys give 40 rows.
    const Modifier modifiers[] = {{"Shift", {ssShift}},
                                  {"Ctrl", {ssCtrl}},
                                  {"Alt", {ssAlt}},
                                  {"Ctrl+Shift", {ssCtrl, ssShift}}};
    // A sample with lights that start off (0, 7) and on (1), the switching letters, and the
    // ambient keys. Plus and minus draw two frames and run one set-up when pressed alone, so the
    // one frame and no set-up expected here show that the modifier disarms them. A row is named by
    // the key's number: Ctrl with A is "Ctrl+key 65".
    const WORD keys[] = {'0', '1', '7', 'A', 'B', 'M', 'N', 'Q', VK_OEM_PLUS, VK_OEM_MINUS};
    for (const Modifier& m : modifiers)
        for (WORD key : keys)
            cases.push_back({std::string(m.name) + "+key " + std::to_string(key),
                             {{key, m.shift}},
                             kNoChange,
                             1,
                             0});
    return cases;
}

class DemoKeys : public GuiTest {};

TEST_F(DemoKeys, EachKeyChangesWhatItMustAndDrawsItsFrames) {
    for (const KeyCase& c : KeyCases()) {
        SCOPED_TRACE(c.name);
        // A new form for each row, so that no switch or angle carries over from the row before.
        auto& form = MakeForm<DemoProbe>();
        const DemoState initial = StateOf(form);
        DemoState expected = initial;
        c.change(expected);
        // Created after the form and the first snapshot, so the calls made while the form was set
        // up are not counted.
        GlRecorder recorder;
        for (const Press& p : c.presses)
            form.PressKey(p.key, p.shift);
        EXPECT_EQ(StateOf(form), expected);
        EXPECT_EQ(recorder.Count("SwapBuffers"), c.frames);
        EXPECT_EQ(SetupsIn(recorder), c.setups);
        // OpenGL holds an error until it is read, so this one query covers all the calls of the
        // presses.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // Rows that end where they began may still have switched something on the way: "A twice"
        // enables and then disables smoothing. Hence the limit to a single press, and to rows
        // without a set-up, which enables lights. It follows that drawing a plain frame may call
        // neither function.
        if (c.presses.size() == 1 && expected == initial && c.setups == 0) {
            // Nothing switched: not even an attempt on a capability.
            EXPECT_EQ(recorder.Count("glEnable(") + recorder.Count("glDisable("), 0);
        }
        // After the row "Q" the animation is still running; it is stopped before its form is
        // destroyed.
        form.Timer1->SetEnabled(false);
        DestroyForm(form);
    }
}

// A system key-down is a key pressed with Alt, also when it comes as a bare message with
// no modifier held on the keyboard: Alt+Left only draws.
TEST_F(DemoKeys, ASystemKeyDownMessageCountsAsAltHeld) {
    auto& form = MakeForm<DemoProbe>();
    const DemoState initial = StateOf(form);
    GlRecorder recorder;
    // Bit 29 of a key message's LPARAM says that Alt is down, and the low word is the repeat
    // count, here 1. Taken as a plain left arrow, the message would leave rotY at -3.
    form.Perform(WM_SYSKEYDOWN, VK_LEFT, (LPARAM(1) << 29) | 1);
    EXPECT_EQ(StateOf(form), initial);
    EXPECT_EQ(recorder.Count("SwapBuffers"), 1);
}

// Pins the starting state that the key table builds on, such as B having to turn blending off.
TEST_F(DemoKeys, TheFormStartsWithLightsOneToFourAndBlendingOn) {
    auto& form = MakeForm<DemoProbe>();
    const DemoState s = StateOf(form);
    EXPECT_EQ(s.lights, (std::array<bool, 8>{false, true, true, true, true, false, false, false}));
    EXPECT_TRUE(s.blend);
    EXPECT_FALSE(s.fog || s.pointSmooth || s.lineSmooth || s.polygonSmooth || s.room ||
                 s.animation);
    EXPECT_EQ(s.ambient, 0.5f);
}

// Fifty steps of 0.01 from 0.5 would reach the limit in exact arithmetic, but rounding leaves the
// level just short of it. The 51st press would overshoot and has to land on the limit itself; the
// 52nd and 53rd have to stay there.
TEST_F(DemoKeys, AmbientStepsStopExactlyAtTheLimits) {
    struct Case {
        const char* name;
        WORD key;
        float limit;
    };
    const Case cases[] = {{"plus", VK_OEM_PLUS, 1.0f}, {"minus", VK_OEM_MINUS, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<DemoProbe>();
        for (int press = 1; press <= 50; ++press)
            form.PressKey(c.key);
        const float after50 = form.NatezenieSwiatlaOtoczenia();
        EXPECT_NE(after50, c.limit);
        // Upwards the gap is 2^-21, about 4.8e-7, and downwards about 1.8e-7, both within this
        // bound.
        EXPECT_LT(std::fabs(after50 - c.limit), 1e-6f);
        // Each step is summed in double and stored in single precision, worked step by
        // step: up, 0.5 + 50 x 0.01 ends at 1 - 2^-21 (0x1.fffffp-1); down at 0x1.87851ep-23
        // (about 1.82e-7). Steps summed in single precision would end down at 0x1.ap-23.
        EXPECT_EQ(after50, c.limit == 1.0f ? 0x1.fffffp-1f : 0x1.87851ep-23f);
        for (int press = 51; press <= 53; ++press) {
            SCOPED_TRACE(press);
            // A new recorder for each press, so the counts below belong to that press alone.
            GlRecorder recorder;
            form.PressKey(c.key);
            EXPECT_EQ(form.NatezenieSwiatlaOtoczenia(), c.limit);
            EXPECT_EQ(recorder.Count("SwapBuffers"), 2) << "a press at the limit still draws";
            EXPECT_EQ(SetupsIn(recorder), 1) << "and still sets up the lighting";
        }
        DestroyForm(form);
    }
}

// The lighting set-up enables lights 1 to 4 and blending again; the other switches stay.
TEST_F(DemoKeys, ALightingSetUpUndoesOnlyTheKeysOfLightsOneToFourAndBlending) {
    struct Trigger {
        const char* name;
        std::function<void(DemoProbe&)> run;
    };
    // Different ways to the same lighting set-up; each must leave the same state behind.
    const Trigger triggers[] = {
        {"WM_SIZE", [](DemoProbe& f) { f.Perform(WM_SIZE, SIZE_RESTORED, 0); }},
        {"WM_EXITSIZEMOVE", [](DemoProbe& f) { f.Perform(WM_EXITSIZEMOVE, 0, 0); }},
        {"plus then minus",
         [](DemoProbe& f) {
             // The pair has to bring the ambient level back exactly, as the comparison is exact.
             // 0.51f lies about 9.5e-9 below 0.51, so taking 0.01 off in double gives a value that
             // much below 0.5, and the nearest float is 0.5f.
             f.PressKey(VK_OEM_PLUS);
             f.PressKey(VK_OEM_MINUS);
         }},
        {"Enter", [](DemoProbe& f) { f.PressKey(VK_RETURN); }},
    };
    // Moves switches away from their start on both sides: lights 1 to 4 and blending go off, while
    // lights 0, 5 and 7, smoothing, fog and the room go on. Q is left out, so no animation turns
    // the cube between the two snapshots.
    const std::vector<WORD> keys = {'0', '1', '2', '3', '4', '5', '7', 'A', 'B', 'M', 'N'};
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.name);
        auto& form = MakeForm<DemoProbe>();
        for (WORD key : keys)
            form.PressKey(key);
        // Taken after the keys and before the trigger, then corrected by hand for the five
        // switches the set-up restores. All else must come through unchanged.
        DemoState expected = StateOf(form);
        for (int i = 1; i <= 4; ++i)
            expected.lights[i] = true;
        expected.blend = true;
        t.run(form);
        EXPECT_EQ(StateOf(form), expected);
        // Guards against an empty pass: had these keys done nothing, there would be no switched
        // state for the set-up to preserve.
        EXPECT_TRUE(expected.lights[0] && expected.lights[5] && expected.lights[7] &&
                    expected.fog && expected.pointSmooth && expected.room);
        DestroyForm(form);
    }
}

TEST_F(DemoKeys, APaintDoesNotSetUpTheLighting) {
    auto& form = MakeForm<DemoProbe>();
    // Light 1 serves as the marker: a set-up during the paint would switch it on again.
    form.PressKey('1');
    form.Perform(WM_PAINT, 0, 0);
    EXPECT_FALSE(IsEnabled(GL_LIGHT1));
}

// Here the size change comes from the X server, not from a message the test sends to the form
// itself.
TEST_F(DemoKeys, LightOneComesBackAfterARealResize) {
    auto& form = MakeForm<DemoProbe>();
    ShowAndWait(form);
    form.PressKey('1');
    // Without this the last check could pass on a light that had never gone out.
    ASSERT_FALSE(IsEnabled(GL_LIGHT1));
    const int width = form.ClientWidth();
    xtools::Resize(xtools::DefaultConnection(), HostTesting::NativeWindowId(form.Handle()),
                   width - 50, form.ClientHeight());
    // The server carries out the resize in its own time, so the light is looked at only once the
    // form has taken on the new width.
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return form.ClientWidth() == width - 50; }));
    EXPECT_TRUE(IsEnabled(GL_LIGHT1));
}

TEST_F(DemoKeys, TheKeysFrameShowsTheChange) {
    struct Case {
        const char* name;
        Press press;
        std::string call; // a call the frame must make
        int times;        // how often
    };
    const Case cases[] = {
        {"left arrow", {VK_LEFT, {}}, "glRotatef(-3, 0, 1, 0)", 1},
        {"down arrow", {VK_DOWN, {}}, "glRotatef(3, 1, 0, 0)", 1},
        // 0.1f is 0.100000001490116..., nine digits as the recorder prints.
        {"Ctrl+Right", {VK_RIGHT, {ssCtrl}}, "glTranslatef(0.100000001, 0, 0)", 1},
        {"Shift+Down", {VK_DOWN, {ssShift}}, "glTranslatef(0, 0, 0.100000001)", 1},
        {"N draws the room and the cube", {'N', {}}, "glBegin(GL_QUADS)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<DemoProbe>();
        GlRecorder recorder;
        form.PressKey(c.press.key, c.press.shift);
        // Exactly one frame, so the count that follows is the number of calls within a single
        // frame.
        ASSERT_EQ(recorder.Count("SwapBuffers"), 1);
        EXPECT_EQ(recorder.Count(c.call), c.times);
        DestroyForm(form);
    }
}

TEST_F(DemoKeys, ASwitchesTheThreeSmoothingStatesInOrder) {
    auto& form = MakeForm<DemoProbe>();
    // Each name carries its closing bracket, so that verb and name join into the full text of a
    // recorded call, such as glEnable(GL_POINT_SMOOTH).
    const std::vector<std::string> smooth = {"GL_POINT_SMOOTH)", "GL_LINE_SMOOTH)",
                                             "GL_POLYGON_SMOOTH)"};
    // The same form serves both rounds, and the order matters: the first A must enable the three
    // states and the second must disable them.
    for (const char* verb : {"glEnable(", "glDisable("}) {
        SCOPED_TRACE(verb);
        GlRecorder recorder;
        form.PressKey('A');
        std::vector<std::string> switched;
        // A search from the end limited to position 0 is a test for a prefix. Both verbs are
        // collected in each round, so a stray call of the wrong one makes the lists differ.
        for (const std::string& call : recorder.Calls())
            if (call.rfind("glEnable(", 0) == 0 || call.rfind("glDisable(", 0) == 0)
                if (call.find("_SMOOTH") != std::string::npos)
                    switched.push_back(call);
        std::vector<std::string> expected;
        for (const std::string& cap : smooth)
            expected.push_back(verb + cap);
        EXPECT_EQ(switched, expected);
    }
}

TEST_F(DemoKeys, TheAnimationTurnsTheCubeUntilQAgain) {
    auto& form = MakeForm<DemoProbe>();
    GlRecorder recorder;
    // The handler is called directly, so these ten ticks don't depend on the clock. Each adds 1
    // degree to FRotY, which stays exact in a float, and about 0.1 to FRotX, which does not, hence
    // the tolerance on the second.
    for (int tick = 1; tick <= 10; ++tick)
        form.Timer1Timer(form.Timer1);
    EXPECT_EQ(form.FRotY, 10.0f);
    EXPECT_NEAR(form.FRotX, 1.0, 1e-5);
    EXPECT_EQ(recorder.Count("SwapBuffers"), 10);

    // Timer1 ticks as often as the inertia timer, every 10 ms: during the 167 ticks of a
    // flick's turn the animation turns the cube by about 167 degrees.
    form.PressKey('Q');
    const float start = form.FRotY;
    // Mouse messages pack x in the low word and y in the high word: the button goes down at (100,
    // 100), moves 5 pixels to the right and is released there, which must set off the inertia.
    form.Perform(WM_LBUTTONDOWN, MK_LBUTTON, 100 | (100 << 16));
    form.Perform(WM_MOUSEMOVE, MK_LBUTTON, 105 | (100 << 16));
    form.Perform(WM_LBUTTONUP, 0, 105 | (100 << 16));
    ASSERT_TRUE(form.FInertiaTimer->Enabled());
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return !form.FInertiaTimer->Enabled(); }, 60000))
        << "the turn never stopped";
    // The timers are only compared roughly, within a factor of two: the turn must lie between 83.5
    // and 334 degrees, which leaves room for ticks that come late or are merged.
    EXPECT_GT(form.FRotY - start, 167 / 2.0) << "Timer1 ticks less often than the inertia";
    EXPECT_LT(form.FRotY - start, 167 * 2.0) << "Timer1 ticks more often than the inertia";
    form.PressKey('Q');
    // Read after the second Q, so the exact comparison at the end fails if even one more tick
    // turns the cube.
    const float stopped = form.FRotY;
    // Ten periods of a timer with Timer1's interval: a tick after Q would be due by then.
    MarkerTimer marker(form.Timer1->Interval());
    ASSERT_TRUE(marker.WaitForTicks(10));
    EXPECT_EQ(form.FRotY, stopped);
}

} // namespace
