// The process that owns a top-level window, as its _NET_WM_PID property tells.
#pragma once

struct _XDisplay;

// 0 when the window does not name its process.
long WindowPid(_XDisplay* display, unsigned long window);
