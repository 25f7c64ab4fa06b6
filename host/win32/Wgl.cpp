// The routed pixel-format, context and swap calls: the host's test seams, then the
// system's own call.
#include "../Wgl.h"
#include "../internal/CallLog.h"
#include "../internal/Faults.h"

#include <functional>
#include <utility>
#include <vector>

#undef ChoosePixelFormat
#undef SetPixelFormat
#undef wglCreateContext
#undef wglMakeCurrent
#undef wglDeleteContext
#undef SwapBuffers

namespace {

using HostTesting::Fault;

} // namespace

// The call is reported before the fault is checked, so an armed failure is logged too. Zero is the
// system's own failure value, on which SetupPixelFormat gives up without setting a format.
int HostChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    ReportCall([&] {
        return "ChoosePixelFormat(" + HandleText(dc, "dc") + ", " + DescriptorText(request) + ")";
    });
    if (Armed(Fault::PixelFormat))
        return 0;
    // This reaches the system only because the macro is undefined above; with it in place the
    // function would call itself.
    return ChoosePixelFormat(dc, request);
}

BOOL HostSetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request) {
    ReportCall([&] {
        return "SetPixelFormat(" + HandleText(dc, "dc") + ", " + std::to_string(format) + ", " +
               DescriptorText(request) + ")";
    });
    if (Armed(Fault::SetPixelFormat))
        return FALSE;
    return SetPixelFormat(dc, format, request);
}

HGLRC HostWglCreateContext(HDC dc) {
    ReportCall([&] { return "wglCreateContext(" + HandleText(dc, "dc") + ")"; });
    // A null context makes the constructor show its message and carry on; SelectContext then
    // treats the view as having none of its own.
    if (Armed(Fault::CreateContext))
        return nullptr;
    return wglCreateContext(dc);
}

BOOL HostWglMakeCurrent(HDC dc, HGLRC context) {
    ReportCall([&] {
        return "wglMakeCurrent(" + HandleText(dc, "dc") + ", " + HandleText(context, "rc") + ")";
    });
    // As a failed call does, the armed fault leaves no context current.
    if (dc && Armed(Fault::MakeCurrent)) {
        // The release goes straight to the system, so it adds no report. Calls with a null dc skip
        // the fault check, so letting go of a context is not made to fail.
        wglMakeCurrent(nullptr, nullptr);
        return FALSE;
    }
    return wglMakeCurrent(dc, context);
}

BOOL HostWglDeleteContext(HGLRC context) {
    ReportCall([&] { return "wglDeleteContext(" + HandleText(context, "rc") + ")"; });
    return wglDeleteContext(context);
}

BOOL HostSwapBuffers(HDC dc) {
    // Observers run before the swap, while the back buffer still holds the finished frame;
    // afterwards its contents are undefined.
    if (SwapsObserved() && wglGetCurrentContext())
        NotifySwap(dc);
    return SwapBuffers(dc);
}
