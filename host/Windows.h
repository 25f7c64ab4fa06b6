// The Win32 surface the forms use: handles, window messages, key and mouse codes, and
// the device-context, window and box calls, with the values Win32 defines. On Windows
// they are the system's own; elsewhere the host implements the subset the forms need.
#pragma once

#ifdef _WIN32
#include "win32/System.h"
#else
#include "Win32Subset.h"
#endif

namespace scenik::host {

// A window message as the forms' window procedures take it.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

} // namespace scenik::host

#include "Namespace.h"
