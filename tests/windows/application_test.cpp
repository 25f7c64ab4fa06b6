// The application object's loop on the Win32 host, over the table both hosts share
// (tests/support/ApplicationChecks.h), each case in a process of its own.
#include "host/Forms.h"

#include <gtest/gtest.h>

namespace application_checks {

class ApplicationHost : public ::testing::Test {
protected:
    static constexpr bool kOnWin32 = true;

    void SetUp() override { Application->Initialize(); }
    void TearDown() override { Application->Finalize(); }
};

} // namespace application_checks

#include "tests/support/ApplicationChecks.h"
