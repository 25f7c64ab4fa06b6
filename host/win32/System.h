// The system's Win32 API for the forms, from <windows.h>, with a few calls routed to the
// host: the box takes the forms' Windows-1250 texts whatever the system's ANSI code page
// is, and the pixel-format, context and swap calls pass the host's test seams (armed
// faults, swap and call observers) on their way to the system; a build without the seams
// passes them straight on.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

int HostMessageBoxA(HWND owner, const char* text, const char* caption, UINT style);
int HostChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
BOOL HostSetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request);
HGLRC HostWglCreateContext(HDC dc);
BOOL HostWglMakeCurrent(HDC dc, HGLRC context);
BOOL HostWglDeleteContext(HGLRC context);
BOOL HostSwapBuffers(HDC dc);

// As <windows.h> itself routes MessageBox to MessageBoxA or MessageBoxW; function-like, so
// that only calls are routed, not other names that are spelled the same.
#define MessageBoxA(owner, text, caption, style) HostMessageBoxA(owner, text, caption, style)
#define ChoosePixelFormat(dc, request) HostChoosePixelFormat(dc, request)
#define SetPixelFormat(dc, format, request) HostSetPixelFormat(dc, format, request)
#define wglCreateContext(dc) HostWglCreateContext(dc)
#define wglMakeCurrent(dc, context) HostWglMakeCurrent(dc, context)
#define wglDeleteContext(context) HostWglDeleteContext(context)
#define SwapBuffers(dc) HostSwapBuffers(dc)
