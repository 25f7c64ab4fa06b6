// The handlers a form resource binds reach the form once it is constructed: a key or a
// tick that its constructor lets through (a box it shows, events it processes) calls no
// member of a form still being built.
#include "tests/support/MarkerTimer.h"
#include "tests/support/OwnServer.h"

#include "host/FormResource.h"

#include <vector>

namespace {

class BoundForm : public TForm {
public:
    explicit BoundForm(TComponent* owner) : TForm(owner) {
        FBuilding = true;
        Perform(WM_KEYDOWN, 'A', 0);
        // A timer of the same interval started after the resource's: once it has ticked,
        // so would the resource's have.
        MarkerTicked = MarkerTimer(1).WaitForTicks(3);
        FBuilding = false;
    }
    static const TFormResource& FormResource() {
        static const TFormResource resource = {
            .Name = "BoundForm",
            .OnKeyDown = TPublished<BoundForm>::KeyEvent<&BoundForm::KeyDown>("KeyDown"),
            .Timers = {{
                .Name = "Ticker",
                .Enabled = true,
                .Interval = 1,
                .OnTimer = TPublished<BoundForm>::NotifyEvent<&BoundForm::Tick>("Tick"),
            }},
        };
        return resource;
    }

    std::vector<bool> KeysWhileBuilding, TicksWhileBuilding;
    bool MarkerTicked = false;

private:
    void KeyDown(TObject*, WORD&, TShiftState) { KeysWhileBuilding.push_back(FBuilding); }
    void Tick(TObject*) { TicksWhileBuilding.push_back(FBuilding); }

    bool FBuilding = false;
};

class Bindings : public OwnServerTest {};

TEST_F(Bindings, ReachTheFormOnlyOnceItIsConstructed) {
    auto& form = MakeForm<BoundForm>();
    ASSERT_TRUE(form.MarkerTicked) << "the constructor's marker timer never ticked";
    EXPECT_EQ(form.KeysWhileBuilding, std::vector<bool>{});
    EXPECT_EQ(form.TicksWhileBuilding, std::vector<bool>{});

    form.Perform(WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return !form.TicksWhileBuilding.empty(); }))
        << "the bound timer never ticked";
    EXPECT_EQ(form.KeysWhileBuilding, std::vector<bool>{false});
    EXPECT_EQ(form.TicksWhileBuilding.front(), false);
}

} // namespace
