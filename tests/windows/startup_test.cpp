// The OpenGL start-up failures on the Win32 host, over the table both hosts share
// (tests/support/StartupChecks.h), armed through the host's fault seam before the demo's
// form is built: each shows its own Polish message in a box, and the form is still built
// and opens.
#include "support/ProbeForm.h"

#include "host/internal/Testing.h"

#include <gtest/gtest.h>

#include <memory>

namespace startup_checks {

class StartupHost : public ::testing::Test {
protected:
    static constexpr bool kOnWin32 = true;

    void SetUp() override { Application->Initialize(); }
    void TearDown() override { HostTesting::ClearFaults(); }

    TForm& BuildForm() {
        FForm.reset(ConstructForm<ProbeForm>(Application));
        return *FForm;
    }

    // The demo's own steps and the base's defaults.
    static void ExpectConstructed(TForm& built) {
        auto& form = dynamic_cast<ProbeForm&>(built);
        EXPECT_EQ(form.FCameraR, 10.0f);
        ASSERT_NE(form.FInertiaTimer, nullptr);
        EXPECT_FALSE(form.FInertiaTimer->Enabled());
        EXPECT_EQ(form.FInertiaTimer->Interval(), 10u);
        EXPECT_TRUE(form.KeyPreview()) << "the form resource turns key preview on";
    }

    static void ExpectWindowOpens(TForm& form) {
        HostTesting::ClearFaults();
        form.Show();
        EXPECT_TRUE(HostTesting::WaitUntil([&] { return IsWindowVisible(form.Handle()) != FALSE; }))
            << "the window did not open after the failure";
        RECT outer{};
        GetWindowRect(form.Handle(), &outer);
        EXPECT_EQ(outer.right - outer.left, 870);
    }

private:
    std::unique_ptr<ProbeForm> FForm;
};

} // namespace startup_checks

#include "tests/support/StartupChecks.h"
