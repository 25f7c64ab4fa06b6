// The checks of the start-up failures over the shared table, for the suites of both hosts:
// each failure shows its own message in a plain box that belongs to the form's window and
// comes before the window, construction goes on, and the window opens all the same.
//
// A host's suite defines startup_checks::StartupHost before including this: a fixture with
//   TForm& BuildForm();                   builds the demo's form (the faults already armed)
//   void ExpectConstructed(TForm& form);  the rest of construction ran
//   void ExpectWindowOpens(TForm& form);  shows the form and sees its window open
//   static constexpr bool kOnWin32;       whether the host is the Win32 one
#pragma once

#include "host/Forms.h"
#include "host/SysUtils.h"
#include "host/internal/Testing.h"
#include "scenik/GlText.h"
#include "tests/support/StartupCases.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace startup_checks {

using startup_cases::Case;

struct SeenBox {
    std::string text;
    bool critical;
    bool formVisible; // whether the form being built was on screen while the box was open
    bool transient;   // whether the box belongs to the form's window
};

// Watches the boxes that open while it lives, noting what the screen showed then.
class StartupBoxes {
public:
    StartupBoxes() {
        HostTesting::WatchModalBoxes([this](const HostTesting::ModalBox& box) {
            auto* form = dynamic_cast<TForm*>(Application->FindComponent("Form1"));
            FSeen.push_back(
                {box.Text, box.Critical, form && form->Visible(), box.TransientForForm});
        });
    }
    ~StartupBoxes() { HostTesting::WatchModalBoxes(nullptr); }
    StartupBoxes(const StartupBoxes&) = delete;
    StartupBoxes& operator=(const StartupBoxes&) = delete;
    const std::vector<SeenBox>& Seen() const { return FSeen; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const SeenBox& box : FSeen)
            texts.push_back(box.text);
        return texts;
    }

private:
    std::vector<SeenBox> FSeen;
};

// The messages a failure may show: its own, then on Win32 after a pixel-format failure
// those of the later steps, in the order the steps run.
inline void ExpectItsMessages(const Case& failure, const std::vector<std::string>& texts,
                              bool onWin32) {
    ASSERT_FALSE(texts.empty()) << "no message";
    EXPECT_EQ(texts[0], failure.message);
    if (!(onWin32 && failure.win32MayShowLaterOnes)) {
        EXPECT_EQ(texts, std::vector<std::string>{failure.message});
        return;
    }
    const auto& all = startup_cases::kAllMessages;
    auto next = std::find(all.begin(), all.end(), failure.message);
    for (std::size_t i = 1; i < texts.size(); ++i) {
        next = std::find(next + 1, all.end(), texts[i]);
        EXPECT_NE(next, all.end()) << "not a later step's message, or out of order: " << texts[i];
        if (next == all.end())
            return;
    }
}

class StartupFailure : public StartupHost, public ::testing::WithParamInterface<Case> {};

TEST_P(StartupFailure, ShowsItsOwnMessageAndTheWindowOpens) {
    const Case& failure = GetParam();
    HostTesting::SetFault(failure.fault, true);
    StartupBoxes boxes;
    TForm& form = BuildForm();

    ExpectItsMessages(failure, boxes.Texts(), kOnWin32);
    for (const SeenBox& box : boxes.Seen()) {
        EXPECT_FALSE(box.critical) << "a plain message, not an error box";
        EXPECT_FALSE(box.formVisible) << "the message comes before the window";
        EXPECT_TRUE(box.transient) << "the message belongs to the form's window";
    }
    ExpectConstructed(form);
    // The caption names the driver's version when a context is current, else the prefix alone.
    const std::string version = AnsiToUtf8(GlText(glGetString(GL_VERSION)));
    EXPECT_EQ(AnsiToUtf8(form.Caption()), "Scenik, OpenGL " + version);
    if (!failure.contextCurrent) {
        EXPECT_EQ(AnsiToUtf8(form.Caption()), "Scenik, OpenGL ") << "no context: the prefix alone";
    }
    const std::size_t built = boxes.Seen().size();
    ExpectWindowOpens(form);
    EXPECT_EQ(boxes.Seen().size(), built) << "boxes after the form was built";
}

INSTANTIATE_TEST_SUITE_P(EachFailure, StartupFailure, ::testing::ValuesIn(startup_cases::kFailures),
                         startup_cases::CaseName);

} // namespace startup_checks
