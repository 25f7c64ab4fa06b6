// The mouse on the real window: each gesture goes through the system's input queue, and
// each row checks what the form received (the messages and their MK_ flags), what the
// camera made of it, and what the window shows.
#include "support/DemoWindow.h"
#include "support/Input.h"

#include <windowsx.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

int WheelDelta(WPARAM wParam) {
    return static_cast<std::int16_t>(HIWORD(wParam));
}

struct Drag {
    DWORD down, up;   // MOUSEEVENTF_ flags of the button
    WPARAM heldFlags; // what WM_MOUSEMOVE must carry while it is held
    int stepX, stepY; // each of the five steps from the centre
    // A flick lets go during a sixth step: its speed is the one the turn goes on with.
    bool releasedMoving = false;
};

struct GestureRow {
    std::string name;
    Drag drag;
    // While the button is still held, after the last step.
    std::function<void(ProbeForm&)> whileHeld;
    // After the release (and whatever the release starts has run).
    std::function<void(ProbeForm&, const FrameWatch&)> afterRelease;
};

std::ostream& operator<<(std::ostream& out, const GestureRow& row) {
    return out << row.name;
}

// The form's mouse messages in the order they arrived, for a failure to say what came.
std::string MouseMessages(const ProbeForm& form) {
    std::string text;
    for (const ReceivedMessage& message : form.Received()) {
        const char* name = message.Msg == WM_MOUSEMOVE     ? " move "
                           : message.Msg == WM_LBUTTONDOWN ? " down "
                           : message.Msg == WM_LBUTTONUP   ? " up "
                           : message.Msg == WM_RBUTTONDOWN ? " right-down "
                           : message.Msg == WM_RBUTTONUP   ? " right-up "
                                                           : nullptr;
        if (name)
            text += name + std::to_string(GET_X_LPARAM(message.LParam)) + "," +
                    std::to_string(GET_Y_LPARAM(message.LParam)) + "/" +
                    std::to_string(message.WParam);
    }
    return text;
}

// Waits for a turn to stop, for as long as it goes on drawing frames: false when a frame
// does not come in time, or when it turns twice as many ticks as a flick of 20 px takes
// (667, below).
bool TurnStops(ProbeForm& form, const FrameWatch& frames, int framesAtRelease) {
    while (form.FInertiaTimer->Enabled()) {
        const int seen = frames.Frames();
        if (seen - framesAtRelease > 2 * 667)
            return false;
        if (!HostTesting::WaitUntil(
                [&] { return !form.FInertiaTimer->Enabled() || frames.Frames() > seen; }))
            return false;
    }
    return true;
}

int gTicks = 0;

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) {
    ++gTicks;
}

// Runs a timer of the inertia's interval (10 ms) for `ticks` ticks: a turn that still ran
// would have drawn frames meanwhile.
bool TicksOfATimer(int ticks) {
    gTicks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, CountTick);
    const bool ticked = HostTesting::WaitUntil([&] { return gTicks >= ticks; });
    KillTimer(nullptr, timer);
    return ticked;
}

std::vector<GestureRow> GestureRows() {
    return {
        {"left drag orbits 5 px a degree",
         {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MK_LBUTTON, 10, 5},
         [](ProbeForm& form) {
             EXPECT_FLOAT_EQ(form.FDragPhi, 10);
             EXPECT_FLOAT_EQ(form.FDragTheta, 5);
         },
         [](ProbeForm& form, const FrameWatch&) {
             // The drag's angles are kept; the last step's speed goes on turning it.
             EXPECT_GE(form.FCameraPhi, 10);
             EXPECT_GE(form.FCameraTheta, 5);
         }},
        {"a flick turns on and stops by itself",
         {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MK_LBUTTON, 20, 0, true},
         [](ProbeForm& form) { EXPECT_FLOAT_EQ(form.FDragPhi, 20); },
         [](ProbeForm& form, const FrameWatch& frames) {
             ASSERT_TRUE(form.FInertiaTimer->Enabled())
                 << "the flick did not start a turn: " << MouseMessages(form);
             const float released = form.FCameraPhi;
             const int framesAtRelease = frames.Frames();
             ASSERT_TRUE(HostTesting::WaitUntil([&] { return form.FCameraPhi > released + 5; }))
                 << "the scene did not keep turning";
             // At 2 degrees a tick (the last step's 20 px), the third tick's frame is past it.
             EXPECT_GE(frames.Frames(), framesAtRelease + 3);
             ASSERT_TRUE(TurnStops(form, frames, framesAtRelease)) << "the turn never stopped";
             // The friction of 0.3 takes 0.3 * 10 ms * 0.01 = 0.03 off the speed of 20 every
             // tick: 666 ticks leave 0.02 and the 667th stops it. Each tick turns by a tenth of
             // the speed it starts with: 0.1 * (667 * 20 - 0.03 * (0 + 1 + ... + 666)) =
             // 0.1 * (13340 - 6663.33) = 667.67 degrees.
             // The drag let go 6 * 20 px = 24 degrees from where it began.
             EXPECT_NEAR(form.FCameraPhi, 24 + 667.67, 0.05);
             // A tick or two may have drawn before the release was seen here.
             EXPECT_LE(frames.Frames() - framesAtRelease, 667) << "more frames than ticks";
             EXPECT_GE(frames.Frames() - framesAtRelease, 665) << "fewer frames than ticks";
             const float stopped = form.FCameraPhi;
             const int framesAtStop = frames.Frames();
             ASSERT_TRUE(TicksOfATimer(5)) << "a timer of the same interval did not tick";
             EXPECT_EQ(form.FCameraPhi, stopped);
             EXPECT_EQ(frames.Frames(), framesAtStop) << "frames after the turn stopped";
         }},
        {"right drag pans 75 px a unit",
         {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, MK_RBUTTON, 15, -30},
         [](ProbeForm& form) {
             EXPECT_FLOAT_EQ(form.FDragX, 1);
             EXPECT_FLOAT_EQ(form.FDragY, 2);
             EXPECT_FLOAT_EQ(form.FDragPhi, 0);
         },
         [](ProbeForm& form, const FrameWatch&) {
             EXPECT_FLOAT_EQ(form.FCameraX, 1);
             EXPECT_FLOAT_EQ(form.FCameraY, 2);
             EXPECT_FALSE(form.FInertiaTimer->Enabled()) << "panning has no inertia";
         }},
    };
}

class Gesture : public DemoWindowTest, public ::testing::WithParamInterface<GestureRow> {};

TEST_P(Gesture, ReceivedDrawnAndApplied) {
    const GestureRow& row = GetParam();
    const int cx = Form().ClientWidth() / 2, cy = Form().ClientHeight() / 2;
    const ScreenPicture before = Picture();
    input::MoveTo(Window(), cx, cy);
    Form().ForgetReceived();
    input::Mouse(row.drag.down);
    const UINT press = row.drag.down == MOUSEEVENTF_LEFTDOWN ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    ASSERT_TRUE(Form().WaitFor(press)) << "the press did not arrive";
    for (int step = 1; step <= 5; ++step) {
        const std::size_t before = Form().Received().size();
        const int x = cx + step * row.drag.stepX, y = cy + step * row.drag.stepY;
        input::MoveTo(Window(), x, y);
        ASSERT_TRUE(Form().WaitForMoveTo(x, y, row.drag.heldFlags, before))
            << "step " << step << " did not arrive:" << MouseMessages(Form());
    }
    // Every move after the press carried the held button, and only it.
    std::vector<ReceivedMessage> moves = Form().ReceivedOf(WM_MOUSEMOVE);
    ASSERT_GE(moves.size(), 5u);
    for (std::size_t i = moves.size() - 5; i < moves.size(); ++i)
        EXPECT_EQ(moves[i].WParam, row.drag.heldFlags) << "move " << i;
    const auto& last = moves.back();
    EXPECT_EQ(GET_X_LPARAM(last.LParam), cx + 5 * row.drag.stepX);
    EXPECT_EQ(GET_Y_LPARAM(last.LParam), cy + 5 * row.drag.stepY);
    row.whileHeld(Form());
    EXPECT_GT(Picture().DifferingPixels(before), 500) << "the window shows no change";
    if (row.drag.releasedMoving)
        input::MoveAndRelease(Window(), cx + 6 * row.drag.stepX, cy + 6 * row.drag.stepY,
                              row.drag.up);
    else
        input::Mouse(row.drag.up);
    // On a loaded machine the release can take longer than a short pump to arrive.
    const UINT release = row.drag.up == MOUSEEVENTF_LEFTUP ? WM_LBUTTONUP : WM_RBUTTONUP;
    ASSERT_TRUE(Form().WaitFor(release)) << "the release did not arrive";
    row.afterRelease(Form(), Frames());
}

INSTANTIATE_TEST_SUITE_P(Mouse, Gesture, ::testing::ValuesIn(GestureRows()), [](const auto& info) {
    std::string name;
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

struct WheelRow {
    const char* name;
    int delta;
    float distance; // from 10
    bool faceGrows;
};

void PrintTo(const WheelRow& row, std::ostream* out) {
    *out << row.name;
}

class Wheel : public DemoWindowTest, public ::testing::WithParamInterface<WheelRow> {};

TEST_P(Wheel, OneNotchZoomsByATenth) {
    const WheelRow& row = GetParam();
    const int cx = Form().ClientWidth() / 2, cy = Form().ClientHeight() / 2;
    input::MoveTo(Window(), cx, cy);
    const int faceBefore = Picture().CountInMiddleRow(IsCubeBlue);
    Form().ForgetReceived();
    input::Wheel(row.delta);
    ASSERT_TRUE(Form().WaitFor(WM_MOUSEWHEEL)) << "the wheel did not arrive";
    // One notch is one message: nothing more comes once the input is handled.
    ASSERT_TRUE(Form().ReceivedAllInput());
    const auto wheels = Form().ReceivedOf(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_EQ(WheelDelta(wheels[0].WParam), row.delta);
    EXPECT_EQ(LOWORD(wheels[0].WParam), 0) << "no button or key was held";
    EXPECT_FLOAT_EQ(Form().FCameraR, row.distance);
    const int faceAfter = Picture().CountInMiddleRow(IsCubeBlue);
    if (row.faceGrows)
        EXPECT_GT(faceAfter, faceBefore + 10);
    else
        EXPECT_LT(faceAfter, faceBefore - 10);
}

INSTANTIATE_TEST_SUITE_P(Mouse, Wheel,
                         ::testing::Values(WheelRow{"Away", WHEEL_DELTA, 11, false},
                                           WheelRow{"Towards", -WHEEL_DELTA, 9, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class DoubleClick : public DemoWindowTest {};

TEST_F(DoubleClick, ArrivesAsSuchAndTurnsNothing) {
    const int cx = Form().ClientWidth() / 2, cy = Form().ClientHeight() / 2;
    input::MoveTo(Window(), cx, cy);
    const ScreenPicture before = Picture();
    for (int click = 0; click < 2; ++click) {
        input::Mouse(MOUSEEVENTF_LEFTDOWN);
        input::Mouse(MOUSEEVENTF_LEFTUP);
    }
    ASSERT_TRUE(Form().WaitFor(WM_LBUTTONDBLCLK)) << "the window class takes no double clicks";
    ASSERT_TRUE(Form().ReceivedAllInput()) << "the marker after the clicks never arrived";
    const auto doubles = Form().ReceivedOf(WM_LBUTTONDBLCLK);
    ASSERT_EQ(doubles.size(), 1u) << "the window class takes no double clicks";
    EXPECT_EQ(doubles[0].WParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(Form().ReceivedOf(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Form().ReceivedOf(WM_LBUTTONUP).size(), 2u);
    EXPECT_FLOAT_EQ(Form().FCameraPhi, 0);
    EXPECT_FLOAT_EQ(Form().FCameraTheta, 0);
    EXPECT_FALSE(Form().FInertiaTimer->Enabled());
    EXPECT_LT(Picture().DifferingPixels(before), 50);
}

} // namespace
