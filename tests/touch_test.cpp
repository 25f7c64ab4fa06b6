// Pinches and fingers, handed to Qt's window-system queue as the platform plugin hands
// over a touchpad's gestures and a touchscreen's touches: the mouse messages the demo form
// receives for each, and what its view draws afterwards.
#include "tests/support/FramePixels.h"
#include "tests/support/GlState.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/QtTouch.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowMessages.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// The demo form with every mouse message it receives written down.
class LoggedDemo : public DemoProbe {
public:
    using DemoProbe::DemoProbe;

    std::vector<TMessage> Mouse;
    bool SizeMoveEnded = false;

protected:
    void WndProc(TMessage& message) override {
        const UINT msg = message.Msg;
        SizeMoveEnded = SizeMoveEnded || msg == WM_EXITSIZEMOVE;
        if (msg == WM_MOUSEMOVE || (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) ||
            msg == WM_MOUSEWHEEL)
            Mouse.push_back(message);
        DemoProbe::WndProc(message);
    }
};

// The demo's client area is 870 by 500: the gestures happen at its middle.
constexpr int kMiddleX = 435, kMiddleY = 250;

// One input: a touchpad gesture, a touchscreen event, a touch cancel, or the mouse moving
// or pressing or releasing its left button.
struct Input {
    enum Kind { Gesture, Touch, Cancel, Hover, Press, Release } kind;
    GestureKind gesture = GestureKind::Begin;
    double value = 0;
    std::vector<Finger> fingers;
    int x = 0, y = 0;
    bool shift = false;
};

Input G(GestureKind gesture, double value = 0) {
    return {Input::Gesture, gesture, value, {}, 0, 0, false};
}
Input T(std::vector<Finger> fingers) {
    return {Input::Touch, GestureKind::Begin, 0, std::move(fingers), 0, 0, false};
}
Input ShiftT(std::vector<Finger> fingers) {
    return {Input::Touch, GestureKind::Begin, 0, std::move(fingers), 0, 0, true};
}
Input CancelTouch() {
    return {Input::Cancel, GestureKind::Begin, 0, {}, 0, 0, false};
}
Input Hover(int x, int y) {
    return {Input::Hover, GestureKind::Begin, 0, {}, x, y, false};
}
// The mouse's left button, at (x, y).
Input Press(int x, int y) {
    return {Input::Press, GestureKind::Begin, 0, {}, x, y, false};
}
Input Release(int x, int y) {
    return {Input::Release, GestureKind::Begin, 0, {}, x, y, false};
}
// A whole zoom gesture of these increments.
std::vector<Input> Zooms(std::vector<double> values) {
    std::vector<Input> inputs{G(GestureKind::Begin)};
    for (double value : values)
        inputs.push_back(G(GestureKind::Zoom, value));
    inputs.push_back(G(GestureKind::End));
    return inputs;
}
std::vector<Input> operator+(std::vector<Input> a, const std::vector<Input>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A message the form must receive; a wheel's point is on the screen.
struct Expected {
    UINT msg;
    WPARAM wParam;
    int x, y;
};

std::vector<Expected> Down(int x, int y) {
    return {{WM_LBUTTONDOWN, MK_LBUTTON, x, y}};
}
std::vector<Expected> Drag(int x, int y) {
    return {{WM_MOUSEMOVE, MK_LBUTTON, x, y}};
}
std::vector<Expected> Up(int x, int y) {
    return {{WM_LBUTTONUP, 0, x, y}};
}
std::vector<Expected> Moved(int x, int y) {
    return {{WM_MOUSEMOVE, 0, x, y}};
}
// Wheel notches with Ctrl at client (x, y): towards the user (closer) or away (further).
std::vector<Expected> Notches(int count, int delta, int x, int y, WPARAM held = 0) {
    return std::vector<Expected>(count,
                                 {WM_MOUSEWHEEL, WheelParam(delta, MK_CONTROL | held), x, y});
}
std::vector<Expected> Closer(int count, int x = kMiddleX, int y = kMiddleY) {
    return Notches(count, -WHEEL_DELTA, x, y);
}
std::vector<Expected> Further(int count, int x = kMiddleX, int y = kMiddleY) {
    return Notches(count, WHEEL_DELTA, x, y);
}
std::vector<Expected> operator+(std::vector<Expected> a, const std::vector<Expected>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the view draws after the input, against before it and against itself a moment later.
enum class Picture {
    Same,    // the picture before, and it stays
    Closer,  // the cube covers more pixels, and it stays
    Further, // the cube covers fewer pixels, and it stays
    Turning, // it keeps changing after the input
    Still,   // whatever it became, it stays
};

struct Row {
    const char* name;
    std::vector<Input> inputs;
    std::vector<Expected> messages;
    Picture picture;
};

Finger F(int id, FingerState state, int x, int y) {
    return {id, state, x, y};
}
constexpr FingerState kDown = FingerState::Down, kMoved = FingerState::Moved,
                      kStill = FingerState::Still, kUp = FingerState::Up;

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        // Scale 1.12^3 = 1.40: three whole factors of 1.1.
        {"touchpad pinch out", Zooms({0.12, 0.12, 0.12}), Closer(3), Picture::Closer},
        // The mouse's buttons held come along, as with a wheel.
        {"touchpad pinch with the left button held",
         std::vector<Input>{Hover(200, 100), Press(200, 100)} + Zooms({0.12, 0.12, 0.12}) +
             std::vector<Input>{Release(200, 100)},
         Moved(200, 100) + Down(200, 100) +
             Notches(3, -WHEEL_DELTA, kMiddleX, kMiddleY, MK_LBUTTON) + Up(200, 100),
         Picture::Closer},
        // 0.9^3 = 0.73: three whole factors of 1.1 the other way.
        {"touchpad pinch in", Zooms({-0.1, -0.1, -0.1}), Further(3), Picture::Further},
        // 1.02^5 = 1.104: one notch, made of five small steps.
        {"small scales add up to a notch", Zooms({0.02, 0.02, 0.02, 0.02, 0.02}), Closer(1),
         Picture::Closer},
        // 1.06 twice would be a notch, but each gesture ends before it gets there.
        {"a gesture that ends mid-notch leaves nothing for the next",
         Zooms({0.06}) + Zooms({0.06}),
         {},
         Picture::Same},
        {"rotation, swipe, pan and smart zoom do nothing",
         std::vector<Input>{G(GestureKind::Begin), G(GestureKind::Rotate, 15),
                            G(GestureKind::Rotate, 30), G(GestureKind::End),
                            G(GestureKind::Swipe, 90), G(GestureKind::Pan, 5),
                            G(GestureKind::SmartZoom, 1)},
         {},
         Picture::Same},
        // The fingers 100 apart, then 150: 1.5 is four factors of 1.1.
        {"touchscreen pinch out",
         {T({F(1, kDown, 385, 250), F(2, kDown, 485, 250)}),
          T({F(1, kMoved, 370, 250), F(2, kMoved, 500, 250)}),
          T({F(1, kMoved, 360, 250), F(2, kMoved, 510, 250)}),
          T({F(1, kUp, 360, 250), F(2, kUp, 510, 250)})},
         Closer(2) + Closer(2),
         Picture::Closer},
        // 150 apart, then 100: 0.67 is four factors of 1.1 the other way.
        {"touchscreen pinch in",
         {T({F(1, kDown, 360, 250), F(2, kDown, 510, 250)}),
          T({F(1, kMoved, 385, 250), F(2, kMoved, 485, 250)}),
          T({F(1, kUp, 385, 250), F(2, kUp, 485, 250)})},
         Further(4),
         Picture::Further},
        // The keys held come along, as with a wheel.
        {"touchscreen pinch in with Shift held",
         {ShiftT({F(1, kDown, 360, 250), F(2, kDown, 510, 250)}),
          ShiftT({F(1, kMoved, 385, 250), F(2, kMoved, 485, 250)}),
          ShiftT({F(1, kUp, 385, 250), F(2, kUp, 485, 250)})},
         Notches(4, WHEEL_DELTA, kMiddleX, kMiddleY, MK_SHIFT),
         Picture::Further},
        {"one-finger drag",
         {T({F(1, kDown, 100, 100)}), T({F(1, kMoved, 120, 110)}), T({F(1, kMoved, 150, 130)}),
          T({F(1, kUp, 150, 130)})},
         Down(100, 100) + Drag(120, 110) + Drag(150, 130) + Up(150, 130),
         Picture::Turning},
        // The finger lifts further on than its last move: that step too is sent.
        {"a flick keeps turning after the lift",
         {T({F(1, kDown, 300, 200)}), T({F(1, kMoved, 320, 200)}), T({F(1, kMoved, 350, 205)}),
          T({F(1, kUp, 390, 210)})},
         Down(300, 200) + Drag(320, 200) + Drag(350, 205) + Drag(390, 210) + Up(390, 210),
         Picture::Turning},
        {"a tap is a click",
         {T({F(1, kDown, 200, 150)}), T({F(1, kUp, 200, 150)})},
         Down(200, 150) + Up(200, 150),
         Picture::Same},
        // The drag rests at its last point and lets go; then the two fingers pinch: 100
        // apart, then 140, three factors of 1.1 about their middle.
        {"a second finger ends the drag before it pinches",
         {T({F(1, kDown, 100, 100)}), T({F(1, kMoved, 130, 110)}),
          T({F(1, kStill, 130, 110), F(2, kDown, 230, 110)}),
          T({F(1, kMoved, 110, 110), F(2, kMoved, 250, 110)}),
          T({F(1, kUp, 110, 110), F(2, kUp, 250, 110)})},
         Down(100, 100) + Drag(130, 110) + Drag(130, 110) + Up(130, 110) + Closer(3, 180, 110),
         Picture::Still},
        // A pinch ends when one of its fingers lifts; a new finger then pinches afresh with
        // the one still held. 100 apart, then 130: two factors of 1.1; the second pinch 100
        // apart, then 150: four more, about its own middle.
        {"a new finger pinches again after one of the pinch lifts",
         {T({F(1, kDown, 385, 250), F(2, kDown, 485, 250)}),
          T({F(1, kMoved, 370, 250), F(2, kMoved, 500, 250)}),
          T({F(1, kStill, 370, 250), F(2, kUp, 500, 250)}),
          T({F(1, kStill, 370, 250), F(3, kDown, 470, 250)}),
          T({F(1, kMoved, 360, 250), F(3, kMoved, 510, 250)}),
          T({F(1, kUp, 360, 250), F(3, kUp, 510, 250)})},
         Closer(2) + Closer(4),
         Picture::Closer},
        // The drag rests and lets go; the mouse moving afterwards holds no button. (Qt
        // itself drops whatever the cancelled touch would send after the cancel, and every
        // new touch starts afresh.)
        {"a cancel lets go of the drag",
         {T({F(1, kDown, 100, 100)}), T({F(1, kMoved, 140, 120)}), CancelTouch(), Hover(200, 150)},
         Down(100, 100) + Drag(140, 120) + Drag(140, 120) + Up(140, 120) + Moved(200, 150),
         Picture::Still},
    };
    return rows;
}

// What a system that emulates the pointer for programs that read no touches makes of the
// first finger: these must not reach the form a second time.
void EmulatePointer(HWND window, const Input& input) {
    for (const Finger& finger : input.fingers) {
        if (finger.id != 1 || finger.state == FingerState::Still)
            continue;
        const PointerAction action = finger.state == FingerState::Down ? PointerAction::Press
                                     : finger.state == FingerState::Up ? PointerAction::Release
                                                                       : PointerAction::Move;
        DeliverEmulatedPointer(window, action, finger.x, finger.y);
    }
}

void Deliver(HWND window, const Input& input) {
    switch (input.kind) {
    case Input::Gesture:
        DeliverGesture(window, input.gesture, input.value, kMiddleX, kMiddleY);
        break;
    case Input::Touch:
        DeliverTouch(window, input.fingers, input.shift);
        EmulatePointer(window, input);
        break;
    case Input::Cancel:
        DeliverTouchCancel(window);
        break;
    case Input::Hover:
        DeliverMouseMove(window, input.x, input.y);
        break;
    case Input::Press:
    case Input::Release:
        DeliverMouseLeft(window, input.x, input.y, input.kind == Input::Press);
        break;
    }
}

bool Lit(const Rgba& p) {
    return p.b > 40;
}

int LitPixels(const FramePixels& frame) {
    int lit = 0;
    for (const Rgba& p : frame.pixels)
        lit += Lit(p);
    return lit;
}

FramePixels Drawn(TScenik& form) {
    FrameGrab grab;
    form.RenderFrame();
    return Pixels(grab);
}

struct Seen {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const Seen&, const Seen&) = default;
};

void PrintTo(const Seen& m, std::ostream* out) {
    *out << "{msg 0x" << std::hex << m.msg << " wParam 0x" << m.wParam << std::dec << " at "
         << LowWord(m.lParam) << ", " << HighWord(m.lParam) << " delta "
         << (m.msg == WM_MOUSEWHEEL ? static_cast<std::int16_t>(m.wParam >> 16) : 0) << "}";
}

class Touch : public GuiTest {};

TEST_F(Touch, PinchesZoomAsCtrlWheelNotchesAndAFingerDragsAsTheLeftButton) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // A form of its own: nothing held or left over from the last row.
        auto& form = MakeForm<LoggedDemo>();
        ShowAndWait(form);
        // The host ends the move that showing made a while later, and the view then sets
        // its viewport and lights again; the row starts after that.
        HostTesting::WaitUntil([&] { return form.SizeMoveEnded; }, 2000);
        HostTesting::ProcessEvents();
        const HWND window = form.Handle();
        const FramePixels before = Drawn(form);
        form.Mouse.clear();
        for (const Input& input : row.inputs)
            Deliver(window, input);
        HostTesting::ProcessEvents();

        std::vector<Seen> expected;
        for (const Expected& e : row.messages)
            expected.push_back(
                {e.msg, e.wParam,
                 e.msg == WM_MOUSEWHEEL ? ScreenParam(window, e.x, e.y) : PointParam(e.x, e.y)});
        std::vector<Seen> seen;
        for (const TMessage& m : form.Mouse)
            seen.push_back({m.Msg, m.WParam, m.LParam});
        EXPECT_EQ(seen, expected);

        const FramePixels after = Drawn(form);
        FramePixels later = after;
        const bool changes = HostTesting::WaitUntil(
            [&] {
                later = Drawn(form);
                return DifferentPixels(after, later) > 0;
            },
            row.picture == Picture::Turning ? 2000 : 200);
        switch (row.picture) {
        case Picture::Same:
            EXPECT_EQ(DifferentPixels(before, after), 0);
            EXPECT_FALSE(changes) << "the picture goes on changing";
            break;
        case Picture::Closer:
            EXPECT_GT(LitPixels(after), LitPixels(before)) << "the cube has not grown";
            EXPECT_FALSE(changes) << "the picture goes on changing";
            break;
        case Picture::Further:
            EXPECT_LT(LitPixels(after), LitPixels(before)) << "the cube has not shrunk";
            EXPECT_FALSE(changes) << "the picture goes on changing";
            break;
        case Picture::Turning:
            EXPECT_TRUE(changes) << "the view stopped turning at the lift";
            break;
        case Picture::Still:
            EXPECT_FALSE(changes) << "the view goes on turning";
            break;
        }
        form.FInertiaTimer->SetEnabled(false);
        DestroyForm(form);
    }
}

// The about box keeps the fingers away from the form, as it keeps the mouse away.
TEST_F(Touch, WhileTheAboutBoxIsOpenPinchesAndFingersReachNothing) {
    auto& form = MakeForm<LoggedDemo>();
    ShowAndWait(form);
    HostTesting::WaitUntil([&] { return form.SizeMoveEnded; }, 2000);
    const std::vector<Input> inputs =
        Zooms({0.12, 0.12, 0.12}) +
        std::vector<Input>{T({F(1, kDown, 100, 100)}), T({F(1, kMoved, 150, 130)}),
                           T({F(1, kStill, 150, 130), F(2, kDown, 250, 130)}),
                           T({F(1, kMoved, 100, 130), F(2, kMoved, 300, 130)}),
                           T({F(1, kUp, 100, 130), F(2, kUp, 300, 130)})};
    bool seen = false;
    std::vector<TMessage> behindBox;
    HostTesting::WatchModalBoxes([&](const HostTesting::ModalBox&) {
        seen = true;
        const std::size_t from = form.Mouse.size();
        for (const Input& input : inputs)
            Deliver(form.Handle(), input);
        HostTesting::ProcessEvents();
        behindBox.assign(form.Mouse.begin() + static_cast<std::ptrdiff_t>(from), form.Mouse.end());
    });
    const FramePixels before = Drawn(form);
    form.ShowAbout();
    HostTesting::WatchModalBoxes(nullptr);
    ASSERT_TRUE(seen) << "no about box";
    EXPECT_TRUE(behindBox.empty())
        << behindBox.size() << " mouse messages, the first " << behindBox[0].Msg;
    EXPECT_EQ(DifferentPixels(Drawn(form), before), 0) << "the view moved";
}

} // namespace
