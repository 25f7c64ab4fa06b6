// The OpenGL start-up failures on the Qt host, over the table both hosts share
// (tests/support/StartupChecks.h), provoked through the host's fault seam on the real
// constructor path; and here alone, all three at once, none, and the device and rendering
// contexts' life, call by call, from GetDC to PostQuitMessage.
#include "scenik/GlText.h"
#include "tests/support/GlRecorder.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/StartupCases.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XWindowTools.h"

#include <GL/gl.h>

#include <string>
#include <vector>

namespace startup_checks {

class StartupHost : public GuiTest {
protected:
    static constexpr bool kOnWin32 = false;

    TForm& BuildForm() { return MakeForm<DemoProbe>(); }

    // The demo's own steps and the base's defaults.
    static void ExpectConstructed(TForm& built) {
        auto& form = dynamic_cast<DemoProbe&>(built);
        EXPECT_EQ(form.NatezenieSwiatlaOtoczenia(), 0.5f);
        EXPECT_EQ(form.KolorTla(), 0);
        EXPECT_EQ(form.FCameraR, 10.0f);
        EXPECT_EQ(form.FFriction, 0.3f);
        ASSERT_NE(form.FInertiaTimer, nullptr);
        EXPECT_FALSE(form.FInertiaTimer->Enabled());
        EXPECT_EQ(form.FInertiaTimer->Interval(), 10u);
        ASSERT_NE(form.Timer1, nullptr);
        EXPECT_FALSE(form.Timer1->Enabled());
        EXPECT_EQ(form.Timer1->Interval(), 10u);
        EXPECT_TRUE(form.KeyPreview()) << "the form resource turns key preview on";
    }

    // Shows the form and waits until the X server has it mapped where the resource says.
    // The X server made one window of the form's size for it since the fixture began: the
    // one on screen, not one for the handle and another for the pixel format.
    void ExpectWindowOpens(TForm& form) {
        form.Show();
        xtools::Connection* x = xtools::DefaultConnection();
        const unsigned long window = HostTesting::NativeWindowId(form.Handle());
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(HostTesting::WaitUntil([&] { return xtools::Viewable(x, window); }))
            << "the window never opened";
        const xtools::Geometry geometry = xtools::GeometryOf(x, window);
        const xtools::AskedPlace asked = xtools::AskedPlaceOf(x, window);
        EXPECT_TRUE(asked.asked) << "the window asks for the designed place";
        EXPECT_EQ(asked.x, 193);
        EXPECT_EQ(asked.y, 169);
        // A window manager places windows as it sees fit; without one, the window is there.
        if (!xtools::WindowManagerRuns(x)) {
            EXPECT_EQ(geometry.x, 193);
            EXPECT_EQ(geometry.y, 169);
        }
        EXPECT_EQ(geometry.width, 870);
        EXPECT_EQ(geometry.height, 500);
        EXPECT_EQ(xtools::Utf8Name(x, window), Utf8(form.Caption()));
        std::vector<unsigned long> formSized;
        for (const auto& created : FCreations.CreatedSoFar())
            if (FCreations.SameClient(created.window, window) && created.geometry.width == 870 &&
                created.geometry.height == 500)
                formSized.push_back(created.window);
        EXPECT_EQ(formSized, std::vector<unsigned long>{window});
    }

private:
    xtools::CreationWatch FCreations;
};

} // namespace startup_checks

#include "tests/support/StartupChecks.h"

namespace {

using HostTesting::Fault;
using startup_checks::StartupBoxes;

class Startup : public startup_checks::StartupHost {};

TEST_F(Startup, AllThreeFailuresShowThreeMessagesInOrder) {
    for (Fault fault : {Fault::PixelFormat, Fault::CreateContext, Fault::MakeCurrent})
        HostTesting::SetFault(fault, true);
    StartupBoxes boxes;
    TForm& form = BuildForm();

    EXPECT_EQ(boxes.Texts(), startup_cases::kAllMessages);
    ExpectConstructed(form);
    EXPECT_EQ(form.Caption().Bytes(), "Scenik, OpenGL ");
    ExpectWindowOpens(form);
}

TEST_F(Startup, WithoutFailuresNoMessageAndTheDriverVersionInTheCaption) {
    StartupBoxes boxes;
    TForm& form = BuildForm();
    EXPECT_TRUE(boxes.Texts().empty());
    const std::string version = Utf8(GlText(glGetString(GL_VERSION)));
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(Utf8(form.Caption()), "Scenik, OpenGL " + version);
    ExpectWindowOpens(form);
}

// The calls of the contexts' life, without the GL calls between them.
std::vector<std::string> ContextCalls(const GlRecorder& recorder) {
    std::vector<std::string> calls;
    for (const std::string& call : recorder.Calls())
        if (call.rfind("gl", 0) != 0 && call != "SwapBuffers")
            calls.push_back(call);
    return calls;
}

TEST_F(Startup, TheContextsLiveFromGetDCToPostQuitMessageInOrder) {
    // Double-buffered RGBA with 32 colour and 16 depth bits; every other field 0.
    const std::string request = "{nSize " + std::to_string(sizeof(PIXELFORMATDESCRIPTOR)) +
                                ", nVersion 1, dwFlags 0x25, cColorBits 32, cDepthBits 16}";
    GlRecorder recorder;
    TForm& form = BuildForm();
    const std::vector<std::string> built = ContextCalls(recorder);
    ASSERT_EQ(built.size(), 5u);
    EXPECT_EQ(built[0], "GetDC(window)");
    EXPECT_EQ(built[1], "ChoosePixelFormat(dc, " + request + ")");
    EXPECT_EQ(built[2].substr(0, 19), "SetPixelFormat(dc, ");
    EXPECT_EQ(built[2].substr(built[2].find(", {")), ", " + request + ")");
    EXPECT_EQ(built[3], "wglCreateContext(dc)");
    EXPECT_EQ(built[4], "wglMakeCurrent(dc, rc)");

    recorder.Clear();
    DestroyForm(form);
    EXPECT_EQ(ContextCalls(recorder),
              (std::vector<std::string>{"wglMakeCurrent(0, 0)", "wglDeleteContext(rc)",
                                        "ReleaseDC(window, dc)", "PostQuitMessage(0)"}));
}

} // namespace
