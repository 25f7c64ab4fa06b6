// The X server the driver talks to, as a process: its CPU time, so that what each
// program's frames cost the server can be set side by side.
#pragma once

#include <sys/types.h>

// The local Xvfb serving DISPLAY; 0 when there is none (another server, a remote one).
pid_t XServerPid();
