// The view's window procedure, message by message: orbit, pan, zoom, the inertia start,
// sizes and paints, the three keys and the system commands. Each case runs a sequence
// of messages through the real WndProc and compares the whole navigation state and the
// frames drawn with what the sequence must leave.
#include "tests/support/AboutBoxText.h"
#include "tests/support/GlRecorder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewProbe.h"
#include "tests/support/WindowMessages.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Nine significant digits are enough to tell any two floats apart, so equal text means equal float
// values. The text also shows float rounding: 0.2 held as a float prints as 0.200000003, not 0.2,
// which is why the callers narrow to float before they format.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// The calls of the last frame drawn, from its glClearColor to its SwapBuffers.
std::vector<std::string> LastFrame(const GlRecorder& recorder) {
    // The search runs backwards, so the first glClearColor it meets opens the newest frame; calls
    // of earlier frames cannot satisfy a check on the last one. The decrement inside the condition
    // lets the unsigned index stop after 0 without wrapping, also when nothing was recorded.
    const auto& calls = recorder.Calls();
    for (std::size_t i = calls.size(); i-- > 0;)
        if (calls[i].rfind("glClearColor", 0) == 0)
            return {calls.begin() + static_cast<long>(i), calls.end()};
    // With no frame recorded the result is empty, so a search for an expected call in it fails
    // instead of reading past the end.
    return {};
}

// Compares the whole text, arguments included: a call with the right name but another angle does
// not match.
bool Contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Builds the recorder's text for a turn about X (1, 0) or Y (0, 1). The angle goes through float
// because glRotatef takes floats; without the cast 0.2 would print differently from the value that
// reached GL.
std::string Rotation(double angle, int x, int y) {
    return "glRotatef(" + Number(static_cast<float>(angle)) + ", " + std::to_string(x) + ", " +
           std::to_string(y) + ", 0)";
}

// The same for the pan. The x and y are the sum of committed and dragged offsets, as a frame moves
// by both in one call.
std::string Pan(double x, double y) {
    return "glTranslatef(" + Number(static_cast<float>(x)) + ", " + Number(static_cast<float>(y)) +
           ", 0)";
}

// One row of the mouse table. The expected state is a copy of the starting state with the after
// function applied to it, so a field which that function does not touch must come through the
// messages unchanged.
struct NavigationCase {
    std::string name;
    std::function<void(ViewState&)> before; // changes to the fresh form's state
    std::vector<Message> messages;
    std::function<void(ViewState&)> after; // what the messages must change in that state
    // Compared with the number of SwapBuffers calls over the whole sequence. 0 is stricter: then
    // no GL call at all may be recorded.
    int frames;
    // May be empty; then the frames are counted but their contents are not compared.
    std::vector<std::string> lastFrameCalls; // calls the last frame must contain
};

// Serves on both sides of a case: as before it starts from the fresh form, as after it demands
// that the messages leave the state exactly as it was.
const auto kNothing = [](ViewState&) {};

// The state a press at (x, y) leaves: press and last point, speeds 0, no turn.
auto Pressed(int x, int y) {
    // Returns a function, so it can stand alone as an expectation or be run first inside a longer
    // one, which then overwrites what later moves change. The point is captured by value because
    // the function is called long after Pressed has returned.
    return [x, y](ViewState& s) {
        s.mouseDownX = s.lastX = x;
        s.mouseDownY = s.lastY = y;
        // A press clears the speeds as well as the turn. That is what makes a press and release
        // without a move end at rest, even if the view was turning before.
        s.speedPhi = s.speedTheta = 0;
        s.turning = false;
    };
}

// Left-drag moves that change nothing: other buttons or a modifier with the left one.
std::vector<NavigationCase> IgnoredMoves() {
    struct Flags {
        const char* name;
        WPARAM flags;
    };
    // A drag needs its own button flag and nothing else in wParam. Each entry here is therefore
    // neither a left nor a right drag, whichever button was pressed first, and the state must stay
    // as the press left it.
    const Flags flags[] = {
        {"no button", 0},
        {"left with Shift", MK_LBUTTON | MK_SHIFT},
        {"left with Ctrl", MK_LBUTTON | MK_CONTROL},
        {"left and right", MK_LBUTTON | MK_RBUTTON},
        {"left and middle", MK_LBUTTON | MK_MBUTTON},
        {"middle", MK_MBUTTON},
        {"right with Shift", MK_RBUTTON | MK_SHIFT},
        {"right with Ctrl", MK_RBUTTON | MK_CONTROL},
        {"left with back", MK_LBUTTON | MK_XBUTTON1},
        {"left with forward", MK_LBUTTON | MK_XBUTTON2},
        {"right with back", MK_RBUTTON | MK_XBUTTON1},
        {"right with forward", MK_RBUTTON | MK_XBUTTON2},
        {"back", MK_XBUTTON1},
    };
    std::vector<NavigationCase> cases;
    for (const Flags& f : flags) {
        // The offset of 50 and 10 pixels would give a turn of 10 and 2 degrees if the move were
        // accepted, so a wrongly handled flag shows in the state as well as in the frame count.
        cases.push_back({std::string("left press, move with ") + f.name,
                         kNothing,
                         {LDown(100, 100), Move(150, 110, f.flags)},
                         Pressed(100, 100),
                         0,
                         {}});
        // From (100, 100) to (25, 175) is 75 pixels left and 75 down, which a pan would turn into
        // -1 and -1.
        cases.push_back({std::string("right press, move with ") + f.name,
                         kNothing,
                         {RDown(100, 100), Move(25, 175, f.flags)},
                         Pressed(100, 100),
                         0,
                         {}});
    }
    return cases;
}

std::vector<NavigationCase> NavigationCases() {
    // The real screen size is needed for the case that moves one pixel beyond it, so the table is
    // built at run time inside a test and not as a constant.
    const int w = Screen->Width();
    const int h = Screen->Height();
    // The scales behind the numbers: a left drag turns 1 degree per 5 pixels, Phi from x and Theta
    // from y; a right drag on the fresh form moves 1 unit per 75 pixels, with y counted upwards. A
    // speed is the pixel distance of the last accepted left-drag move.
    std::vector<NavigationCase> cases = {
        {"left drag 50 right and 10 down",
         kNothing,
         {LDown(100, 100), LMove(150, 110)},
         [](ViewState& s) {
             Pressed(100, 100)(s);
             s.dragPhi = 10;
             s.dragTheta = 2;
             s.speedPhi = 50;
             s.speedTheta = 10;
             s.lastX = 150;
             s.lastY = 110;
         },
         1,
         {Rotation(10, 0, 1), Rotation(2, 1, 0)}},
        {"that drag released",
         kNothing,
         {LDown(100, 100), LMove(150, 110), LUp(150, 110)},
         [](ViewState& s) {
             // The release moves the drag into the camera angles and leaves the drag at 0, as in
             // the starting state. The sum on screen does not change, so the release draws no
             // frame of its own and the count stays 1.
             Pressed(100, 100)(s);
             s.cameraPhi = 10;
             s.cameraTheta = 2;
             s.speedPhi = 50;
             s.speedTheta = 10;
             s.lastX = 150;
             s.lastY = 110;
             s.turning = true;
         },
         1,
         {Rotation(10, 0, 1), Rotation(2, 1, 0)}},
        {"the frame shows committed plus drag",
         [](ViewState& s) {
             s.cameraPhi = 30;
             s.cameraTheta = 5;
         },
         {LDown(0, 0), LMove(50, 10)},
         [](ViewState& s) {
             // The committed angles stay at 30 and 5 while the button is down; only the frame adds
             // the drag, 30 + 10 = 40 and 5 + 2 = 7.
             Pressed(0, 0)(s);
             s.dragPhi = 10;
             s.dragTheta = 2;
             s.speedPhi = 50;
             s.speedTheta = 10;
             s.lastX = 50;
             s.lastY = 10;
         },
         1,
         {Rotation(40, 0, 1), Rotation(7, 1, 0)}},
        {"offsets from the press point, speeds from the last step",
         kNothing,
         {LDown(200, 200), LMove(210, 200), LMove(230, 195)},
         [](ViewState& s) {
             // The angles use the whole way from the press, (230 - 200) / 5 = 6 and (195 - 200) /
             // 5 = -1. The speeds use only the last step, 230 - 210 = 20 and 195 - 200 = -5.
             Pressed(200, 200)(s);
             s.dragPhi = 6;
             s.dragTheta = -1;
             s.speedPhi = 20;
             s.speedTheta = -5;
             s.lastX = 230;
             s.lastY = 195;
         },
         2,
         {Rotation(6, 0, 1), Rotation(-1, 1, 0)}},
        {"an ignored move in a drag leaves speeds and last point",
         kNothing,
         {LDown(100, 100), LMove(110, 100), Move(150, 130, MK_LBUTTON | MK_SHIFT)},
         [](ViewState& s) {
             // The Shift move to (150, 130) must not become the last point either, or the next
             // accepted move would get its speed from the wrong place.
             Pressed(100, 100)(s);
             s.dragPhi = 2;
             s.speedPhi = 10;
             s.lastX = 110;
         },
         1,
         {Rotation(2, 0, 1)}},
        {"right drag 75 right and 75 up",
         kNothing,
         {RDown(300, 300), RMove(375, 225)},
         [](ViewState& s) {
             // A pan leaves the speeds at 0 and the last point at the press: both belong to the
             // orbit only, so a pan cannot start a turn.
             Pressed(300, 300)(s);
             s.dragX = 1;
             s.dragY = 1;
         },
         1,
         {Pan(1, 1)}},
        {"that pan released",
         kNothing,
         {RDown(300, 300), RMove(375, 225), RUp(375, 225)},
         [](ViewState& s) {
             Pressed(300, 300)(s);
             s.cameraX = 1;
             s.cameraY = 1;
         },
         1,
         {Pan(1, 1)}},
        {"right drag 75 left and 150 down adds to the pan",
         [](ViewState& s) {
             s.cameraX = 2;
             s.cameraY = 3;
         },
         {RDown(300, 300), RMove(225, 450)},
         [](ViewState& s) {
             // 75 left is -1 and 150 down is -2, so the frame shows 2 - 1 = 1 and 3 - 2 = 1 while
             // the committed pan stays at (2, 3).
             Pressed(300, 300)(s);
             s.dragX = -1;
             s.dragY = -2;
         },
         1,
         {Pan(1, 1)}},
        {"a left release does not commit a pan",
         kNothing,
         {RDown(0, 0), RMove(75, 0), LUp(75, 0)},
         [](ViewState& s) {
             // The drag stays pending and uncommitted, because each button's release commits only
             // its own kind of drag.
             Pressed(0, 0)(s);
             s.dragX = 1;
         },
         1,
         {Pan(1, 0)}},
        {"a right release does not commit an orbit",
         kNothing,
         {LDown(0, 0), LMove(50, 0), RUp(50, 0)},
         [](ViewState& s) {
             Pressed(0, 0)(s);
             s.dragPhi = 10;
             s.speedPhi = 50;
             s.lastX = 50;
         },
         1,
         {Rotation(10, 0, 1)}},
        {"low words 65535 and 65534 read as -1 and -2",
         kNothing,
         {LDown(10, 10), {WM_MOUSEMOVE, MK_LBUTTON, 0xFFFEFFFF}},
         [](ViewState& s) {
             // The two halves of 0xFFFEFFFF are read as signed 16-bit numbers, which happens when
             // the mouse is dragged off the left or top edge. From (10, 10) to (-1, -2) is -11 and
             // -12 pixels. The press in the next case, by contrast, keeps 65535 as it is.
             Pressed(10, 10)(s);
             s.dragPhi = -11 / 5.0f;
             s.dragTheta = -12 / 5.0f;
             s.speedPhi = -11;
             s.speedTheta = -12;
             s.lastX = -1;
             s.lastY = -2;
         },
         1,
         {}},
        {"a press takes no screen test",
         kNothing,
         {LDown(0xFFFF, 0xFFFF)},
         Pressed(65535, 65535),
         0,
         {}},
        {"one past the screen size stays positive",
         kNothing,
         {LDown(0, 0), LMove(w + 1, h + 1)},
         [w, h](ViewState& s) {
             // The sign of a move's coordinate depends on its 16-bit value alone and not on the
             // screen's size, so a point just outside the screen must not flip to a negative one.
             Pressed(0, 0)(s);
             s.dragPhi = static_cast<float>((w + 1) / 5.0);
             s.dragTheta = static_cast<float>((h + 1) / 5.0);
             s.speedPhi = static_cast<float>(w + 1);
             s.speedTheta = static_cast<float>(h + 1);
             s.lastX = w + 1;
             s.lastY = h + 1;
         },
         1,
         {}},
        {"32767 is the largest position, 32768 the most negative",
         kNothing,
         {LDown(0, 0), LMove(32767, 32768)},
         [](ViewState& s) {
             // The two sides of the sign change in one move: x = 32767 stays, y = 32768 becomes
             // -32768. Divided by 5 these give 6553.4 and -6553.6 degrees, and a drag is not
             // wrapped before its release.
             Pressed(0, 0)(s);
             s.dragPhi = static_cast<float>(32767 / 5.0);
             s.dragTheta = static_cast<float>(-32768 / 5.0);
             s.speedPhi = 32767;
             s.speedTheta = -32768;
             s.lastX = 32767;
             s.lastY = -32768;
         },
         1,
         {}},
        {"press and release without a move start no turn",
         [](ViewState& s) {
             s.turning = true;
             s.speedPhi = 4;
             s.speedTheta = -1;
         },
         {LDown(5, 5), LUp(5, 5)},
         Pressed(5, 5),
         0,
         {}},
        {"a last step of 0 starts no turn",
         kNothing,
         {LDown(100, 100), LMove(110, 100), LMove(110, 100), LUp(110, 100)},
         [](ViewState& s) {
             // The second move repeats the point, so the last step and both speeds are 0, and the
             // release finds nothing to keep turning. The 10 pixels of the first move are still
             // committed as 2 degrees, and the repeated move still draws its frame.
             Pressed(100, 100)(s);
             s.cameraPhi = 2;
             s.lastX = 110;
         },
         2,
         {}},
        {"a vertical last step alone starts the turn",
         kNothing,
         {LDown(100, 100), LMove(100, 101), LUp(100, 101)},
         [](ViewState& s) {
             // One speed other than 0 is enough to start the turn; here x never moved and only
             // Theta has 1 pixel, 0.2 degrees.
             Pressed(100, 100)(s);
             s.cameraTheta = 0.2f;
             s.speedTheta = 1;
             s.lastY = 101;
             s.turning = true;
         },
         1,
         {}},
        {"with inertia off a flick starts no turn",
         [](ViewState& s) { s.inertia = false; },
         {LDown(100, 100), LMove(150, 110), LUp(150, 110)},
         [](ViewState& s) {
             // The speeds are still recorded with inertia off; only the turn is withheld.
             Pressed(100, 100)(s);
             s.cameraPhi = 10;
             s.cameraTheta = 2;
             s.speedPhi = 50;
             s.speedTheta = 10;
             s.lastX = 150;
             s.lastY = 110;
         },
         1,
         {}},
        {"a right press stops a turn",
         [](ViewState& s) {
             s.turning = true;
             s.speedPhi = 3;
             s.speedTheta = 1;
         },
         {RDown(7, 8)},
         Pressed(7, 8),
         0,
         {}},
        {"a right press in a left drag measures from the new point",
         kNothing,
         {LDown(100, 100), LMove(150, 100), RDown(200, 100), LMove(210, 100)},
         [](ViewState& s) {
             // The second press replaces the press point and the last point, so the last move
             // counts 210 - 200 = 10 pixels: 2 degrees and speed 10. The 10 degrees dragged before
             // it are dropped, not committed, and Phi stays as it was at the start.
             Pressed(200, 100)(s);
             s.dragPhi = 2;
             s.speedPhi = 10;
             s.lastX = 210;
         },
         2,
         {Rotation(2, 0, 1)}},
    };
    // The single wrap pass of a left release.
    struct Wrap {
        const char* name;
        float phi, theta;
        Message press, move;
        float phiAfter, thetaAfter;
    };
    // One pass adds or takes 360 at most once, so a large drag can leave an angle outside 0 to
    // 360: 1875 / 5 = 375, 350 + 375 = 725, stored as 365. Likewise -100 - 300 = -400 is stored as
    // -40. Exactly 360 already wraps, to 0.
    const Wrap wraps[] = {
        {"350 + 375 is stored as 365", 350, 0, LDown(0, 0), LMove(1875, 0), 365, 0},
        {"10 - 20 is stored as 350", 10, 0, LDown(500, 0), LMove(400, 0), 350, 0},
        {"0 + 360 is stored as 0", 0, 0, LDown(0, 0), LMove(1800, 0), 0, 0},
        {"700 + 100 is stored as 440", 700, 0, LDown(0, 0), LMove(500, 0), 440, 0},
        {"-100 - 300 is stored as -40", -100, 0, LDown(1600, 0), LMove(100, 0), -40, 0},
        {"Theta 350 + 20 is stored as 10", 0, 350, LDown(0, 0), LMove(0, 100), 0, 10},
        {"Theta 10 - 20 is stored as 350", 0, 10, LDown(0, 500), LMove(0, 400), 0, 350},
    };
    for (const Wrap& wrap : wraps) {
        // The points are unpacked from the messages themselves, so the expected state and the
        // release cannot drift apart from the press and move given in the table.
        const int x0 = LowWord(wrap.press.lParam), y0 = HighWord(wrap.press.lParam);
        const int x1 = LowWord(wrap.move.lParam), y1 = HighWord(wrap.move.lParam);
        // Both functions hold copies of the table values: the cases are returned and run after
        // this array is gone, so a capture by reference would dangle.
        cases.push_back({wrap.name,
                         [wrap](ViewState& s) {
                             s.cameraPhi = wrap.phi;
                             s.cameraTheta = wrap.theta;
                         },
                         {wrap.press, wrap.move, LUp(x1, y1)},
                         [=](ViewState& s) {
                             Pressed(x0, y0)(s);
                             s.cameraPhi = wrap.phiAfter;
                             s.cameraTheta = wrap.thetaAfter;
                             // There is a single move, so the last step is the whole way from
                             // press to move, for example 1875, and since it is never 0 in this
                             // table each case also ends turning.
                             s.speedPhi = static_cast<float>(x1 - x0);
                             s.speedTheta = static_cast<float>(y1 - y0);
                             s.lastX = x1;
                             s.lastY = y1;
                             s.turning = true;
                         },
                         1,
                         {}});
    }
    // Double-clicks, the middle, back and forward buttons are not the view's business.
    const auto turning = [](ViewState& s) {
        // Starts from a running turn with known points, so that a message wrongly taken for a
        // press would show: it would stop the turn, clear the speeds and move the press point to
        // (50, 60).
        s.turning = true;
        s.speedPhi = 4;
        s.speedTheta = 2;
        s.mouseDownX = s.lastX = 1;
        s.mouseDownY = s.lastY = 1;
    };
    for (UINT msg : {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP,
                     WM_MBUTTONDBLCLK, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK})
        cases.push_back({"message " + std::to_string(msg) + " is ignored",
                         turning,
                         {{msg, MK_LBUTTON, PointParam(50, 60)}},
                         kNothing,
                         0,
                         {}});
    // The loop variable is a plain reference to a temporary vector that lives until the loop ends,
    // so its entries can be moved out.
    for (NavigationCase& ignored : IgnoredMoves())
        cases.push_back(std::move(ignored));
    return cases;
}

class Messages : public GuiTest {};

TEST_F(Messages, MouseSequencesMoveTheCameraAsTheyMust) {
    for (const NavigationCase& c : NavigationCases()) {
        SCOPED_TRACE(c.name);
        // A fresh form for each case keeps drags, speeds and turns of one sequence out of the
        // next.
        auto& form = MakeForm<ViewProbe>();
        ViewState start = StateOf(form);
        c.before(start);
        ApplyState(form, start);
        // Taken before the messages run and from the state applied, not read back later, so that
        // it cannot pick up what the messages do.
        ViewState expected = start;
        c.after(expected);

        // Made only after the form is built and its state applied; the GL calls of construction
        // would otherwise spoil the frame counts.
        GlRecorder recorder;
        Send(form, c.messages);
        EXPECT_EQ(StateOf(form), expected);
        EXPECT_EQ(recorder.Count("SwapBuffers"), c.frames);
        if (c.frames == 0) {
            // The message after the check is evaluated only when the check fails, so front() is
            // never called on an empty list.
            EXPECT_TRUE(recorder.Calls().empty())
                << "no GL call at all, first: " << recorder.Calls().front();
        }
        for (const std::string& call : c.lastFrameCalls)
            EXPECT_TRUE(Contains(LastFrame(recorder), call)) << call;
        // Some cases end with a turn started; with the timer off, no further tick is due while the
        // form is taken down.
        form.FInertiaTimer->SetEnabled(false);
        DestroyForm(form);
    }
}

TEST_F(Messages, EachWheelMessageZoomsByOneFactor) {
    struct WheelCase {
        const char* name;
        float before;
        std::vector<Message> messages;
        float after;
        int frames;
    };
    // Only the sign of the delta counts: positive multiplies the distance by 1.1, negative by 0.9.
    // So 10 becomes 11 and then 12.1, or 9 and then 8.1, and one step each way ends at 11 * 0.9 =
    // 9.9, not back at 10.
    const std::vector<WheelCase> cases = {
        {"+120 from 10", 10, {Wheel(120)}, 11, 1},
        {"+120 twice from 10", 10, {Wheel(120), Wheel(120)}, 12.1f, 2},
        {"-120 from 10", 10, {Wheel(-120)}, 9, 1},
        {"-120 twice from 10", 10, {Wheel(-120), Wheel(-120)}, 8.1f, 2},
        {"+240 is one step", 10, {Wheel(240)}, 11, 1},
        {"+1 is one step", 10, {Wheel(1)}, 11, 1},
        {"-1 is one step", 10, {Wheel(-1)}, 9, 1},
        {"-32768 is one step", 10, {Wheel(-32768)}, 9, 1},
        {"+32767 is one step", 10, {Wheel(32767)}, 11, 1},
        {"the MK_ flags do not matter",
         10,
         {Wheel(120, MK_SHIFT | MK_CONTROL | MK_RBUTTON)},
         11,
         1},
        {"0 zooms nothing and draws nothing", 10, {Wheel(0)}, 10, 0},
        {"0 between two steps", 10, {Wheel(120), Wheel(0), Wheel(-120)}, 9.9f, 2},
        {"no lower limit", 0.5f, {Wheel(120)}, 0.55f, 1},
    };
    auto& form = MakeForm<ViewProbe>();
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The form is shared by all the cases, so the distance is set anew each time; the expected
        // state is read after that and differs in the distance alone.
        form.FCameraR = c.before;
        ViewState expected = StateOf(form);
        expected.cameraR = c.after;
        GlRecorder recorder;
        Send(form, c.messages);
        EXPECT_EQ(StateOf(form), expected);
        EXPECT_EQ(recorder.Count("SwapBuffers"), c.frames);
        if (c.frames > 0) {
            // The eye sits on the z axis at the zoom distance and looks at the origin, so the new
            // distance must appear as the third argument. It is formatted from the float, 12.1 as
            // 12.1000004.
            EXPECT_TRUE(Contains(LastFrame(recorder),
                                 "gluLookAt(0, 0, " + Number(c.after) + ", 0, 0, 0, 0, 1, 0)"));
        } else {
            EXPECT_TRUE(recorder.Calls().empty());
        }
    }
}

TEST_F(Messages, SizesAndPaintsRedrawAndOtherMessagesDoNot) {
    struct Redraw {
        const char* name;
        Message message;
        int frames;
        int viewports;
    };
    // A paint redraws without touching the viewport; sizes and the end of a sizing set the
    // viewport and draw once. A minimised size draws here too, because no SC_MINIMIZE came before
    // it. Bit 29 in lParam is the flag that Alt is held, the low 1 is the repeat count.
    const Redraw cases[] = {
        {"WM_PAINT", {WM_PAINT, 0, 0}, 1, 0},
        {"WM_SIZE", {WM_SIZE, SIZE_RESTORED, PointParam(640, 480)}, 1, 1},
        {"WM_SIZE minimised", {WM_SIZE, SIZE_MINIMIZED, 0}, 1, 1},
        {"WM_EXITSIZEMOVE", {WM_EXITSIZEMOVE, 0, 0}, 1, 1},
        {"WM_KEYUP", {WM_KEYUP, VK_RETURN, 1}, 0, 0},
        {"WM_SYSKEYDOWN Enter", {WM_SYSKEYDOWN, VK_RETURN, 1 | (1 << 29)}, 0, 0},
        {"WM_SYSKEYDOWN F1", {WM_SYSKEYDOWN, VK_F1, 1 | (1 << 29)}, 0, 0},
        {"WM_KEYDOWN of another key", {WM_KEYDOWN, 'A', 1}, 0, 0},
        {"WM_SYSCOMMAND", {WM_SYSCOMMAND, SC_MAXIMIZE, 0}, 0, 0},
        {"WM_TIMER", {WM_TIMER, 1, 0}, 0, 0},
    };
    ModalBoxLog boxes;
    auto& form = MakeForm<ViewProbe>();
    for (const Redraw& c : cases) {
        SCOPED_TRACE(c.name);
        ViewState expected = StateOf(form);
        // The command is the one message in the table that changes the state: it is tracked at
        // once, without a frame.
        if (c.message.msg == WM_SYSCOMMAND)
            expected.maximized = true;
        GlRecorder recorder;
        form.Perform(c.message.msg, c.message.wParam, c.message.lParam);
        EXPECT_EQ(recorder.Count("SwapBuffers"), c.frames);
        EXPECT_EQ(recorder.Count("glViewport"), c.viewports);
        EXPECT_EQ(StateOf(form), expected);
        // The form is shared, so the flag set by SC_MAXIMIZE is cleared before the next case.
        form.FMaximized = false;
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << "only WM_KEYDOWN F1 opens the about box";
}

// Minimised by SC_MINIMIZE, the view draws nothing (its ticks and paints included) until a
// message says the window is back: a restore or maximise command, a size of another kind,
// or a paint. The counts: the messages' own frames, then one of a RenderFrame after them.
TEST_F(Messages, MinimisedTheViewDrawsNothingUntilTheWindowIsBack) {
    struct BackCase {
        const char* name;
        std::vector<Message> messages;
        int frames;
    };
    // A command that brings the window back draws nothing itself, so only the RenderFrame after it
    // counts: 1. A size or a paint draws its own frame as well: 2. Where the view still counts as
    // minimised, the RenderFrame is swallowed too: 0.
    const std::vector<BackCase> cases = {
        {"nothing more", {}, 0},
        {"a minimised size", {{WM_SIZE, SIZE_MINIMIZED, 0}}, 0},
        {"another command (SC_MOVE)", {Command(0xF010)}, 0},
        {"SC_RESTORE", {Command(SC_RESTORE)}, 1},
        {"SC_MAXIMIZE", {Command(SC_MAXIMIZE)}, 1},
        {"a restored size", {{WM_SIZE, SIZE_RESTORED, PointParam(640, 480)}}, 2},
        {"a maximised size", {{WM_SIZE, SIZE_MAXIMIZED, PointParam(640, 480)}}, 2},
        {"a paint", {{WM_PAINT, 0, 0}}, 2},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<ViewProbe>();
        form.Perform(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        // Starts after the minimise command, so the counts cover only what follows it.
        GlRecorder recorder;
        Send(form, c.messages);
        form.RenderFrame();
        EXPECT_EQ(recorder.Count("SwapBuffers"), c.frames);
        DestroyForm(form);
    }
}

TEST_F(Messages, EnterAndTheSystemCommandsTrackTheMaximisedState) {
    struct StateCase {
        const char* name;
        std::vector<Message> messages;
        bool maximized;
    };
    // The command value is compared whole. 0xF032 and 0xF122 differ from SC_MAXIMIZE and
    // SC_RESTORE in their low bits and leave the flag alone, so an Enter after 0xF032 still
    // maximises. SC_MINIMIZE does not clear the flag either.
    const std::vector<StateCase> cases = {
        {"Enter", {Key(VK_RETURN)}, true},
        {"Enter twice", {Key(VK_RETURN), Key(VK_RETURN)}, false},
        {"SC_MAXIMIZE", {Command(SC_MAXIMIZE)}, true},
        {"SC_MAXIMIZE then SC_RESTORE", {Command(SC_MAXIMIZE), Command(SC_RESTORE)}, false},
        {"SC_MAXIMIZE then Enter restores", {Command(SC_MAXIMIZE), Key(VK_RETURN)}, false},
        {"0xF032 leaves it alone", {Command(0xF032)}, false},
        {"0xF032 then Enter maximises", {Command(0xF032), Key(VK_RETURN)}, true},
        {"0xF032, Enter, Enter restores", {Command(0xF032), Key(VK_RETURN), Key(VK_RETURN)}, false},
        {"SC_MAXIMIZE then 0xF122 stays", {Command(SC_MAXIMIZE), Command(0xF122)}, true},
        {"SC_MAXIMIZE then SC_MINIMIZE stays", {Command(SC_MAXIMIZE), Command(SC_MINIMIZE)}, true},
        {"SC_RESTORE on a restored window", {Command(SC_RESTORE)}, false},
        {"Enter then SC_RESTORE", {Key(VK_RETURN), Command(SC_RESTORE)}, false},
        {"Enter's key-up does nothing", {{WM_KEYUP, VK_RETURN, 1}}, false},
        {"a system key Enter does nothing", {{WM_SYSKEYDOWN, VK_RETURN, 1 | (1 << 29)}}, false},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<ViewProbe>();
        ViewState expected = StateOf(form);
        expected.maximized = c.maximized;
        GlRecorder recorder;
        Send(form, c.messages);
        EXPECT_EQ(StateOf(form), expected);
        EXPECT_EQ(recorder.Count("SwapBuffers"), 0) << "neither Enter nor a command draws";
        // Counts real key-downs only, as a key-up or an Alt key must not set up the viewport.
        // Enter twice thus expects two glViewport calls and still no frame.
        const auto enters =
            std::count_if(c.messages.begin(), c.messages.end(), [](const Message& m) {
                return m.msg == WM_KEYDOWN && m.wParam == VK_RETURN;
            });
        EXPECT_EQ(recorder.Count("glViewport"), enters) << "each Enter sets up the viewport";
        DestroyForm(form);
    }
}

// Shift and Ctrl do not matter to the view's keys; Alt makes them system keys.
TEST_F(Messages, TheKeyCodeAloneDecidesAndAltKeysAreIgnored) {
    struct ShiftCase {
        const char* name;
        TShiftState shift;
        bool maximized;
    };
    // The flag is false on a fresh form, so a key that is ignored shows as false and one that acts
    // as true.
    const ShiftCase cases[] = {
        {"Enter", {}, true},
        {"Shift+Enter", {ssShift}, true},
        {"Ctrl+Enter", {ssCtrl}, true},
        {"Ctrl+Shift+Enter", {ssCtrl, ssShift}, true},
        {"Alt+Enter", {ssAlt}, false},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<ViewProbe>();
        HostTesting::SendKeyDown(form, VK_RETURN, c.shift);
        EXPECT_EQ(form.FMaximized, c.maximized);
        DestroyForm(form);
    }
}

TEST_F(Messages, EscapeClosesTheForm) {
    struct CloseCase {
        const char* name;
        Message message;
        bool visible;
    };
    const CloseCase cases[] = {
        {"Esc", Key(VK_ESCAPE), false},
        {"Esc's key-up", {WM_KEYUP, VK_ESCAPE, 1}, true},
        {"Alt+Esc", {WM_SYSKEYDOWN, VK_ESCAPE, 1 | (1 << 29)}, true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<ViewProbe>();
        // The form must really be visible first, otherwise the hidden result expected of Esc would
        // prove nothing.
        ShowAndWait(form);
        ASSERT_TRUE(form.Visible());
        // The message is handled when Perform returns, and Close hides at once.
        form.Perform(c.message.msg, c.message.wParam, c.message.lParam);
        EXPECT_EQ(form.Visible(), c.visible);
        DestroyForm(form);
    }
}

TEST_F(Messages, F1ShowsTheAboutBoxOncePerKeyDown) {
    ModalBoxLog boxes;
    auto& form = MakeForm<ViewProbe>();
    form.Perform(WM_KEYDOWN, VK_F1, 1);
    // Bit 30 of lParam says the key was already down, which marks an auto-repeat. It is not
    // filtered out, so the two messages must give two boxes.
    form.Perform(WM_KEYDOWN, VK_F1, 1 | (1 << 30)); // an auto-repeat acts again
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    // Both boxes are compared in full, so the repeated one cannot differ from the first.
    for (const HostTesting::ModalBox& box : boxes.Boxes()) {
        EXPECT_EQ(box.Title, "TScenik");
        EXPECT_EQ(box.Text, ExpectedAboutText());
    }
}

} // namespace
