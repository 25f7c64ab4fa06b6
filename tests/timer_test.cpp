// TTimer on the Qt host's event loop, over the tables both hosts share
// (tests/support/TimerChecks.h).
#include "tests/support/OwnServer.h"

namespace timer_checks {

class TimerHost : public OwnServerTest {};

} // namespace timer_checks

#include "tests/support/TimerChecks.h"
