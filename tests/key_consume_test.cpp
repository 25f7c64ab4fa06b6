// A key-down handler gets the message's key by reference: what it leaves there is the key
// the view's own handling sees after it, so a key set to 0 is consumed and a key changed
// acts as the new one.
#include "tests/support/QtEvents.h"
#include "tests/support/SizedForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewProbe.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using SmallView = Sized<ViewProbe, 200, 150>;

struct Seen {
    bool maximized;
    bool visible;
    int aboutBoxes;
};

struct Case {
    const char* name;
    WORD pressed;
    WORD leftByHandler; // what the handler sets Key to
    Seen expected;
};

const Case kCases[] = {
    {"EnterKept", VK_RETURN, VK_RETURN, {true, true, 0}},
    {"EnterConsumed", VK_RETURN, 0, {false, true, 0}},
    {"EscKept", VK_ESCAPE, VK_ESCAPE, {false, false, 0}},
    {"EscConsumed", VK_ESCAPE, 0, {false, true, 0}},
    {"F1Kept", VK_F1, VK_F1, {false, true, 1}},
    {"F1Consumed", VK_F1, 0, {false, true, 0}},
    {"HBecomesF1", 'H', VK_F1, {false, true, 1}},
    {"EnterBecomesAnotherKey", VK_RETURN, 'X', {false, true, 0}},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class KeyConsume : public GuiTest, public ::testing::WithParamInterface<Case> {};

TEST_P(KeyConsume, TheViewSeesTheKeyAsTheHandlerLeftIt) {
    const Case& c = GetParam();
    auto& form = MakeForm<SmallView>();
    ShowAndWait(form);
    std::vector<WORD> handed;
    form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        handed.push_back(key);
        key = c.leftByHandler;
    };
    ModalBoxLog boxes;
    HostTesting::SendKeyDown(form, c.pressed, {});
    // The view acts on the key while it handles it; whatever the handling posted for later
    // has been delivered once this marker, posted behind it, has.
    ASSERT_TRUE(DeliverPostedEvents(form.Handle()));
    EXPECT_EQ(handed, std::vector<WORD>{c.pressed}) << "the handler gets the pressed key";
    EXPECT_EQ(form.FMaximized, c.expected.maximized);
    EXPECT_EQ(form.Visible(), c.expected.visible);
    int about = 0;
    for (const auto& box : boxes.Boxes())
        about += box.Title == "TScenik";
    EXPECT_EQ(about, c.expected.aboutBoxes);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyConsume, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
