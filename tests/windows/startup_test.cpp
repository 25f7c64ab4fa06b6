// The three OpenGL start-up failures, armed through the host's fault seam before the demo's
// form is built: each shows its own Polish message in a box, and the form is still built
// and opens. And an exception from a form's constructor, shown as the program shows it.
#include "support/DemoWindow.h"
#include "support/ProbeForm.h"

#include "host/Testing.h"

#include <memory>
#include <ostream>
#include <string>

namespace {

using HostTesting::Fault;

const std::string kPixelFormatText = "Nie uda\u0142o si\u0119 ustali\u0107 formatu pikseli";
const std::string kCreateContextText =
    "Nie uda\u0142o si\u0119 pobra\u0107 uchwytu kontekstu grafiki";
const std::string kMakeCurrentText = "Inicjacja grafiki OpenGL nie powiod\u0142a si\u0119";

struct FailureRow {
    const char* name;
    Fault fault;
    std::string message; // UTF-8
};

std::ostream& operator<<(std::ostream& out, const FailureRow& row) {
    return out << row.name;
}

class StartupFailure : public ::testing::TestWithParam<FailureRow> {
protected:
    void SetUp() override { Application->Initialize(); }
    void TearDown() override { HostTesting::ClearFaults(); }
};

TEST_P(StartupFailure, ShowsItsMessageAndGoesOn) {
    const FailureRow& row = GetParam();
    HostTesting::SetFault(row.fault, true);
    BoxLog log;
    std::unique_ptr<ProbeForm> form(ConstructForm<ProbeForm>(Application));
    HostTesting::ProcessEvents(100);
    // On Win32 a DC without a pixel format takes no rendering context either, so a
    // pixel-format failure may be followed by the later steps' own messages.
    ASSERT_FALSE(log.Boxes().empty());
    EXPECT_EQ(log.Boxes()[0].Text, row.message);
    for (const HostTesting::ModalBox& box : log.Boxes())
        EXPECT_TRUE(box.Text == kPixelFormatText || box.Text == kCreateContextText ||
                    box.Text == kMakeCurrentText)
            << box.Text;
    const std::size_t boxes = log.Boxes().size();
    HostTesting::ClearFaults();
    form->Show();
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return IsWindowVisible(form->Handle()) != FALSE; }))
        << "the window did not open after the failure";
    RECT outer{};
    GetWindowRect(form->Handle(), &outer);
    EXPECT_EQ(outer.right - outer.left, 870);
    EXPECT_EQ(log.Boxes().size(), boxes) << "boxes after the form was built";
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StartupFailure,
    ::testing::Values(FailureRow{"PixelFormat", Fault::PixelFormat,
                                 "Nie uda\u0142o si\u0119 ustali\u0107 formatu pikseli"},
                      FailureRow{"SetPixelFormat", Fault::SetPixelFormat,
                                 "Nie uda\u0142o si\u0119 ustali\u0107 formatu pikseli"},
                      FailureRow{"CreateContext", Fault::CreateContext,
                                 "Nie uda\u0142o si\u0119 pobra\u0107 uchwytu kontekstu grafiki"},
                      FailureRow{"MakeCurrent", Fault::MakeCurrent,
                                 "Inicjacja grafiki OpenGL nie powiod\u0142a si\u0119"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
