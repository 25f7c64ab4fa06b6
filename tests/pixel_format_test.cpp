// The window's pixel format as the X server and OpenGL see it, under GLX and EGL: the
// view asks for no alpha and gets an opaque 24-bit visual, which a compositor shows as
// drawn; a descriptor that asks for alpha gets a 32-bit visual with alpha bits.
#include "tests/support/ProbeForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XWindowTools.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct FormatCase {
    const char* name;
    const char* integration; // QT_XCB_GL_INTEGRATION
    bool view;               // the view's own request; else a bare form asking for alpha
    int depth;               // of the window's visual
    int alphaBits;           // GL_ALPHA_BITS of the context on it
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

const FormatCase kCases[] = {
    {"ViewGlx", "xcb_glx", true, 24, 0},
    {"ViewEgl", "xcb_egl", true, 24, 0},
    {"AlphaAskedGlx", "xcb_glx", false, 32, 8},
    {"AlphaAskedEgl", "xcb_egl", false, 32, 8},
};

// A form that sets up its own context from a descriptor with 8 alpha bits.
class AlphaForm : public TForm {
public:
    explicit AlphaForm(TComponent* owner) : TForm(owner) {
        FDC = GetDC(Handle());
        PIXELFORMATDESCRIPTOR request{};
        request.nSize = sizeof request;
        request.nVersion = 1;
        request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        request.iPixelType = PFD_TYPE_RGBA;
        request.cColorBits = 32;
        request.cAlphaBits = 8;
        request.cDepthBits = 16;
        SetPixelFormat(FDC, ChoosePixelFormat(FDC, &request), &request);
        FRC = wglCreateContext(FDC);
        wglMakeCurrent(FDC, FRC);
    }
    ~AlphaForm() override {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(FRC);
        ReleaseDC(Handle(), FDC);
    }

private:
    HDC FDC = nullptr;
    HGLRC FRC = nullptr;
};

// Whether a GLX context is current: under EGL none is, though GL calls work.
bool GlxContextCurrent() {
    using Current = void* (*)();
    const auto current = reinterpret_cast<Current>(dlsym(RTLD_DEFAULT, "glXGetCurrentContext"));
    return current && current() != nullptr;
}

class PixelFormat : public GuiTest, public ::testing::WithParamInterface<FormatCase> {
protected:
    // Every case runs in a process of its own, so the integration is chosen before Qt starts.
    void SetUp() override {
        setenv("QT_XCB_GL_INTEGRATION", GetParam().integration, 1);
        GuiTest::SetUp();
    }
};

TEST_P(PixelFormat, AlphaFollowsTheDescriptor) {
    const FormatCase& c = GetParam();
    TForm& form = c.view ? static_cast<TForm&>(MakeForm<ScenikProbe>())
                         : static_cast<TForm&>(MakeForm<AlphaForm>());
    ASSERT_NE(glGetString(GL_VERSION), nullptr) << "no context is current";
    EXPECT_EQ(GlxContextCurrent(), std::string(c.integration) == "xcb_glx")
        << "the context is not one of " << c.integration;
    GLint alphaBits = -1;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    EXPECT_EQ(alphaBits, c.alphaBits);
    // Both ask for 16 depth bits and double buffering, and get them (or more depth).
    GLint depthBits = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    EXPECT_TRUE(doubleBuffered);

    form.Show();
    xtools::Connection* x = xtools::DefaultConnection();
    const unsigned long window = HostTesting::NativeWindowId(form.Handle());
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return xtools::Viewable(x, window); }));
    EXPECT_EQ(xtools::Depth(x, window), c.depth);
}

INSTANTIATE_TEST_SUITE_P(EachRequest, PixelFormat, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
