// The host's names (the form library and, where the system has no Win32, the Win32 subset)
// live in the namespace scenik::host. A file that includes a host header sees them in the
// global namespace too, as the forms are written; one that also includes system headers
// defining some of the same names (Xlib's Screen, Xmd's BOOL) defines
// SCENIK_NO_GLOBAL_HOST_NAMES before its first include and names them scenik::host::...
#pragma once

namespace scenik::host {}

#ifndef SCENIK_NO_GLOBAL_HOST_NAMES
using namespace scenik::host;
#endif
