// The WGL binding: rendering contexts for a device context, made current on the GUI thread.
#pragma once

#include "Windows.h"

HGLRC wglCreateContext(HDC dc);
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglDeleteContext(HGLRC context);
