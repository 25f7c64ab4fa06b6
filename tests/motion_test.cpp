// A flood of real XTest motion during a left drag while every frame is slow: each frame
// must start on the newest position the program has had time to receive, and the release
// must still come after the drag's last position.
#include "tests/support/OwnServer.h"
#include "tests/support/QtEvents.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewProbe.h"
#include "tests/support/XServer.h"
#include "tests/support/XWindowTools.h"
#include "tests/support/XcbMotionLog.h"

#include "host/Timers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The path of the flood: one position per event, every one of them different, row by row
// inside the client area, so that a message's position says which event it was.
constexpr int kEvents = 2400;
constexpr int kRowLength = 300;
constexpr int kLeft = 50, kTop = 40, kRowStep = 4;
// Faster than a frame of a window this large: many events arrive while one is drawn.
constexpr auto kEventSpacing = std::chrono::microseconds(700);

int EventX(int i) {
    return kLeft + i % kRowLength;
}
int EventY(int i) {
    return kTop + (i / kRowLength) * kRowStep;
}
int EventAt(int x, int y) {
    const int row = (y - kTop) / kRowStep;
    return row * kRowLength + (x - kLeft);
}

// A large view, so that each frame takes a while (most of it the swap); every message is
// written down with when its handling started.
class SlowView : public ViewProbe {
public:
    explicit SlowView(TComponent* owner) : ViewProbe(owner) {}
    static const TFormResource& FormResource() {
        static const TFormResource resource = [] {
            TFormResource r;
            r.Name = "SlowView";
            r.Left = 100;
            r.Top = 100;
            r.Width = 1800;
            r.Height = 1100;
            return r;
        }();
        return resource;
    }

    struct Seen {
        TMessage message;
        Clock::time_point start, end;
    };
    std::vector<Seen> Messages;

protected:
    void WndProc(TMessage& message) override {
        const std::size_t at = Messages.size();
        Messages.push_back({message, Clock::now(), {}});
        ViewProbe::WndProc(message);
        Messages[at].end = Clock::now();
    }
};

class Motion : public OwnServerTest {
protected:
    void SetUp() override {
        OwnDisplay("1920x1200x24"); // a screen large enough for the view
        OwnServerTest::SetUp();
        FForm = &MakeForm<SlowView>();
        ShowAndWait(*FForm);
        FClient = WindowGeometry(HostTesting::NativeWindowId(FForm->Handle()));
    }

    // Sends the flood from a connection of its own, on a thread of its own, while this
    // thread runs the event loop; the release follows the last position at once, so that
    // both arrive while a frame is drawn.
    void FloodAndRelease() {
        std::atomic<bool> done{false};
        std::thread driver([&] {
            xtools::Connection* x = xtools::Connect(OwnDisplay());
            if (!x) {
                done = true;
                return;
            }
            Clock::time_point next = Clock::now();
            for (int i = 0; i < kEvents; ++i) {
                std::this_thread::sleep_until(next);
                next += kEventSpacing;
                xtools::FakeMotion(x, FClient.x + EventX(i), FClient.y + EventY(i));
            }
            xtools::FakeButton(x, 1, false);
            xtools::Close(x);
            done = true;
        });
        HostTesting::WaitUntil([&] { return done.load(); }, 30000);
        driver.join();
    }

    // Sends a key press to the form's window through the server, behind everything the
    // server has taken in so far; the index of its WM_KEYDOWN after `after`, or 0.
    std::size_t MarkerAfter(std::size_t after) {
        xtools::Connection* x = xtools::Connect(OwnDisplay());
        if (!x)
            return 0;
        xtools::SendKey(x, HostTesting::NativeWindowId(FForm->Handle()), "space");
        xtools::Close(x);
        std::size_t marker = 0;
        HostTesting::WaitUntil([&] {
            for (std::size_t i = after + 1; i < FForm->Messages.size(); ++i)
                if (FForm->Messages[i].message.Msg == WM_KEYDOWN &&
                    FForm->Messages[i].message.WParam == VK_SPACE)
                    return (marker = i) != 0;
            return false;
        });
        return marker;
    }

    SlowView* FForm = nullptr;
    WindowRect FClient;
};

TEST_F(Motion, EveryFrameStartsOnTheNewestPositionAndTheReleaseFollowsTheLast) {
    XMovePointer(FClient.x + EventX(0), FClient.y + EventY(0));
    XButton(1, true);
    ASSERT_TRUE(HostTesting::WaitUntil([&] {
        for (const auto& seen : FForm->Messages)
            if (seen.message.Msg == WM_LBUTTONDOWN)
                return true;
        return false;
    }));
    const std::size_t from = FForm->Messages.size();
    ASSERT_TRUE(xcbmotion::Start(OwnDisplay()));
    FloodAndRelease();
    const auto released = [&] {
        for (std::size_t i = from; i < FForm->Messages.size(); ++i)
            if (FForm->Messages[i].message.Msg == WM_LBUTTONUP)
                return i;
        return std::size_t(0);
    };
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return released() != 0; }, 30000));
    // A key sent after the release reaches the form behind whatever followed the release.
    const std::size_t marker = MarkerAfter(released());
    ASSERT_NE(marker, 0u) << "the key sent after the release never arrived";
    const std::vector<xcbmotion::Received> received = xcbmotion::Log();
    xcbmotion::Stop();
    ASSERT_FALSE(received.empty()) << "no motion event was seen coming in";

    // The moves up to the release; none may come after it.
    std::vector<std::pair<std::size_t, SlowView::Seen>> moves; // with where each came
    const std::size_t releaseAt = released();
    const SlowView::Seen& release = FForm->Messages[releaseAt];
    for (std::size_t i = from; i < marker; ++i)
        if (FForm->Messages[i].message.Msg == WM_MOUSEMOVE) {
            EXPECT_LT(i, releaseAt) << "a move after the release";
            moves.push_back({i, FForm->Messages[i]});
        }
    ASSERT_GT(moves.size(), 5u) << "the drag drew too few frames to tell anything";

    // A motion event that Qt's reader had taken from libxcb before the form's previous
    // message was handled was in Qt's queue when the hand-over of the next move began: the
    // frame must show it or a newer one. (Measured from the program's own progress, not
    // from a margin of time, which a busy machine's scheduling can eat up.)
    std::ostringstream stale;
    int staleFrames = 0, previous = -1;
    for (const auto& [index, move] : moves) {
        const int shown = EventAt(LowWord(move.message.LParam), HighWord(move.message.LParam));
        EXPECT_EQ(move.message.WParam, WPARAM(MK_LBUTTON));
        EXPECT_GT(shown, previous) << "moves out of order or repeated";
        previous = shown;
        if (index == from)
            continue;
        const Clock::time_point before = FForm->Messages[index - 1].end;
        int newest = -1;
        for (const xcbmotion::Received& event : received)
            if (event.at < before)
                newest =
                    std::max(newest, EventAt(event.rootX - FClient.x, event.rootY - FClient.y));
        if (shown < newest) {
            ++staleFrames;
            stale << " frame on event " << shown << " while " << newest << " had arrived;";
        }
    }
    EXPECT_EQ(staleFrames, 0) << "of " << moves.size() << " frames:" << stale.str();
    const LPARAM last = PointParam(EventX(kEvents - 1), EventY(kEvents - 1));
    EXPECT_EQ(moves.back().second.message.LParam, last) << "the drag's last position was lost";
    EXPECT_EQ(release.message.LParam, last);
}

// A move that reaches Qt after another but before that one's hand-over replaces it: the
// form gets the newer position alone, as Win32 hands over the pointer's newest position.
TEST_F(Motion, AMoveThatArrivesBeforeTheHandOverReplacesTheOneBeforeIt) {
    for (int round = 0; round < 5; ++round) {
        const std::size_t from = FForm->Messages.size();
        DeliverMoveWithAnotherQueued(FForm->Handle(), 100 + round, 100, 200 + round, 150);
        const auto moved = [&] {
            for (std::size_t i = from; i < FForm->Messages.size(); ++i)
                if (FForm->Messages[i].message.Msg == WM_MOUSEMOVE)
                    return true;
            return false;
        };
        ASSERT_TRUE(HostTesting::WaitUntil(moved)) << "round " << round << ": no move came";
        // Once the form has a key queued behind the moves, all of them have been handed over.
        QueueSpace(FForm->Handle());
        std::size_t marker = 0;
        ASSERT_TRUE(HostTesting::WaitUntil([&] {
            for (std::size_t i = from; i < FForm->Messages.size(); ++i)
                if (FForm->Messages[i].message.Msg == WM_KEYDOWN &&
                    FForm->Messages[i].message.WParam == VK_SPACE)
                    return (marker = i) != 0;
            return false;
        })) << "round "
            << round << ": the key queued behind the moves never arrived";
        std::vector<LPARAM> moves;
        for (std::size_t i = from; i < marker; ++i)
            if (FForm->Messages[i].message.Msg == WM_MOUSEMOVE)
                moves.push_back(FForm->Messages[i].message.LParam);
        EXPECT_EQ(moves, std::vector<LPARAM>{PointParam(200 + round, 150)}) << "round " << round;
    }
}

// A tick of a timer that falls due while the host takes in what has arrived behind a
// move comes after that move, as Win32 delivers input before WM_TIMER.
TEST_F(Motion, ATimerTickThatFallsDueWhileAMoveIsHandedOverComesAfterIt) {
    TTimer timer(nullptr);
    timer.SetInterval(1);
    timer.SetOnTimer([this](TObject*) {
        FForm->Messages.push_back({TMessage{WM_TIMER, 0, 0, 0}, Clock::now(), Clock::now()});
    });
    timer.SetEnabled(true);
    for (int round = 0; round < 5; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the tick is due
        const std::size_t from = FForm->Messages.size();
        DeliverMove(FForm->Handle(), 100 + round, 100);
        HostTesting::WaitUntil([&] {
            for (std::size_t i = from; i < FForm->Messages.size(); ++i)
                if (FForm->Messages[i].message.Msg == WM_MOUSEMOVE)
                    return true;
            return false;
        });
        std::size_t move = 0, tick = 0;
        for (std::size_t i = FForm->Messages.size(); i-- > from;) {
            if (FForm->Messages[i].message.Msg == WM_MOUSEMOVE)
                move = i;
            if (FForm->Messages[i].message.Msg == WM_TIMER)
                tick = i;
        }
        ASSERT_NE(move, 0u) << "round " << round << ": the move did not arrive";
        ASSERT_NE(tick, 0u) << "round " << round << ": no tick fell due while it was handed over";
        EXPECT_LT(move, tick) << "round " << round << ": the tick came before the move";
        EXPECT_EQ(FForm->Messages[move].message.LParam, PointParam(100 + round, 100));
    }
}

} // namespace
