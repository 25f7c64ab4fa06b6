// Exposes that come together make one WM_PAINT, as Win32 merges the invalid parts of a
// window into one paint: one frame drawn, not one per expose.
#include "tests/support/OwnServer.h"
#include "tests/support/QtEvents.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewProbe.h"

#include <string>
#include <vector>

namespace {

class PaintLoggedView : public ViewProbe {
public:
    explicit PaintLoggedView(TComponent* owner) : ViewProbe(owner) {}
    int Paints = 0;

protected:
    void WndProc(TMessage& message) override {
        Paints += message.Msg == WM_PAINT;
        ViewProbe::WndProc(message);
    }
};

class Paint : public OwnServerTest {};

TEST_F(Paint, ExposesThatComeTogetherMakeOneWmPaint) {
    auto& form = MakeForm<PaintLoggedView>();
    ShowAndWait(form);
    ASSERT_TRUE(HandledUntilStill(form.Handle(), [&] { return form.Paints; }))
        << "the start-up's own paints never ended";
    for (const int exposes : {1, 3, 10}) {
        SCOPED_TRACE(std::to_string(exposes) + " exposes");
        const int before = form.Paints;
        DeliverExposes(form.Handle(), exposes);
        EXPECT_TRUE(HostTesting::WaitUntil([&] { return form.Paints > before; }));
        // Any further paint for these exposes was posted before this marker.
        ASSERT_TRUE(DeliverPostedEvents(form.Handle()));
        EXPECT_EQ(form.Paints - before, 1);
    }
}

// A paint asked for while the window is on the screen, not yet delivered when it has gone
// from it, is dropped: nothing is drawn for a window that is not on the screen.
TEST_F(Paint, APaintPendingWhenTheWindowLeavesTheScreenIsDropped) {
    auto& form = MakeForm<PaintLoggedView>();
    ShowAndWait(form);
    ASSERT_TRUE(HandledUntilStill(form.Handle(), [&] { return form.Paints; }))
        << "the start-up's own paints never ended";
    const int before = form.Paints;
    DeliverExposes(form.Handle(), 1, true);
    // The paint was posted before this marker: by its arrival it has been delivered.
    ASSERT_TRUE(DeliverPostedEvents(form.Handle()));
    EXPECT_EQ(form.Paints, before);
    form.Show(); // on the screen again, it paints
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return form.Paints > before; }));
}

} // namespace
