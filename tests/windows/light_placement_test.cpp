// Where the lights are, in the frames OpenGL draws: after a drag has turned the cube and
// come to rest, what sets the lighting up again (Enter twice, a resize and back, minimising
// and restoring) draws the picture drawn before. And a minimised demo with its animation on
// goes on turning but draws and presents nothing until it is restored.
#include "support/DemoWindow.h"
#include "support/Input.h"
#include "tests/support/DemoLights.h"

#include <functional>

namespace {

LPARAM Point(int x, int y) {
    return MAKELPARAM(x, y);
}

// What the form shows now: a frame drawn from its present state, read from the screen.
ScreenPicture Shown(ProbeForm& form) {
    form.RenderFrame();
    return ScreenPicture(form.Handle());
}

// What the form draws now: a frame from its present state, as OpenGL drew it. The lights
// are GL's state; under Wine, the screen right after a resize and back can show a frame put
// there at the drawable's larger size, the picture shifted down, until the next frame.
RgbPicture Drawn(ProbeForm& form) {
    return DrawnPicture([&] { form.RenderFrame(); });
}

// A left drag through the window procedure from the centre: four steps of 12 pixels right
// and 7 down, then one of 1 and 1 (49 and 29 pixels: 9.8 and 5.8 degrees). The turn of the
// last step runs out by itself: a speed of 1 less 0.03 a tick (friction 0.3 x 10 ms x 0.01)
// falls below 0.01 after 33 ticks of 10 ms, 1.7 degrees more. The camera stays within 40
// degrees of the start over the three cases, with the lights in front of the cube.
void DragAndLetStop(ProbeForm& form) {
    const HWND window = form.Handle();
    const int x0 = form.ClientWidth() / 2, y0 = form.ClientHeight() / 2;
    const POINT path[] = {{12, 7}, {24, 14}, {36, 21}, {48, 28}, {49, 29}};
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(x0, y0));
    for (const POINT& at : path)
        SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, Point(x0 + at.x, y0 + at.y));
    SendMessageW(window, WM_LBUTTONUP, 0, Point(x0 + 49, y0 + 29));
    ASSERT_GT(form.FCameraPhi, 0) << "the drag did not turn the scene";
    ASSERT_TRUE(form.FInertiaTimer->Enabled()) << "the release started no turn";
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return !form.FInertiaTimer->Enabled(); }))
        << "the turn did not stop";
}

bool ClientSizeIs(HWND window, int width, int height) {
    RECT client{};
    GetClientRect(window, &client);
    return client.right == width && client.bottom == height;
}

struct Minimising {
    const char* name;
    std::function<void(HWND)> minimise, restore;
};

// The minimise button and the taskbar send the system command; a program may show the
// window minimised or restored itself, which sends none, after either.
const Minimising kMinimisings[] = {
    {"system command", [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
     [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_RESTORE, 0); }},
    {"ShowWindow", [](HWND w) { ShowWindow(w, SW_MINIMIZE); },
     [](HWND w) { ShowWindow(w, SW_RESTORE); }},
    {"system command, restored by ShowWindow",
     [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
     [](HWND w) { ShowWindow(w, SW_RESTORE); }},
};

class LightPlacement : public DemoWindowTest {};

TEST_F(LightPlacement, TheLightsStayWhereTheyWereAfterADrag) {
    struct Case {
        const char* name;
        std::function<void(ProbeForm&, int width, int height)> act;
    };
    const Case cases[] = {
        {"Enter twice",
         [](ProbeForm& form, int width, int height) {
             ASSERT_TRUE(form.Type(VK_RETURN));
             ASSERT_TRUE(IsZoomed(form.Handle())) << "Enter did not maximise";
             ASSERT_TRUE(form.Type(VK_RETURN));
             ASSERT_FALSE(IsZoomed(form.Handle())) << "Enter did not restore";
             EXPECT_TRUE(ClientSizeIs(form.Handle(), width, height));
         }},
        {"a resize and back",
         [](ProbeForm& form, int width, int height) {
             RECT outer{};
             GetWindowRect(form.Handle(), &outer);
             const int w = outer.right - outer.left, h = outer.bottom - outer.top;
             const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
             SetWindowPos(form.Handle(), nullptr, 0, 0, w + 50, h + 30, flags);
             ASSERT_TRUE(ClientSizeIs(form.Handle(), width + 50, height + 30));
             SetWindowPos(form.Handle(), nullptr, 0, 0, w, h, flags);
             EXPECT_TRUE(ClientSizeIs(form.Handle(), width, height));
         }},
        {"minimised and restored",
         [](ProbeForm& form, int width, int height) {
             const Minimising& by = kMinimisings[0];
             by.minimise(form.Handle());
             ASSERT_TRUE(IsIconic(form.Handle())) << "the window was not minimised";
             by.restore(form.Handle());
             ASSERT_FALSE(IsIconic(form.Handle())) << "the window was not restored";
             EXPECT_TRUE(ClientSizeIs(form.Handle(), width, height));
         }},
    };
    const int width = Form().ClientWidth(), height = Form().ClientHeight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbPicture start = Drawn(Form());
        DragAndLetStop(Form());
        const RgbPicture before = Drawn(Form());
        // The turn shows: the cube's outline and faces have moved.
        EXPECT_GT(before.DifferingPixels(start, 0), 1000);
        c.act(Form(), width, height);
        const RgbPicture after = Drawn(Form());
        ASSERT_GT(after.Width(), 0) << "nothing drawn";
        EXPECT_EQ(after.DifferingPixels(before, 0), 0);
        demo_lights::ExpectWhereTheStartPutsThem();
    }
}

// With the animation on (Q), minimised: the ticks go on turning the cube and nothing is
// drawn or presented. Restored, the first frame shows the cube as far as it has turned.
TEST_F(LightPlacement, AMinimisedAnimationTurnsButDrawsNothing) {
    for (const Minimising& by : kMinimisings) {
        SCOPED_TRACE(by.name);
        if (!Form().Timer1->Enabled()) {
            ASSERT_TRUE(Form().Type('Q'));
        }
        const float started = Form().FRotY;
        ASSERT_TRUE(HostTesting::WaitUntil([&] { return Form().FRotY >= started + 3; }))
            << "the animation does not run";
        const ScreenPicture turning = Shown(Form());
        by.minimise(Window());
        ASSERT_TRUE(IsIconic(Window())) << "the window was not minimised";
        int swaps = 0;
        float firstRestoredTurn = -1;
        Rgb firstRestoredCentre;
        const int observer = HostTesting::AddSwapObserver([&](HDC dc) {
            if (++swaps == 1) {
                firstRestoredTurn = Form().FRotY;
                firstRestoredCentre = BackBufferCentre(dc);
            }
        });
        const float minimisedAt = Form().FRotY;
        // Each tick turns the cube by a degree: five ticks while minimised.
        ASSERT_TRUE(HostTesting::WaitUntil([&] { return Form().FRotY >= minimisedAt + 5; }))
            << "the animation stopped while minimised";
        EXPECT_EQ(swaps, 0) << "frames presented while minimised";
        const float restoredFrom = Form().FRotY;
        by.restore(Window());
        ASSERT_FALSE(IsIconic(Window())) << "the window was not restored";
        EXPECT_TRUE(HostTesting::WaitUntil([&] { return swaps > 0; })) << "nothing drawn";
        HostTesting::RemoveSwapObserver(observer);
        EXPECT_GE(firstRestoredTurn, restoredFrom) << "the first frame restored is an old one";
        // The cube's centre is always in front: the first frame shows it.
        EXPECT_TRUE(IsCubeBlue(firstRestoredCentre))
            << "the first frame restored shows " << firstRestoredCentre.r << ","
            << firstRestoredCentre.g << "," << firstRestoredCentre.b;
        EXPECT_GT(Shown(Form()).DifferingPixels(turning, 0), 1000);
    }
}

} // namespace
