// The application object's loop on the Qt host, over the table both hosts share
// (tests/support/ApplicationChecks.h), each case on an X server of its own.
#include "tests/support/OwnServer.h"
#include "tests/support/TestEnvironment.h"

namespace application_checks {

class ApplicationHost : public OwnServerTest {
protected:
    static constexpr bool kOnWin32 = false;
};

} // namespace application_checks

#include "tests/support/ApplicationChecks.h"
