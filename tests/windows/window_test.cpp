// The demo's window as the user first sees it: the caption with the OpenGL version, the
// place and size of the form resource, and the lit blue cube on black.
#include "support/DemoWindow.h"

#include "tests/support/DemoPicture.h"

#include <GL/gl.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

class DemoWindow : public DemoWindowTest {};

TEST_F(DemoWindow, CaptionNamesTheOpenGlVersion) {
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(WindowText(Window()), "Scenik, OpenGL " + version);
}

TEST_F(DemoWindow, OpensAtTheDesignedPlaceAndSize) {
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(Window(), &outer));
    EXPECT_EQ(outer.left, 193);
    EXPECT_EQ(outer.top, 169);
    EXPECT_EQ(outer.right - outer.left, 870);
    EXPECT_EQ(outer.bottom - outer.top, 500);
    // The client area is what the frame leaves, and the form reports the same.
    RECT client{};
    ASSERT_TRUE(GetClientRect(Window(), &client));
    EXPECT_GT(client.right, 800);
    EXPECT_GT(client.bottom, 430);
    EXPECT_EQ(Form().ClientWidth(), client.right);
    EXPECT_EQ(Form().ClientHeight(), client.bottom);
    EXPECT_FALSE(IsZoomed(Window()));
}

TEST_F(DemoWindow, ShowsTheLitBlueCubeOnBlack) {
    const ScreenPicture picture = Picture();
    const Rgb centre = picture.Centre();
    EXPECT_NEAR(centre.b, demo_picture::FrontFaceCentreBlue(), 3.0);
    EXPECT_LE(centre.r, 3);
    EXPECT_LE(centre.g, 3);
    EXPECT_TRUE(IsBlack(picture.At(3, 3))) << "top left corner";
    EXPECT_TRUE(IsBlack(picture.At(picture.Width() - 4, picture.Height() - 4)));
    // The front face spans what the frustum gives it, in the row through the centre.
    const auto face = demo_picture::FrontFaceOnScreen(picture.Width(), picture.Height());
    EXPECT_NEAR(picture.CountInMiddleRow(IsCubeBlue), face.right - face.left, 4.0);
}

TEST_F(DemoWindow, PresentsEveryFrameItDraws) {
    // What OpenGL drew before the swap is what the screen shows after it.
    const int before = Frames().Frames();
    Form().RenderFrame();
    ASSERT_GT(Frames().Frames(), before) << "RenderFrame presented nothing";
    EXPECT_EQ(Picture().Centre(), Frames().LastCentre());
    // A frame of another colour reaches the screen too.
    Form().SetKolorTla(RGB(200, 0, 0));
    const ScreenPicture red = Picture();
    EXPECT_NEAR(red.At(3, 3).r, 200, 2) << "the frame with a red background never showed";
    EXPECT_NEAR(Frames().LastCentre().b, demo_picture::FrontFaceCentreBlue(), 3.0);
}

// The title bar and frame the user works the window with.
struct StyleRow {
    const char* name;
    LONG bits;
};

void PrintTo(const StyleRow& row, std::ostream* out) {
    *out << row.name;
}

class TitleBar : public DemoWindowTest, public ::testing::WithParamInterface<StyleRow> {};

TEST_P(TitleBar, HasIt) {
    const LONG style = GetWindowLongW(Window(), GWL_STYLE);
    EXPECT_EQ(style & GetParam().bits, GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(Window, TitleBar,
                         ::testing::Values(StyleRow{"Caption", WS_CAPTION},
                                           StyleRow{"SystemMenu", WS_SYSMENU},
                                           StyleRow{"MinimiseBox", WS_MINIMIZEBOX},
                                           StyleRow{"MaximiseBox", WS_MAXIMIZEBOX},
                                           StyleRow{"SizingFrame", WS_THICKFRAME}),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing a form that is not the program's main form, as the title bar's close button
// does, hides it; the window stays, and showing the form again brings the same one back.
TEST_F(DemoWindow, ClosedItHidesAndShowsAgain) {
    const HWND window = Window();
    // Sent: the close has been handled when SendMessageW returns; and whatever it posted.
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    HostTesting::ProcessEvents(0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(Form().Visible());
    ASSERT_TRUE(IsWindow(window)) << "closing destroyed the window";
    const int framesBefore = Frames().Frames();
    Form().Show();
    EXPECT_EQ(Form().Handle(), window);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(Frames().WaitForFrameAfter(framesBefore)) << "the form shown again drew nothing";
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return IsCubeBlue(Picture().Centre()); }))
        << "the cube did not come back on the screen";
}

} // namespace

// A view whose class gives no form resource: the system places it at the default size,
// and the view covers whatever client area it gets.
class BareView : public TScenik {
public:
    explicit BareView(TComponent* Owner) : TScenik(Owner) {}

protected:
    void DrawScene() override {}
};

TEST(BareViewWindow, OpensAtTheDefaultSizeAndFillsItsClientArea) {
    std::unique_ptr<BareView> view(ConstructForm<BareView>(nullptr));
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(view->Handle(), &outer));
    EXPECT_EQ(outer.right - outer.left, 640);
    EXPECT_EQ(outer.bottom - outer.top, 480);
    view->Show();
    ASSERT_TRUE(SetWindowPos(view->Handle(), nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER));
    // The view takes the new size from its WM_SIZE.
    GLint viewport[4] = {};
    EXPECT_TRUE(HostTesting::WaitUntil([&] {
        glGetIntegerv(GL_VIEWPORT, viewport);
        return viewport[2] == view->ClientWidth() && viewport[3] == view->ClientHeight();
    })) << "viewport "
        << viewport[2] << "x" << viewport[3] << ", client " << view->ClientWidth() << "x"
        << view->ClientHeight();
    EXPECT_GT(view->ClientWidth(), 400);
}

// Shown, a form comes to the front and takes the keyboard, as a program's new window does,
// with nothing else asking for it.
TEST(ShownForm, ComesToTheFrontWithTheKeyboard) {
    std::unique_ptr<BareView> view(ConstructForm<BareView>(nullptr));
    view->Show();
    EXPECT_TRUE(HostTesting::WaitUntil([&] {
        return GetForegroundWindow() == view->Handle() && GetFocus() == view->Handle();
    })) << "the foreground is "
        << GetForegroundWindow() << " and the focus " << GetFocus() << ", not the form "
        << view->Handle();
}

// The screen a form sees is the desktop's: its width and its height, each its own.
TEST(ScreenSize, IsTheDesktopsWidthAndHeight) {
    RECT desktop{};
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
    const int width = desktop.right - desktop.left, height = desktop.bottom - desktop.top;
    ASSERT_NE(width, height) << "on a square desktop width and height cannot be told apart";
    EXPECT_EQ(Screen->Width(), width);
    EXPECT_EQ(Screen->Height(), height);
}
