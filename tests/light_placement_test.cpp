// Where the lights are, seen in the picture: after a real drag has turned the cube and come
// to rest, what sets the lighting up again (Enter twice, a resize and back, minimising and
// restoring) shows the picture it showed before. And a minimised demo with its animation on
// goes on turning but draws and presents nothing until it is restored.
//
// On an X server of the test's own with a window manager (openbox), which maximises and
// minimises the window and gives it the keyboard.
#include "tests/support/DemoLights.h"
#include "tests/support/FramePixels.h"
#include "tests/support/GlState.h"
#include "tests/support/ManagedDisplay.h"
#include "tests/support/PrivateX.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/QtEvents.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XServer.h"
#include "tests/support/XWindowTools.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

[[maybe_unused]] const auto* gManagedDisplay =
    ::testing::AddGlobalTestEnvironment(new ManagedDisplay("1280x1024x24"));

unsigned long NativeWindow(TForm& form) {
    return HostTesting::NativeWindowId(form.Handle());
}

// The demo with the keys it gets written down, to know when a marker key has arrived.
class KeyLoggedDemo : public DemoProbe {
public:
    using DemoProbe::DemoProbe;
    std::vector<WPARAM> KeyDowns;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_KEYDOWN)
            KeyDowns.push_back(message.WParam);
        DemoProbe::WndProc(message);
    }
};

// Taps a real key.
void Tap(const char* keysym) {
    XKey(keysym, true);
    XKey(keysym, false);
    XFlushInput();
}

// The input sent so far has reached the form: Shift, which the demo does nothing with,
// sent behind it has arrived, and what the host posted meanwhile has been delivered.
bool Handled(KeyLoggedDemo& form) {
    const std::size_t from = form.KeyDowns.size();
    Tap("Shift_L");
    return HostTesting::WaitUntil([&] {
               for (std::size_t i = from; i < form.KeyDowns.size(); ++i)
                   if (form.KeyDowns[i] == VK_SHIFT)
                       return true;
               return false;
           }) &&
           DeliverPostedEvents(form.Handle());
}

void GiveKeyboard(KeyLoggedDemo& form) {
    Run("xdotool windowactivate " + std::to_string(NativeWindow(form)));
    ASSERT_TRUE(HostTesting::WaitUntil([&] {
        return xtools::ActiveWindow(xtools::DefaultConnection()) == NativeWindow(form);
    })) << "the window manager did not make the form active";
    ASSERT_TRUE(Handled(form)) << "keys do not reach the active form";
}

// What the form shows now: the frame it draws from its present state.
FramePixels Shown(TScenik& form) {
    FrameGrab grab;
    form.RenderFrame();
    return Pixels(grab);
}

// A left drag with the real pointer from the client area's centre: four steps of 12 pixels
// right and 7 down, then one of 1 and 1 (49 and 29 pixels: 9.8 and 5.8 degrees), released
// there. The turn of the last step runs out by itself: a speed of 1 less 0.03 a tick
// (friction 0.3 x 10 ms x 0.01) falls below 0.01 after 33 ticks of 10 ms, 1.7 degrees more,
// and the lights stay in front of the cube.
void DragAndLetStop(KeyLoggedDemo& form) {
    const WindowRect where = WindowGeometry(NativeWindow(form));
    const int x0 = where.x + where.width / 2, y0 = where.y + where.height / 2;
    XMovePointer(x0, y0);
    XButton(1, true);
    XFlushInput();
    ASSERT_TRUE(Handled(form)) << "the press";
    const int path[][2] = {{12, 7}, {24, 14}, {36, 21}, {48, 28}, {49, 29}};
    for (const auto& [dx, dy] : path) {
        XMovePointer(x0 + dx, y0 + dy);
        XFlushInput();
        ASSERT_TRUE(Handled(form)) << "the move to " << dx << "," << dy;
    }
    XButton(1, false);
    XFlushInput();
    ASSERT_TRUE(Handled(form)) << "the release";
    ASSERT_GT(form.FCameraPhi, 0) << "the drag did not turn the scene";
    ASSERT_TRUE(form.FInertiaTimer->Enabled()) << "the release started no turn";
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return !form.FInertiaTimer->Enabled(); }))
        << "the turn did not stop";
}

bool HasClientSize(TForm& form, int width, int height) {
    return HostTesting::WaitUntil(
               [&] { return form.ClientWidth() == width && form.ClientHeight() == height; }) &&
           HandledServerEvents(form.Handle()) &&
           HostTesting::WaitUntil([&] { return !HostTesting::SizeMoveEndPending(form.Handle()); });
}

bool OnScreen(TForm& form, bool viewable) {
    return HostTesting::WaitUntil([&] {
               return xtools::Viewable(xtools::DefaultConnection(), NativeWindow(form)) == viewable;
           }) &&
           HandledServerEvents(form.Handle());
}

void Minimise(TForm& form) {
    Run("xdotool windowminimize " + std::to_string(NativeWindow(form)));
}

class LightPlacement : public GuiTest {};

// Each way of setting the lighting up again after a drag and a zoom, through the window
// manager and real keys; the window is at its own size again before the picture is taken.
TEST_F(LightPlacement, TheLightsStayWhereTheyWereAfterADragAndAZoom) {
    struct Case {
        const char* name;
        std::function<void(KeyLoggedDemo&, int width, int height)> act;
    };
    const Case cases[] = {
        {"Enter twice",
         [](KeyLoggedDemo& form, int width, int height) {
             Tap("Return");
             ASSERT_TRUE(HostTesting::WaitUntil([&] { return form.ClientWidth() > width; }))
                 << "Enter did not maximise";
             ASSERT_TRUE(HandledServerEvents(form.Handle()));
             Tap("Return");
             ASSERT_TRUE(HasClientSize(form, width, height)) << "Enter did not restore";
         }},
        {"a resize and back",
         [](KeyLoggedDemo& form, int width, int height) {
             xtools::Resize(xtools::DefaultConnection(), NativeWindow(form), width + 50,
                            height + 30);
             ASSERT_TRUE(HasClientSize(form, width + 50, height + 30));
             xtools::Resize(xtools::DefaultConnection(), NativeWindow(form), width, height);
             ASSERT_TRUE(HasClientSize(form, width, height));
         }},
        {"minimised and restored",
         [](KeyLoggedDemo& form, int width, int height) {
             Minimise(form);
             ASSERT_TRUE(OnScreen(form, false)) << "the window stayed on the screen";
             GiveKeyboard(form);
             ASSERT_TRUE(OnScreen(form, true)) << "the window did not come back";
             ASSERT_TRUE(HasClientSize(form, width, height));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<KeyLoggedDemo>();
        ShowAndWait(form);
        GiveKeyboard(form);
        const int width = form.ClientWidth(), height = form.ClientHeight();
        const FramePixels start = Shown(form);
        DragAndLetStop(form);
        // A wheel notch as well: the camera is no longer at its starting distance.
        const float distance = form.FCameraR;
        XButton(4, true);
        XButton(4, false);
        XFlushInput();
        ASSERT_TRUE(Handled(form)) << "the wheel notch";
        ASSERT_NE(form.FCameraR, distance) << "the wheel did not zoom";
        const FramePixels before = Shown(form);
        // The turn shows: the cube's outline and faces have moved.
        EXPECT_GT(DifferentPixels(before, start), 1000);
        c.act(form, width, height);
        EXPECT_FALSE(form.FMaximized);
        EXPECT_EQ(DifferentPixels(Shown(form), before), 0);
        demo_lights::ExpectWhereTheStartPutsThem();
        DestroyForm(form);
    }
}

// With the animation on (Q), minimised: the ticks go on turning the cube and nothing is
// drawn or presented. Restored, the first frame shows the cube as far as it has turned.
TEST_F(LightPlacement, AMinimisedAnimationTurnsButDrawsNothing) {
    auto& form = MakeForm<KeyLoggedDemo>();
    ShowAndWait(form);
    GiveKeyboard(form);
    Tap("q");
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return form.FRotY >= 3; }))
        << "Q did not start the animation";
    const FramePixels turning = Shown(form);
    Minimise(form);
    ASSERT_TRUE(OnScreen(form, false)) << "the window stayed on the screen";
    int swaps = 0;
    float firstRestoredTurn = -1;
    const int observer = HostTesting::AddSwapObserver([&](HDC) {
        if (++swaps == 1)
            firstRestoredTurn = form.FRotY;
    });
    const float minimisedAt = form.FRotY;
    // Each tick turns the cube by a degree: five ticks while minimised.
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return form.FRotY >= minimisedAt + 5; }))
        << "the animation stopped while minimised";
    EXPECT_EQ(swaps, 0) << "frames presented while minimised";
    const float restoredFrom = form.FRotY;
    GiveKeyboard(form);
    ASSERT_TRUE(OnScreen(form, true)) << "the window did not come back";
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return swaps > 0; })) << "nothing drawn restored";
    HostTesting::RemoveSwapObserver(observer);
    EXPECT_GE(firstRestoredTurn, restoredFrom) << "the first frame restored is an old one";
    EXPECT_GT(DifferentPixels(Shown(form), turning), 1000);
}

} // namespace
