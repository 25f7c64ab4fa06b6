// The window manager's close button reaches the form as WM_CLOSE, and the form decides: a
// view hides (Close), and a form that keeps WM_CLOSE to itself stays on the screen.
#include "tests/support/QtEvents.h"
#include "tests/support/SizedForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewProbe.h"
#include "tests/support/XWindowTools.h"

namespace {

using SmallView = Sized<ViewProbe, 200, 150>;

class ClosingView : public SmallView {
public:
    using SmallView::SmallView;
    bool KeepOpen = false;
    int Closes = 0;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_CLOSE) {
            ++Closes;
            if (KeepOpen)
                return;
        }
        SmallView::WndProc(message);
    }
};

class Close : public GuiTest {};

TEST_F(Close, TheWindowManagersCloseReachesTheFormWhichDecides) {
    for (const bool keepOpen : {false, true}) {
        SCOPED_TRACE(keepOpen ? "the form keeps WM_CLOSE" : "the view's own WM_CLOSE");
        auto& form = MakeForm<ClosingView>();
        form.KeepOpen = keepOpen;
        ShowAndWait(form);
        const unsigned long window = HostTesting::NativeWindowId(form.Handle());
        xtools::SendDeleteWindow(xtools::DefaultConnection(), window);
        ASSERT_TRUE(HostTesting::WaitUntil([&] { return form.Closes > 0; })) << "no WM_CLOSE came";
        ASSERT_TRUE(HandledServerEvents(form.Handle()));
        EXPECT_EQ(form.Closes, 1);
        EXPECT_EQ(form.Visible(), keepOpen);
        EXPECT_EQ(xtools::Viewable(xtools::DefaultConnection(), window), keepOpen);
        DestroyForm(form);
    }
}

} // namespace
