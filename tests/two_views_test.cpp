// Two views in one program: each draws into its own window with its own viewport, lighting
// and camera, whichever of them drew last, and one going away leaves the other drawing.
#include "tests/support/GlState.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/QtEvents.h"
#include "tests/support/SizedForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowMessages.h"
#include "tests/support/XWindowTools.h"

#include <GL/gl.h>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The demo form with the messages it got written down.
class LoggedView : public DemoProbe {
public:
    using DemoProbe::DemoProbe;
    std::vector<UINT> Messages;

    int Count(UINT message) const {
        return static_cast<int>(std::count(Messages.begin(), Messages.end(), message));
    }

protected:
    void WndProc(TMessage& message) override {
        Messages.push_back(message.Msg);
        DemoProbe::WndProc(message);
    }
};

using LeftView = Sized<LoggedView, 240, 180>;
using RightView = Sized<LoggedView, 200, 200>;

// What each view's window got at its last buffer swap, read from the context current then.
struct SwappedFrame {
    int frames = 0;
    int presented = 0;         // swaps while the window was exposed: frames on the screen
    int width = 0, height = 0; // the viewport
    float ambient = 0;
    std::vector<std::uint8_t> rgba; // bottom row first, as GL reads it

    // Takes x and y from the top left, so the row is flipped to match rgba's order: in a 240 by
    // 180 frame, (2, 2) is row 177 and byte (177 * 240 + 2) * 4 = 169928. There is no range check:
    // call it only once a frame has arrived, with a point inside it.
    Rgba At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

class SwapsByWindow {
public:
    SwapsByWindow() {
        FObserver = HostTesting::AddSwapObserver([this](HDC dc) {
            SwappedFrame& frame = FFrames[dc];
            GLint viewport[4] = {};
            glGetIntegerv(GL_VIEWPORT, viewport);
            frame.width = viewport[2];
            frame.height = viewport[3];
            frame.ambient = GetFloat4(GL_LIGHT_MODEL_AMBIENT)[0];
            frame.rgba.assign(static_cast<std::size_t>(frame.width) * frame.height * 4, 0);
            glReadBuffer(GL_BACK);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE,
                         frame.rgba.data());
            ++frame.frames;
            const auto view = FViews.find(dc);
            if (view != FViews.end())
                if (const QWindow* window = QtWindowOf(view->second); window && window->isExposed())
                    ++frame.presented;
        });
    }
    ~SwapsByWindow() { HostTesting::RemoveSwapObserver(FObserver); }
    SwapsByWindow(const SwapsByWindow&) = delete;
    SwapsByWindow& operator=(const SwapsByWindow&) = delete;

    SwappedFrame Of(DemoProbe& view) { return FFrames[view.FDC]; }
    // From now on the view's swaps also count the frames that reach the screen.
    void Watch(DemoProbe& view) { FViews[view.FDC] = view.Handle(); }

private:
    int FObserver = 0;
    std::map<HDC, HWND> FViews;
    std::map<HDC, SwappedFrame> FFrames;
};

struct Look {
    TColor background;
    // TColor keeps red in its lowest byte, so 0x000080 is red 128 and 0x008000 is green 128. The
    // alpha here is never compared.
    Rgba expected; // the background as the frame holds it
    float ambient;
};
const Look kLeftLook = {0x000080, {128, 0, 0, 0}, 0.2f};
const Look kRightLook = {0x008000, {0, 128, 0, 0}, 0.8f};

bool Near(const Rgba& a, const Rgba& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// Pixels that differ between two frames of the same size.
int Changed(const SwappedFrame& a, const SwappedFrame& b) {
    // Frames of different sizes cannot be matched pixel by pixel; the sum of their byte counts is
    // above zero, so they never pass for unchanged.
    if (a.rgba.size() != b.rgba.size())
        return static_cast<int>(a.rgba.size() + b.rgba.size());
    int changed = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        changed += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
                   a.rgba[i + 2] != b.rgba[i + 2];
    return changed;
}

class TwoViews : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (HasFatalFailure())
            return;
        FLeft = &MakeForm<LeftView>();
        FRight = &MakeForm<RightView>();
        for (auto [view, look] : {std::pair{FLeft, kLeftLook}, std::pair{FRight, kRightLook}}) {
            FSwaps.Watch(*view);
            view->SetKolorTla(look.background);
            view->SetNatezenieSwiatlaOtoczenia(look.ambient);
            ShowAndWait(*view);
        }
        // The cases start once each view has put a frame of its final size on the screen:
        // its window has been exposed and has taken the size the window manager gave it.
        for (LoggedView* view : {FLeft, FRight})
            ASSERT_TRUE(HostTesting::WaitUntil([&] {
                const SwappedFrame frame = FSwaps.Of(*view);
                return frame.presented > 0 && frame.width == view->ClientWidth() &&
                       frame.height == view->ClientHeight();
            })) << "a view never showed a frame of its size";
    }

    // The view's own picture, as its last frame shows it: its client area, its background in
    // the corner, the lit cube in the middle, its ambient level.
    void ExpectOwnPicture(DemoProbe& view, const Look& look) {
        const SwappedFrame frame = FSwaps.Of(view);
        // Stops here when nothing was drawn, since At() would otherwise index an empty buffer.
        ASSERT_GT(frame.frames, 0) << "no frame reached the view's window";
        EXPECT_EQ(frame.width, view.ClientWidth());
        EXPECT_EQ(frame.height, view.ClientHeight());
        EXPECT_FLOAT_EQ(frame.ambient, look.ambient);
        const Rgba corner = frame.At(2, 2);
        EXPECT_TRUE(Near(corner, look.expected))
            << "corner " << corner.r << "," << corner.g << "," << corner.b;
        const Rgba centre = frame.At(frame.width / 2, frame.height / 2);
        // Both backgrounds have no blue, so a centre whose blue leads red and green by more than
        // 40 cannot be background.
        EXPECT_GT(centre.b, centre.r + 40) << "no cube in the middle";
        EXPECT_GT(centre.b, centre.g + 40) << "no cube in the middle";
    }

    // Draws both, one after the other, in either order.
    void DrawBoth() {
        // Left is drawn again at the end so that each view has a frame made straight after the
        // other's.
        FLeft->RenderFrame();
        FRight->RenderFrame();
        FLeft->RenderFrame();
    }

    SwapsByWindow FSwaps;
    LoggedView* FLeft = nullptr;
    LoggedView* FRight = nullptr;
};

TEST_F(TwoViews, EachShowsItsOwnPicture) {
    DrawBoth();
    ExpectOwnPicture(*FLeft, kLeftLook);
    ExpectOwnPicture(*FRight, kRightLook);
    // Paints of both windows, in whatever order Qt delivers them.
    const int leftFrames = FSwaps.Of(*FLeft).frames, rightFrames = FSwaps.Of(*FRight).frames;
    DeliverExposes(FRight->Handle(), 1);
    DeliverExposes(FLeft->Handle(), 1);
    ASSERT_TRUE(HostTesting::WaitUntil([&] {
        return FSwaps.Of(*FLeft).frames > leftFrames && FSwaps.Of(*FRight).frames > rightFrames;
    })) << "the exposes painted neither or one";
    ExpectOwnPicture(*FLeft, kLeftLook);
    ExpectOwnPicture(*FRight, kRightLook);
}

TEST_F(TwoViews, AResizeOfOneLeavesTheOthersViewportAndLightingAlone) {
    struct Case {
        DemoProbe* resized;
        DemoProbe* other;
        Look resizedLook, otherLook;
        int width, height;
    };
    // Each case changes both dimensions, one growing and one shrinking: 240 by 180 becomes 300 by
    // 120, and 200 by 200 becomes 150 by 260.
    for (const Case& c : {Case{FLeft, FRight, kLeftLook, kRightLook, 300, 120},
                          Case{FRight, FLeft, kRightLook, kLeftLook, 150, 260}}) {
        SCOPED_TRACE(c.width);
        DrawBoth();
        xtools::Resize(xtools::DefaultConnection(),
                       HostTesting::NativeWindowId(c.resized->Handle()), c.width, c.height);
        // The resize goes through the X server and arrives as an event, so the test waits for a
        // swap whose viewport has the new size.
        ASSERT_TRUE(HostTesting::WaitUntil([&] {
            return FSwaps.Of(*c.resized).width == c.width &&
                   FSwaps.Of(*c.resized).height == c.height;
        })) << "the resized view never drew at its new size";
        // The other view draws first, right after the resized one set its new viewport, when a
        // leak would show.
        c.other->RenderFrame();
        ExpectOwnPicture(*c.other, c.otherLook);
        c.resized->RenderFrame();
        ExpectOwnPicture(*c.resized, c.resizedLook);
    }
}

// Being shown is no move or resize by the user: neither view is set up again for it, which
// would place its lights anew in whatever camera it has turned to by then.
TEST_F(TwoViews, BeingShownEndsNoMoveOrResize) {
    for (LoggedView* view : {FLeft, FRight}) {
        SCOPED_TRACE(view->ClientWidth());
        // A key sent through the server comes behind every event the showing brought.
        const int keys = view->Count(WM_KEYDOWN);
        xtools::SendKey(xtools::DefaultConnection(), HostTesting::NativeWindowId(view->Handle()),
                        "F12");
        ASSERT_TRUE(HostTesting::WaitUntil([&] { return view->Count(WM_KEYDOWN) > keys; }))
            << "the key sent behind the showing never came";
        EXPECT_FALSE(HostTesting::SizeMoveEndPending(view->Handle()))
            << "the host waits to end a move or resize";
        EXPECT_EQ(view->Count(WM_EXITSIZEMOVE), 0);
    }
}

TEST_F(TwoViews, ADragAndAFlickTurnOnlyTheViewTheyAreIn) {
    for (auto [turned, still] : {std::pair{FLeft, FRight}, std::pair{FRight, FLeft}}) {
        DrawBoth();
        const SwappedFrame turnedBefore = FSwaps.Of(*turned);
        const SwappedFrame stillBefore = FSwaps.Of(*still);
        const float stillPhi = still->FCameraPhi;

        Send(*turned, {LDown(60, 60), LMove(90, 70), LMove(120, 80)});
        EXPECT_GT(Changed(FSwaps.Of(*turned), turnedBefore), 100) << "the drag turned nothing";
        Send(*turned, {LUp(120, 80)});
        ASSERT_TRUE(turned->FInertiaTimer->Enabled()) << "the flick started no turn";
        const float released = turned->FCameraPhi;
        const int framesAtRelease = FSwaps.Of(*turned).frames;
        // Ten ticks of the turn, with the event loop running between them.
        EXPECT_TRUE(HostTesting::WaitUntil([&] {
            return FSwaps.Of(*turned).frames >= framesAtRelease + 10;
        })) << "the turn drew nothing";
        EXPECT_GT(turned->FCameraPhi, released) << "the flick's turn did not go on";

        EXPECT_EQ(still->FCameraPhi, stillPhi);
        EXPECT_FALSE(still->FInertiaTimer->Enabled());
        EXPECT_EQ(Changed(FSwaps.Of(*still), stillBefore), 0) << "a paint showed it turned";
        still->RenderFrame();
        EXPECT_EQ(Changed(FSwaps.Of(*still), stillBefore), 0) << "the other view turned";

        Send(*turned, {LDown(10, 10), LUp(10, 10)}); // stops the turn
    }
}

TEST_F(TwoViews, ClosingTheSecondLeavesTheFirstWorking) {
    FRight->Close();
    EXPECT_FALSE(FRight->Visible());
    const SwappedFrame before = FSwaps.Of(*FLeft);
    Send(*FLeft, {LDown(60, 60), LMove(100, 60), LUp(100, 60)});
    EXPECT_GT(Changed(FSwaps.Of(*FLeft), before), 100);
    ExpectOwnPicture(*FLeft, kLeftLook);

    // Gone for good, the second view takes its context with it; the program goes on.
    std::vector<std::string> calls;
    const int observer =
        HostTesting::AddCallObserver([&](const std::string& call) { calls.push_back(call); });
    const HGLRC rightContext = FRight->FRC;
    DestroyForm(*FRight);
    HostTesting::RemoveCallObserver(observer);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PostQuitMessage(0)"), 0)
        << "the program would end with a view still open";
    EXPECT_NE(wglGetCurrentContext(), rightContext);
    Send(*FLeft, {LDown(60, 60), LMove(60, 100), LUp(60, 100)});
    const int released = FSwaps.Of(*FLeft).frames;
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return FSwaps.Of(*FLeft).frames >= released + 5; }))
        << "the flick's turn drew nothing";
    ExpectOwnPicture(*FLeft, kLeftLook);
    EXPECT_EQ(wglGetCurrentContext(), FLeft->FRC);
}

} // namespace
