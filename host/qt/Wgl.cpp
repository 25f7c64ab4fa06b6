// Device contexts, pixel formats and rendering contexts on QOpenGLContext.
#include "../Wgl.h"
#include "../internal/CallLog.h"
#include "../internal/Faults.h"
#include "FormWindow.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace scenik::host {

struct HGLRC__ {
    QOpenGLContext context;
    HDC dc = nullptr; // where it was last made current
    // A surface to bind the context to for a moment, so that binding it to its window
    // again makes the driver read the window's size (see TakePresentSize).
    std::unique_ptr<QOffscreenSurface> elsewhere;
};

namespace {

using HostTesting::Fault;

// The pixel formats handed out so far; a format's index is its position plus one.
std::vector<QSurfaceFormat>& Formats() {
    static std::vector<QSurfaceFormat> formats;
    return formats;
}

HGLRC__* gCurrent = nullptr;

QSurfaceFormat FormatFor(const PIXELFORMATDESCRIPTOR& request) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    // Alpha only when asked for: a visual with an alpha channel lets a compositor blend
    // the cleared background (alpha 0) with whatever lies behind the window.
    format.setAlphaBufferSize(request.cAlphaBits);
    // Without an explicit depth size the surface gets no depth buffer at all.
    format.setDepthBufferSize(request.cDepthBits);
    format.setStencilBufferSize(request.cStencilBits);
    format.setSwapBehavior((request.dwFlags & PFD_DOUBLEBUFFER) ? QSurfaceFormat::DoubleBuffer
                                                                : QSurfaceFormat::SingleBuffer);
    return format;
}

void ReleaseCurrent() {
    if (gCurrent)
        gCurrent->context.doneCurrent();
    gCurrent = nullptr;
}

} // namespace

HDC GetDC(HWND window) {
    ReportCall([&] { return "GetDC(" + HandleText(window, "window") + ")"; });
    if (!window)
        return nullptr;
    TFormPrivate& owner = PrivateOf(window);
    if (!owner.dc)
        owner.dc = std::make_unique<HDC__>(HDC__{window});
    return owner.dc.get();
}

int ReleaseDC(HWND window, HDC dc) {
    ReportCall([&] {
        return "ReleaseDC(" + HandleText(window, "window") + ", " + HandleText(dc, "dc") + ")";
    });
    return window && dc && PrivateOf(window).dc.get() == dc ? 1 : 0;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    ReportCall([&] {
        return "ChoosePixelFormat(" + HandleText(dc, "dc") + ", " + DescriptorText(request) + ")";
    });
    if (!dc || !request || Armed(Fault::PixelFormat))
        return 0;
    constexpr DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if ((request->dwFlags & needed) != needed || request->iPixelType != PFD_TYPE_RGBA)
        return 0;
    const QSurfaceFormat format = FormatFor(*request);
    std::vector<QSurfaceFormat>& formats = Formats();
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == format)
            return static_cast<int>(i + 1);
    formats.push_back(format);
    return static_cast<int>(formats.size());
}

// An X11 window's visual is fixed when it is created: the native window is made here
// with the chosen format, or made anew when something needed it earlier. As on Win32, a
// window takes one pixel format for life.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request) {
    ReportCall([&] {
        return "SetPixelFormat(" + HandleText(dc, "dc") + ", " + std::to_string(format) + ", " +
               DescriptorText(request) + ")";
    });
    if (!dc || format < 1 || format > static_cast<int>(Formats().size()) ||
        Armed(Fault::SetPixelFormat))
        return FALSE;
    TFormPrivate& owner = PrivateOf(dc->window);
    if (owner.pixelFormat != 0)
        return owner.pixelFormat == format ? TRUE : FALSE;
    FormWindow& window = *owner.window;
    const bool existed = window.handle() != nullptr;
    const bool wasVisible = window.isVisible();
    if (existed)
        window.destroy();
    window.setFormat(Formats()[format - 1]);
    window.create();
    if (wasVisible)
        window.show();
    owner.pixelFormat = format;
    return TRUE;
}

HGLRC wglCreateContext(HDC dc) {
    ReportCall([&] { return "wglCreateContext(" + HandleText(dc, "dc") + ")"; });
    if (!dc || Armed(Fault::CreateContext))
        return nullptr;
    auto* context = new HGLRC__;
    context->context.setFormat(PrivateOf(dc->window).window->requestedFormat());
    if (!context->context.create()) {
        delete context;
        return nullptr;
    }
    return context;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    ReportCall([&] {
        return "wglMakeCurrent(" + HandleText(dc, "dc") + ", " + HandleText(context, "rc") + ")";
    });
    // As on Win32, a failed call leaves no context current. The armed fault fails any
    // call that names a DC, also one without a context, so that every start-up failure
    // can be provoked at once.
    if (dc && Armed(Fault::MakeCurrent)) {
        ReleaseCurrent();
        return FALSE;
    }
    if (!context) {
        ReleaseCurrent();
        return TRUE;
    }
    if (!dc) {
        ReleaseCurrent();
        return FALSE;
    }
    TFormPrivate& owner = PrivateOf(dc->window);
    owner.EnsureCreated();
    if (!context->context.makeCurrent(owner.window.get())) {
        ReleaseCurrent();
        return FALSE;
    }
    // Bound to a window for the first time, the driver reads its size now.
    if (context->dc != dc && !dc->sizeDriverHolds)
        dc->sizeDriverHolds = owner.window->size();
    gCurrent = context;
    context->dc = dc;
    dc->context = context;
    return TRUE;
}

// Qt's own code may have made another context current (or none) behind the host's back.
HGLRC wglGetCurrentContext() {
    if (gCurrent && QOpenGLContext::currentContext() == &gCurrent->context)
        return gCurrent;
    return nullptr;
}

HDC wglGetCurrentDC() {
    const HGLRC current = wglGetCurrentContext();
    return current ? current->dc : nullptr;
}

BOOL wglDeleteContext(HGLRC context) {
    ReportCall([&] { return "wglDeleteContext(" + HandleText(context, "rc") + ")"; });
    if (!context)
        return FALSE;
    if (gCurrent == context)
        ReleaseCurrent();
    if (context->dc && context->dc->context == context)
        context->dc->context = nullptr;
    delete context;
    return TRUE;
}

BOOL SwapBuffers(HDC dc) {
    if (!dc || !dc->context || dc->context != gCurrent)
        return FALSE;
    if (SwapsObserved())
        NotifySwap(dc);
    FormWindow& window = *PrivateOf(dc->window).window;
    // Before the window is first shown there is nothing on screen to present.
    if (!window.isExposed()) {
        if (!dc->sizeDriverHolds)
            dc->sizeDriverHolds = window.size();
        return FALSE;
    }
    dc->sizeDriverHolds.reset();
    gCurrent->context.swapBuffers(&window);
    return TRUE;
}

// Mesa's software rasteriser reads a window's size again only after a swap, or when a
// context is bound to it that was last bound elsewhere; until then frames go to a buffer
// of the size it read before. A frame that could not be presented leaves it unread: the
// window's first picture, after a resize before its first expose (a tiling window
// manager fits a window to its tile as it maps it), would be drawn at the size the window
// had when its context was first made current.
void TakePresentSize(HDC dc) {
    if (!dc || !dc->sizeDriverHolds || !dc->context)
        return;
    const QSize held = *dc->sizeDriverHolds;
    dc->sizeDriverHolds.reset();
    // Not resized since: the buffer has the window's size.
    if (PrivateOf(dc->window).window->size() == held)
        return;
    HGLRC__& context = *dc->context;
    if (!context.elsewhere) {
        context.elsewhere = std::make_unique<QOffscreenSurface>();
        context.elsewhere->setFormat(context.context.format());
        context.elsewhere->create();
    }
    HGLRC__* const previous = wglGetCurrentContext();
    if (!context.context.makeCurrent(context.elsewhere.get()) ||
        !context.context.makeCurrent(PrivateOf(dc->window).window.get()))
        gCurrent = nullptr;
    // The thread keeps the context it had, or none.
    if (previous == &context && gCurrent)
        return;
    if (!previous) {
        context.context.doneCurrent();
        gCurrent = nullptr;
    } else if (previous->context.makeCurrent(PrivateOf(previous->dc->window).window.get())) {
        gCurrent = previous;
    } else {
        ReleaseCurrent();
    }
}

void DetachDC(HDC dc) {
    if (!dc || !dc->context)
        return;
    if (gCurrent == dc->context)
        ReleaseCurrent();
    dc->context->dc = nullptr;
    dc->context = nullptr;
}

} // namespace scenik::host
