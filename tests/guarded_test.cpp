// An exception that a form's handler throws never unwinds into Qt's frames: it shows in the
// application's error box, with the exception's text, and the program goes on taking input
// and ticking.
#include "tests/support/QtEvents.h"
#include "tests/support/SizedForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewProbe.h"

#include "host/Timers.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Guarded = GuiTest;
using SmallView = Sized<ViewProbe, 200, 150>;

// "Klawisz nie zadziałał" in Windows-1250, as the forms' texts are written.
const char kFailure[] = "Klawisz nie zadzia\xB3"
                        "a\xB3";
const char kFailureUtf8[] = "Klawisz nie zadzia\u0142a\u0142";

// What a handler throws, and the error box's text: an Exception's message; of anything
// else, nothing (an unnamed Exception, as the program's entry shows one).
struct Thrown {
    const char* name;
    void (*raise)();
    std::string text;
};
const Thrown kThrown[] = {
    {"an Exception", [] { throw Exception(kFailure); }, kFailureUtf8},
    {"a standard exception", [] { throw std::runtime_error("wewn\u0119trzny"); }, ""},
    {"not an exception class", [] { throw 42; }, ""},
};

TEST_F(Guarded, AnExceptionFromAKeyHandlerIsShownAndTheFormGoesOn) {
    for (const Thrown& thrown : kThrown) {
        SCOPED_TRACE(thrown.name);
        auto& form = MakeForm<SmallView>();
        ShowAndWait(form);
        std::vector<WORD> handed;
        form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
            handed.push_back(key);
            if (key == 'K')
                thrown.raise();
        };
        ModalBoxLog boxes;
        HostTesting::SendKeyDown(form, 'K', {});
        ASSERT_EQ(boxes.Boxes().size(), 1u) << "the exception showed no box";
        EXPECT_EQ(boxes.Boxes()[0].Text, thrown.text);
        EXPECT_TRUE(boxes.Boxes()[0].Critical);

        // The next key reaches the handler and the view: Enter maximises.
        HostTesting::SendKeyDown(form, VK_RETURN, {});
        ASSERT_TRUE(DeliverPostedEvents(form.Handle()));
        EXPECT_EQ(handed, (std::vector<WORD>{'K', VK_RETURN}));
        EXPECT_TRUE(form.FMaximized);
        EXPECT_TRUE(form.Visible());
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        DestroyForm(form);
    }
}

TEST_F(Guarded, AnExceptionFromATimerHandlerIsShownAndTheTimerGoesOn) {
    auto& form = MakeForm<SmallView>();
    ShowAndWait(form);
    ModalBoxLog boxes;
    int ticks = 0;
    auto timer = std::make_unique<TTimer>(&form);
    timer->SetInterval(1);
    timer->SetOnTimer([&](TObject*) {
        if (++ticks == 1)
            throw Exception(kFailure);
    });
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return ticks >= 2; }))
        << "ticks after the exception: " << ticks - 1;
    timer.reset();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, kFailureUtf8);
    EXPECT_TRUE(boxes.Boxes()[0].Critical);
}

} // namespace
