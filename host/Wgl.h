// The WGL binding: rendering contexts for a device context, made current on the GUI thread.
// On Windows it is the system's own, declared by <windows.h>.
#pragma once

#include "Windows.h"

namespace scenik::host {

#ifndef _WIN32
HGLRC wglCreateContext(HDC dc);
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglDeleteContext(HGLRC context);
// The context current on the calling thread, and the device context it was made current
// with; 0 when none is.
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
#endif

} // namespace scenik::host

#include "Namespace.h"
