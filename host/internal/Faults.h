// The host's side of the armed faults (HostTesting::SetFault). A build without the test
// seams arms nothing: every check is the constant false and the host calls the system
// straight.
#pragma once

#include "Testing.h"

namespace scenik::host {

#ifdef SCENIK_HOST_SEAMS
inline bool Armed(HostTesting::Fault fault) {
    return HostTesting::FaultArmed(fault);
}
// Raises what an armed form-exception or foreign-exception fault asks a form constructor for.
void RaiseArmedFormFault();
#else
constexpr bool Armed(HostTesting::Fault) {
    return false;
}
inline void RaiseArmedFormFault() {}
#endif

} // namespace scenik::host
