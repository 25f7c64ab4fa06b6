// Real X input, sent through XTest to a shown view on an X server of this test's own,
// and the window messages the host turns it into: mouse positions and flags, double
// clicks, wheel steps, key codes, auto-repeat and Alt keys.
#include "tests/support/OwnServer.h"
#include "tests/support/QtEvents.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewProbe.h"
#include "tests/support/XServer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The view with every message and every OnKeyDown call written down.
class LoggedView : public ViewProbe {
public:
    struct KeyCall {
        WORD key;
        TShiftState shift;
    };

    explicit LoggedView(TComponent* owner) : ViewProbe(owner) {
        OnKeyDown = [this](TObject*, WORD& key, TShiftState shift) {
            Keys.push_back({key, shift});
        };
    }
    static const TFormResource& FormResource() {
        static const TFormResource resource = [] {
            TFormResource r;
            r.Name = "LoggedView";
            r.Left = 300;
            r.Top = 200;
            r.Width = 500;
            r.Height = 400;
            return r;
        }();
        return resource;
    }

    std::vector<TMessage> Messages;
    std::vector<KeyCall> Keys;

protected:
    void WndProc(TMessage& message) override {
        Messages.push_back(message);
        ViewProbe::WndProc(message);
    }
};

bool IsMouse(UINT msg) {
    return msg == WM_MOUSEMOVE || (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) ||
           msg == WM_MOUSEWHEEL || (msg >= WM_XBUTTONDOWN && msg <= WM_XBUTTONDBLCLK);
}

// The message a button's release gives: 1 left, 2 middle, 3 right, 8 back, 9 forward.
UINT ReleaseOf(int button) {
    switch (button) {
    case 1:
        return WM_LBUTTONUP;
    case 2:
        return WM_MBUTTONUP;
    case 3:
        return WM_RBUTTONUP;
    default:
        return WM_XBUTTONUP;
    }
}

bool IsKey(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
}

class Input : public OwnServerTest {
protected:
    void SetUp() override {
        OwnServerTest::SetUp();
        FForm = &MakeForm<LoggedView>();
        ShowAndWait(*FForm);
        FClient = WindowGeometry(HostTesting::NativeWindowId(FForm->Handle()));
        ASSERT_GT(FClient.x, 200) << "room left of the window for negative positions";
        ASSERT_GT(FClient.y, 150);
        // Keys go where the pointer is: the server has no window manager to give focus.
        PointTo(FClient.width / 2, FClient.height / 2);
    }

    LoggedView& Form() { return *FForm; }

    // Mouse messages that came in since `from`, and before `to` when given.
    std::vector<TMessage> MouseSince(std::size_t from, std::size_t to = SIZE_MAX) const {
        std::vector<TMessage> seen;
        for (std::size_t i = from; i < std::min(to, FForm->Messages.size()); ++i)
            if (IsMouse(FForm->Messages[i].Msg))
                seen.push_back(FForm->Messages[i]);
        return seen;
    }
    std::vector<TMessage> KeysSince(std::size_t from, std::size_t to = SIZE_MAX) const {
        std::vector<TMessage> seen;
        for (std::size_t i = from; i < std::min(to, FForm->Messages.size()); ++i)
            if (IsKey(FForm->Messages[i].Msg))
                seen.push_back(FForm->Messages[i]);
        return seen;
    }

    // Runs the event loop until a message passes `test`, from `from` on.
    bool WaitFor(std::size_t from, const std::function<bool(const TMessage&)>& test) {
        return HostTesting::WaitUntil([&] {
            for (std::size_t i = from; i < FForm->Messages.size(); ++i)
                if (test(FForm->Messages[i]))
                    return true;
            return false;
        });
    }
    bool WaitForMsg(std::size_t from, UINT msg) {
        return WaitFor(from, [msg](const TMessage& m) { return m.Msg == msg; });
    }

    // Moves the pointer to client (x, y) and waits for the move to arrive.
    void PointTo(int x, int y) {
        const std::size_t from = FForm->Messages.size();
        XMovePointer(FClient.x + x, FClient.y + y);
        EXPECT_TRUE(WaitFor(from,
                            [&](const TMessage& m) {
                                return m.Msg == WM_MOUSEMOVE && m.LParam == PointParam(x, y);
                            }))
            << "no move to " << x << ", " << y;
    }

    // Presses or releases each modifier in turn, and waits for its key message.
    void Modifiers(const std::vector<const char*>& keysyms, bool down) {
        for (const char* keysym : keysyms) {
            const WORD key = ModifierKey(keysym);
            const std::size_t from = FForm->Messages.size();
            XKey(keysym, down);
            EXPECT_TRUE(WaitFor(from,
                                [&](const TMessage& m) {
                                    return m.WParam == key &&
                                           (down ? m.Msg == WM_KEYDOWN || m.Msg == WM_SYSKEYDOWN
                                                 : m.Msg == WM_KEYUP || m.Msg == WM_SYSKEYUP);
                                }))
                << keysym << (down ? " pressed" : " released") << ": no key message";
        }
    }
    static WORD ModifierKey(const std::string& keysym) {
        if (keysym == "Shift_L")
            return VK_SHIFT;
        if (keysym == "Control_L")
            return VK_CONTROL;
        EXPECT_EQ(keysym, "Alt_L") << "a modifier of no known key code";
        return VK_MENU;
    }

    // Presses and releases the space bar, which the view does nothing with, behind all the
    // input sent so far, and waits for its key-up and then for what the host posted
    // meanwhile: once both have come, so has all that the input gave. The number of
    // messages then.
    std::size_t Marker() {
        const std::size_t from = FForm->Messages.size();
        XKey("space", true);
        XKey("space", false);
        const bool came = WaitFor(from, [](const TMessage& m) {
            return (m.Msg == WM_KEYUP || m.Msg == WM_SYSKEYUP) && m.WParam == VK_SPACE;
        });
        EXPECT_TRUE(came) << "the marker key sent behind the input never came";
        EXPECT_TRUE(DeliverPostedEvents(FForm->Handle()));
        return FForm->Messages.size();
    }

    // Presses or releases a button and waits for its message.
    void Button(int button, bool down, UINT expected) {
        const std::size_t from = FForm->Messages.size();
        XButton(button, down);
        EXPECT_TRUE(WaitForMsg(from, expected)) << "button " << button;
    }

    WindowRect FClient;

private:
    LoggedView* FForm = nullptr;
};

TEST_F(Input, MousePositionsArePackedAsSixteenBitClientCoordinates) {
    struct Step {
        const char* name;
        int x, y;      // where the pointer goes, in client coordinates
        int button;    // 0: a move, >0 press, <0 release
        UINT msg;      // the message it must give
        WPARAM wParam; // with these flags
    };
    const Step steps[] = {
        {"move", 10, 20, 0, WM_MOUSEMOVE, 0},
        {"press", 10, 20, 1, WM_LBUTTONDOWN, MK_LBUTTON},
        {"drag", 30, 25, 0, WM_MOUSEMOVE, MK_LBUTTON},
        {"drag just left and above", -5, -7, 0, WM_MOUSEMOVE, MK_LBUTTON},
        {"drag far left and above", -150, -100, 0, WM_MOUSEMOVE, MK_LBUTTON},
        {"release outside", -150, -100, -1, WM_LBUTTONUP, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const std::size_t from = Form().Messages.size();
        if (s.button == 0)
            XMovePointer(FClient.x + s.x, FClient.y + s.y);
        else
            XButton(std::abs(s.button), s.button > 0);
        ASSERT_TRUE(WaitForMsg(from, s.msg));
        for (const TMessage& m : MouseSince(from)) {
            if (m.Msg != s.msg)
                continue;
            EXPECT_EQ(m.WParam, s.wParam);
            EXPECT_EQ(m.LParam, PointParam(s.x, s.y));
        }
    }
    // The view read the positions outside as the negative numbers they stand for.
    EXPECT_EQ(Form().FCameraPhi, (-150 - 10) / 5.0f + 360);
    EXPECT_EQ(Form().FCameraTheta, (-100 - 20) / 5.0f + 360);
    Form().FInertiaTimer->SetEnabled(false);
}

TEST_F(Input, ButtonsAndModifiersGiveTheirMkFlags) {
    struct Case {
        const char* name;
        std::vector<const char*> modifiers; // held through the press and the drag
        std::vector<int> buttons;           // pressed in this order
        UINT lastDown;                      // the message of the last press
        WPARAM flags;                       // wParam of the last press and of the drag
        WORD which = 0;                     // the high word of the press's wParam: back or forward
    };
    const std::vector<Case> cases = {
        {"left", {}, {1}, WM_LBUTTONDOWN, MK_LBUTTON},
        {"right", {}, {3}, WM_RBUTTONDOWN, MK_RBUTTON},
        {"middle", {}, {2}, WM_MBUTTONDOWN, MK_MBUTTON},
        {"left with Shift", {"Shift_L"}, {1}, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT},
        {"left with Ctrl", {"Control_L"}, {1}, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL},
        {"right with Ctrl and Shift",
         {"Control_L", "Shift_L"},
         {3},
         WM_RBUTTONDOWN,
         MK_RBUTTON | MK_CONTROL | MK_SHIFT},
        {"left, then right as well", {}, {1, 3}, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
        {"back", {}, {8}, WM_XBUTTONDOWN, MK_XBUTTON1, XBUTTON1},
        {"forward", {}, {9}, WM_XBUTTONDOWN, MK_XBUTTON2, XBUTTON2},
        {"left with back held", {}, {8, 1}, WM_LBUTTONDOWN, MK_LBUTTON | MK_XBUTTON1},
        {"right with forward held", {}, {9, 3}, WM_RBUTTONDOWN, MK_RBUTTON | MK_XBUTTON2},
    };
    int spot = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spot += 30; // a new place each time, so no press counts as a double-click
        PointTo(spot, spot);
        Modifiers(c.modifiers, true);
        std::size_t from = Form().Messages.size();
        for (int button : c.buttons)
            XButton(button, true);
        ASSERT_TRUE(WaitForMsg(from, c.lastDown));
        std::vector<WPARAM> presses;
        for (const TMessage& m : MouseSince(from))
            if (m.Msg == c.lastDown)
                presses.push_back(m.WParam);
        EXPECT_EQ(presses, std::vector<WPARAM>{c.flags | (WPARAM(c.which) << 16)}) << "press";
        from = Form().Messages.size();
        XMovePointer(FClient.x + spot + 7, FClient.y + spot + 3);
        ASSERT_TRUE(WaitForMsg(from, WM_MOUSEMOVE));
        std::size_t drags = 0;
        for (const TMessage& m : MouseSince(from))
            if (m.Msg == WM_MOUSEMOVE) {
                ++drags;
                EXPECT_EQ(m.WParam, c.flags) << "drag";
            }
        EXPECT_GT(drags, 0u);
        // The next case starts with nothing held.
        for (int button : c.buttons)
            Button(button, false, ReleaseOf(button));
        Modifiers(c.modifiers, false);
    }
    Form().FInertiaTimer->SetEnabled(false);
}

// A drag counts with exactly one button: the back or forward button held as well (a
// thumb resting on it) makes a left or right drag change nothing.
TEST_F(Input, ADragWithBackOrForwardHeldChangesNothing) {
    struct Case {
        const char* name;
        int held; // 0, or the button held through the drag: 8 back, 9 forward
        int drag; // 1 left, 3 right
        float phi, theta, x, y;
        bool turning;
    };
    const Case cases[] = {
        {"left alone", 0, 1, 10, 2, 0, 0, true},
        {"right alone", 0, 3, 0, 0, 50 / 75.0f, -10 / 75.0f, false},
        {"left with back", 8, 1, 0, 0, 0, 0, false},
        {"left with forward", 9, 1, 0, 0, 0, 0, false},
        {"right with back", 8, 3, 0, 0, 0, 0, false},
        {"right with forward", 9, 3, 0, 0, 0, 0, false},
    };
    int spot = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form().FCameraPhi = Form().FCameraTheta = Form().FCameraX = Form().FCameraY = 0;
        spot += 30;
        PointTo(spot, spot);
        if (c.held)
            Button(c.held, true, WM_XBUTTONDOWN);
        Button(c.drag, true, c.drag == 1 ? WM_LBUTTONDOWN : WM_RBUTTONDOWN);
        PointTo(spot + 50, spot + 10);
        Button(c.drag, false, c.drag == 1 ? WM_LBUTTONUP : WM_RBUTTONUP);
        if (c.held)
            Button(c.held, false, WM_XBUTTONUP);
        EXPECT_EQ(Form().FCameraPhi, c.phi);
        EXPECT_EQ(Form().FCameraTheta, c.theta);
        EXPECT_EQ(Form().FCameraX, c.x);
        EXPECT_EQ(Form().FCameraY, c.y);
        EXPECT_EQ(Form().FInertiaTimer->Enabled(), c.turning);
        Form().FInertiaTimer->SetEnabled(false);
    }
}

// A window partly off the left of the screen: client positions past the screen's width
// are ordinary ones, and a drag there turns the view by what the pointer travelled.
TEST_F(Input, ADragInAWindowPartlyOffTheLeftTurnsByWhatThePointerTravelled) {
    const unsigned long window = HostTesting::NativeWindowId(Form().Handle());
    XPlaceWindow(window, -500, FClient.y, 1500, FClient.height);
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return Form().ClientWidth() == 1500; }));
    FClient = WindowGeometry(window);
    ASSERT_EQ(FClient.x, -500);
    PointTo(600, 100);
    Button(1, true, WM_LBUTTONDOWN);
    PointTo(1000, 100);
    PointTo(1400, 100); // client x past the width of the 1280-wide screen
    Button(1, false, WM_LBUTTONUP);
    EXPECT_EQ(Form().FCameraPhi, 160);
    EXPECT_EQ(Form().FCameraTheta, 0);
    Form().FInertiaTimer->SetEnabled(false);
}

TEST_F(Input, ASecondPressSoonAfterArrivesAsADoubleClick) {
    struct Click {
        int button;
        int dx;      // pixels right of the case's spot
        int dy;      // pixels below it
        int pauseMs; // idle time before this click
    };
    struct Case {
        const char* name;
        std::vector<Click> clicks;
        std::vector<UINT> presses; // the message of each press
    };
    const std::vector<Case> cases = {
        {"left twice", {{1, 0, 0, 0}, {1, 0, 0, 0}}, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {"left three times",
         {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}},
         {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}},
        {"right twice", {{3, 0, 0, 0}, {3, 0, 0, 0}}, {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}},
        {"middle twice", {{2, 0, 0, 0}, {2, 0, 0, 0}}, {WM_MBUTTONDOWN, WM_MBUTTONDBLCLK}},
        {"left twice a pixel apart",
         {{1, 0, 0, 0}, {1, 1, 0, 0}},
         {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        // Win32's double-click rectangle: 4 pixels wide and high, centred on the first press.
        {"left twice 2 pixels apart",
         {{1, 0, 0, 0}, {1, 2, 0, 0}},
         {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {"left twice 3 pixels apart",
         {{1, 0, 0, 0}, {1, 3, 0, 0}},
         {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
        {"left twice 10 pixels apart",
         {{1, 0, 0, 0}, {1, 10, 0, 0}},
         {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
        {"left twice 2 pixels below",
         {{1, 0, 0, 0}, {1, 0, 2, 0}},
         {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {"left twice 3 pixels below",
         {{1, 0, 0, 0}, {1, 0, 3, 0}},
         {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
        {"left, then right", {{1, 0, 0, 0}, {3, 0, 0, 0}}, {WM_LBUTTONDOWN, WM_RBUTTONDOWN}},
        {"left twice, past the double-click time",
         {{1, 0, 0, 0}, {1, 0, 0, 700}},
         {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
    };
    const UINT downs[] = {WM_LBUTTONDOWN,   WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                          WM_RBUTTONDBLCLK, WM_MBUTTONDOWN,   WM_MBUTTONDBLCLK};
    const auto isPress = [&](UINT msg) {
        return std::find(std::begin(downs), std::end(downs), msg) != std::end(downs);
    };
    int spot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spot += 30;
        PointTo(spot, 100);
        const std::size_t from = Form().Messages.size();
        for (const Click& click : c.clicks) {
            if (click.pauseMs > 0)
                HostTesting::ProcessEvents(click.pauseMs);
            XMovePointer(FClient.x + spot + click.dx, FClient.y + 100 + click.dy);
            XButton(click.button, true);
            XButton(click.button, false);
        }
        XFlushInput();
        // Every press the clicks gave came before the marker.
        const std::size_t to = Marker();
        std::vector<UINT> presses;
        for (const TMessage& m : MouseSince(from, to))
            if (isPress(m.Msg))
                presses.push_back(m.Msg);
        EXPECT_EQ(presses, c.presses);
        // The next case's spot is 30 pixels on, past the 2 pixels a double-click may be
        // away from the press before it, so its first press is a new click at any time.
    }
    Form().FInertiaTimer->SetEnabled(false);
}

// Each button clicked twice: its press, release, double-click and release, with the
// wParam Win32 gives each (the button's MK_ flag while it is down; back and forward named
// in the high word of all four).
TEST_F(Input, EachButtonsPressReleaseAndDoubleClickCarryItsExactWParam) {
    struct Case {
        const char* name;
        int button;
        UINT down, up, doubleClick;
        WPARAM flag;
        WORD which;
    };
    const Case cases[] = {
        {"left", 1, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON, 0},
        {"middle", 2, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON, 0},
        {"right", 3, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON, 0},
        {"back", 8, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, MK_XBUTTON1, XBUTTON1},
        {"forward", 9, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, MK_XBUTTON2, XBUTTON2},
    };
    int spot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spot += 30;
        PointTo(spot, 100);
        const std::size_t from = Form().Messages.size();
        for (int click = 0; click < 2; ++click) {
            XButton(c.button, true);
            XButton(c.button, false);
        }
        XFlushInput();
        const std::size_t to = Marker();
        std::vector<std::pair<UINT, WPARAM>> buttons;
        for (const TMessage& m : MouseSince(from, to))
            if (m.Msg != WM_MOUSEMOVE)
                buttons.emplace_back(m.Msg, m.WParam);
        const WPARAM which = WPARAM(c.which) << 16;
        EXPECT_EQ(buttons, (std::vector<std::pair<UINT, WPARAM>>{{c.down, c.flag | which},
                                                                 {c.up, which},
                                                                 {c.doubleClick, c.flag | which},
                                                                 {c.up, which}}));
        // The next case's spot is 30 pixels on: its first press is a new click at any time.
    }
    Form().FInertiaTimer->SetEnabled(false);
}

TEST_F(Input, EachWheelNotchIsOneMessageOf120) {
    struct Case {
        const char* name;
        std::vector<int> buttons; // 4 turns away from the user, 5 towards; 6 and 7 tilt
        std::vector<const char*> modifiers;
        std::vector<int> deltas; // of the WM_MOUSEWHEEL messages, in order
        WPARAM flags;
    };
    const std::vector<Case> cases = {
        {"one notch away", {4}, {}, {120}, 0},
        {"one notch towards", {5}, {}, {-120}, 0},
        {"three notches away", {4, 4, 4}, {}, {120, 120, 120}, 0},
        {"two notches towards with Ctrl", {5, 5}, {"Control_L"}, {-120, -120}, MK_CONTROL},
        // Win32 sends the vertical wheel as it is whatever is held, Alt too.
        {"one notch away with Alt", {4}, {"Alt_L"}, {120}, 0},
        {"two notches towards with Alt and Shift",
         {5, 5},
         {"Alt_L", "Shift_L"},
         {-120, -120},
         MK_SHIFT},
        // A horizontal wheel or a tilt is no zoom.
        {"tilts left and right, then a notch away", {6, 7, 6, 4}, {}, {120}, 0},
        {"tilts with Alt, then a notch towards", {6, 7, 5}, {"Alt_L"}, {-120}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form().FCameraR = 10;
        Modifiers(c.modifiers, true);
        const std::size_t from = Form().Messages.size();
        for (int button : c.buttons) {
            XButton(button, true);
            XButton(button, false);
        }
        Modifiers({c.modifiers.rbegin(), c.modifiers.rend()}, false);
        // Every wheel message the turns gave came before the marker.
        const std::size_t to = Marker();
        std::vector<TMessage> wheels;
        for (const TMessage& m : MouseSince(from, to))
            if (m.Msg == WM_MOUSEWHEEL)
                wheels.push_back(m);
        std::vector<int> deltas;
        for (const TMessage& m : wheels) {
            deltas.push_back(static_cast<std::int16_t>(m.WParam >> 16));
            EXPECT_EQ(m.WParam & 0xFFFF, c.flags);
            // The wheel message carries the pointer's screen position.
            EXPECT_EQ(LowWord(m.LParam), FClient.x + FClient.width / 2);
            EXPECT_EQ(HighWord(m.LParam), FClient.y + FClient.height / 2);
        }
        EXPECT_EQ(deltas, c.deltas);
        double distance = 10;
        for (int delta : c.deltas)
            distance *= delta > 0 ? 1.1 : 0.9;
        EXPECT_NEAR(Form().FCameraR, distance, 1e-4);
    }
}

// A high-resolution wheel turns by fractions of a notch, a touchpad may report pixels
// only: they add up to whole notches, one WM_MOUSEWHEEL and one zoom step each.
TEST_F(Input, FineWheelTurnsAddUpToWholeNotches) {
    struct Turn {
        int count;
        WheelDelta angle, pixels;
        bool altHeld = false; // the deltas as Qt hands them over then: axes swapped
    };
    struct Case {
        const char* name;
        std::vector<Turn> turns;
        std::vector<int> deltas; // of the WM_MOUSEWHEEL messages, in order
    };
    const std::vector<Case> cases = {
        {"8 of 15 away are one notch", {{8, {0, 15}, {}}}, {120}},
        {"7 of 15 away are none", {{7, {0, 15}, {}}}, {}},
        {"16 of 15 towards are two notches", {{16, {0, -15}, {}}}, {-120, -120}},
        {"what is left carries on", {{5, {0, 30}, {}}, {3, {0, 30}, {}}}, {120, 120}},
        {"a turn the other way drops what was left", {{7, {0, 15}, {}}, {8, {0, -15}, {}}}, {-120}},
        {"angles win over the pixels beside them", {{8, {0, 15}, {0, 1}}}, {120}},
        {"sideways turns are none", {{16, {15, 0}, {}}}, {}},
        {"6 of 10 pixels away are one notch", {{6, {}, {0, 10}}}, {120}},
        {"5 of 10 pixels away are none", {{5, {}, {0, 10}}}, {}},
        {"120 pixels towards are two notches", {{1, {}, {0, -120}}}, {-120, -120}},
        {"sideways pixels are none", {{12, {}, {10, 0}}}, {}},
        {"8 of 15 away with Alt are one notch", {{8, {15, 0}, {}, true}}, {120}},
        {"6 of 10 pixels towards with Alt are one notch", {{6, {}, {-10, 0}, true}}, {-120}},
        {"sideways pixels with Alt are none", {{12, {}, {0, 10}, true}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A form of its own: what one case leaves over must not count in the next.
        auto& form = MakeForm<LoggedView>();
        ShowAndWait(form);
        const std::size_t from = form.Messages.size();
        for (const Turn& turn : c.turns)
            for (int i = 0; i < turn.count; ++i)
                DeliverWheel(form.Handle(), turn.angle, turn.pixels, turn.altHeld);
        // Every wheel message the turns gave came before a key queued behind them.
        QueueSpace(form.Handle());
        std::size_t to = 0;
        ASSERT_TRUE(HostTesting::WaitUntil([&] {
            for (std::size_t i = from; i < form.Messages.size(); ++i)
                if (form.Messages[i].Msg == WM_KEYDOWN && form.Messages[i].WParam == VK_SPACE)
                    return (to = i) != 0;
            return false;
        })) << "the key queued behind the turns never came";
        std::vector<int> deltas;
        for (std::size_t i = from; i < to; ++i)
            if (form.Messages[i].Msg == WM_MOUSEWHEEL)
                deltas.push_back(static_cast<std::int16_t>(form.Messages[i].WParam >> 16));
        EXPECT_EQ(deltas, c.deltas);
        double distance = 10;
        for (int delta : c.deltas)
            distance *= delta > 0 ? 1.1 : 0.9;
        EXPECT_NEAR(form.FCameraR, distance, 1e-4);
        DestroyForm(form);
    }
}

TEST_F(Input, KeysArriveWithTheirVirtualKeyCodesAndShiftStates) {
    struct Case {
        const char* keysym;
        std::vector<const char*> modifiers;
        UINT msg;
        WORD key;
        TShiftState shift;
    };
    const std::vector<Case> cases = {
        {"a", {}, WM_KEYDOWN, 'A', {}},
        {"z", {}, WM_KEYDOWN, 'Z', {}},
        {"b", {}, WM_KEYDOWN, 'B', {}},
        {"m", {}, WM_KEYDOWN, 'M', {}},
        {"n", {}, WM_KEYDOWN, 'N', {}},
        {"q", {}, WM_KEYDOWN, 'Q', {}},
        {"0", {}, WM_KEYDOWN, '0', {}},
        {"1", {}, WM_KEYDOWN, '1', {}},
        {"7", {}, WM_KEYDOWN, '7', {}},
        {"9", {}, WM_KEYDOWN, '9', {}},
        {"Left", {}, WM_KEYDOWN, 37, {}},
        {"Up", {}, WM_KEYDOWN, 38, {}},
        {"Right", {}, WM_KEYDOWN, 39, {}},
        {"Down", {}, WM_KEYDOWN, 40, {}},
        {"Return", {}, WM_KEYDOWN, 13, {}},
        {"KP_Enter", {}, WM_KEYDOWN, 13, {}},
        {"F2", {}, WM_KEYDOWN, 113, {}},
        {"equal", {}, WM_KEYDOWN, 187, {}},
        {"minus", {}, WM_KEYDOWN, 189, {}},
        {"equal", {"Shift_L"}, WM_KEYDOWN, 187, {ssShift}}, // plus
        {"a", {"Shift_L"}, WM_KEYDOWN, 'A', {ssShift}},
        {"a", {"Control_L"}, WM_KEYDOWN, 'A', {ssCtrl}},
        {"Left", {"Control_L"}, WM_KEYDOWN, 37, {ssCtrl}},
        {"Left", {"Shift_L"}, WM_KEYDOWN, 37, {ssShift}},
        {"Left", {"Control_L", "Shift_L"}, WM_KEYDOWN, 37, {ssCtrl, ssShift}},
        {"1", {"Control_L"}, WM_KEYDOWN, '1', {ssCtrl}},
        {"a", {"Alt_L"}, WM_SYSKEYDOWN, 'A', {ssAlt}},
        {"Left", {"Alt_L"}, WM_SYSKEYDOWN, 37, {ssAlt}},
        // With Ctrl and Alt held, Win32 sends no system key message.
        {"Left", {"Control_L", "Alt_L"}, WM_KEYDOWN, 37, {ssCtrl, ssAlt}},
        {"1", {"Alt_L"}, WM_SYSKEYDOWN, '1', {ssAlt}},
        // A digit with Shift is still the digit's key on Win32.
        {"1", {"Shift_L"}, WM_KEYDOWN, '1', {ssShift}},
        {"7", {"Shift_L"}, WM_KEYDOWN, '7', {ssShift}},
        {"8", {"Shift_L"}, WM_KEYDOWN, '8', {ssShift}},
    };
    for (const Case& c : cases) {
        std::string name = c.keysym;
        for (const char* m : c.modifiers)
            name = std::string(m) + "+" + name;
        SCOPED_TRACE(name);
        Modifiers(c.modifiers, true);
        const std::size_t from = Form().Messages.size();
        const std::size_t keysFrom = Form().Keys.size();
        XKey(c.keysym, true);
        XKey(c.keysym, false);
        XFlushInput();
        const bool arrived =
            WaitFor(from, [&](const TMessage& m) { return m.Msg == c.msg && m.WParam == c.key; });
        Modifiers({c.modifiers.rbegin(), c.modifiers.rend()}, false);
        EXPECT_TRUE(arrived) << "no key message " << c.msg << " with code " << c.key;
        bool handled = false;
        for (std::size_t i = keysFrom; i < Form().Keys.size(); ++i)
            if (Form().Keys[i].key == c.key) {
                handled = true;
                EXPECT_EQ(Form().Keys[i].shift, c.shift);
            }
        EXPECT_TRUE(handled) << "OnKeyDown did not see code " << c.key;
    }
    Form().FMaximized = false;
}

// A key message the program sends itself (no key of the keyboard behind it) carries the
// modifiers held at that moment, as the server knows them, whether or not their own key
// messages have reached the form yet.
TEST_F(Input, AKeyMessageOfTheProgramsOwnCarriesTheModifiersHeldNow) {
    struct Step {
        const char* name;
        std::vector<const char*> press, release;
        bool delivered;    // the modifiers' own key messages have reached the form
        TShiftState shift; // what the handler sees of a WM_KEYDOWN sent after the step
    };
    const Step steps[] = {
        {"Shift held", {"Shift_L"}, {}, true, {ssShift}},
        {"Shift held, Ctrl pressed and let go", {"Control_L"}, {"Control_L"}, true, {ssShift}},
        {"nothing held", {}, {"Shift_L"}, true, {}},
        {"Ctrl pressed, its message still to come", {"Control_L"}, {}, false, {ssCtrl}},
        {"Ctrl let go, its message still to come", {}, {"Control_L"}, false, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.delivered) {
            // Each waits for its key's message: no key of the keyboard is left to come.
            Modifiers(step.press, true);
            Modifiers(step.release, false);
        } else {
            for (const char* keysym : step.press)
                XKey(keysym, true);
            for (const char* keysym : step.release)
                XKey(keysym, false);
            XFlushInput(); // the server has taken the keys in; the form has not seen them
        }
        const std::size_t from = Form().Keys.size();
        Form().Perform(WM_KEYDOWN, 'K', 1);
        ASSERT_EQ(Form().Keys.size(), from + 1);
        EXPECT_EQ(Form().Keys.back().key, 'K');
        EXPECT_EQ(Form().Keys.back().shift, step.shift);
        if (!step.delivered)
            Marker();
    }
}

TEST_F(Input, F1AndEscapeReachTheView) {
    ModalBoxLog boxes;
    XKey("F1", true);
    XKey("F1", false);
    XFlushInput();
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return !boxes.Boxes().empty(); }));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Title, "TScenik");
    // The box is gone; the pointer brings the keys back to the form.
    PointTo(20, 20);
    const std::size_t from = Form().Messages.size();
    XKey("Escape", true);
    XKey("Escape", false);
    XFlushInput();
    EXPECT_TRUE(WaitFor(
        from, [](const TMessage& m) { return m.Msg == WM_KEYDOWN && m.WParam == VK_ESCAPE; }));
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return !Form().Visible(); }));
}

// The about box keeps the mouse away from the form, as Win32 disables a box's owner; a
// resize still reaches it, and once the box is gone the mouse does again.
TEST_F(Input, WhileTheAboutBoxIsOpenTheMouseReachesNothing) {
    struct Case {
        const char* name;
        bool leftHeld; // a left drag is under way when F1 opens the box
    };
    const Case cases[] = {{"drags and the wheel behind the box", false},
                          {"a drag under way when the box opens", true}};
    const unsigned long window = HostTesting::NativeWindowId(Form().Handle());
    int width = FClient.width;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointTo(30, 30);
        if (c.leftHeld)
            Button(1, true, WM_LBUTTONDOWN);
        const ViewState before = StateOf(Form());
        width += 20;
        bool seen = false, resized = false;
        std::vector<TMessage> mouseBehindBox;
        HostTesting::WatchModalBoxes([&](const HostTesting::ModalBox&) {
            seen = true;
            const std::size_t from = Form().Messages.size();
            // A left drag, a right drag and the wheel, in a corner of the form that the
            // box leaves free.
            if (!c.leftHeld)
                XButton(1, true);
            XMovePointer(FClient.x + 90, FClient.y + 50);
            XButton(1, false);
            XButton(3, true);
            XMovePointer(FClient.x + 20, FClient.y + 20);
            XButton(3, false);
            XButton(4, true);
            XButton(4, false);
            // Sent after them: once the resize has arrived, so has everything before it.
            XPlaceWindow(window, FClient.x, FClient.y, width, FClient.height);
            resized = HostTesting::WaitUntil([&] { return Form().ClientWidth() == width; });
            // And a move the host hands over from an event it posts has been handed over.
            EXPECT_TRUE(DeliverPostedEvents(Form().Handle()));
            mouseBehindBox = MouseSince(from);
        });
        XKey("F1", true);
        XKey("F1", false);
        XFlushInput();
        EXPECT_TRUE(HostTesting::WaitUntil([&] { return seen; }));
        HostTesting::WatchModalBoxes(nullptr);
        EXPECT_TRUE(resized) << "the resize behind the box";
        EXPECT_TRUE(mouseBehindBox.empty())
            << mouseBehindBox.size() << " mouse messages, the first " << mouseBehindBox[0].Msg;
        EXPECT_EQ(StateOf(Form()), before);
    }
    // A drag once the box is gone turns the view (elsewhere: no double-click).
    PointTo(40, 40);
    Button(1, true, WM_LBUTTONDOWN);
    PointTo(100, 60);
    Button(1, false, WM_LBUTTONUP);
    EXPECT_EQ(Form().FCameraPhi, 12);
    EXPECT_EQ(Form().FCameraTheta, 4);
    Form().FInertiaTimer->SetEnabled(false);
}

TEST_F(Input, AHeldKeyRepeatsItsKeyDownWithoutKeyUps) {
    struct Case {
        const char* keysym;
        const char* modifier;
        UINT down, up;
        WORD key;
    };
    const Case cases[] = {
        {"Right", nullptr, WM_KEYDOWN, WM_KEYUP, VK_RIGHT},
        {"a", "Alt_L", WM_SYSKEYDOWN, WM_SYSKEYUP, 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keysym);
        if (c.modifier)
            Modifiers({c.modifier}, true);
        const std::size_t from = Form().Messages.size();
        const std::size_t keysFrom = Form().Keys.size();
        const auto downs = [&] {
            int n = 0;
            for (const TMessage& m : KeysSince(from))
                n += m.Msg == c.down && m.WParam == c.key;
            return n;
        };
        XKey(c.keysym, true);
        XFlushInput();
        const bool repeated = HostTesting::WaitUntil([&] { return downs() >= 4; }, 10000);
        XKey(c.keysym, false);
        if (c.modifier)
            Modifiers({c.modifier}, false);
        // Every message of the key, its repeats and its release, came before the marker.
        const std::size_t to = Marker();
        ASSERT_TRUE(repeated) << "the server did not repeat the held key";
        std::vector<TMessage> ofKey;
        for (const TMessage& m : KeysSince(from, to))
            if (m.WParam == c.key)
                ofKey.push_back(m);
        ASSERT_GE(ofKey.size(), 5u);
        for (std::size_t i = 0; i + 1 < ofKey.size(); ++i) {
            EXPECT_EQ(ofKey[i].Msg, c.down) << "message " << i;
            // Bit 30: the key was already down, set on each repeat.
            EXPECT_EQ((ofKey[i].LParam >> 30) & 1, i == 0 ? 0 : 1) << "message " << i;
        }
        EXPECT_EQ(ofKey.back().Msg, c.up);
        int handled = 0;
        for (std::size_t i = keysFrom; i < Form().Keys.size(); ++i)
            handled += Form().Keys[i].key == c.key;
        EXPECT_EQ(handled, static_cast<int>(ofKey.size()) - 1) << "OnKeyDown for each key-down";
    }
}

} // namespace
