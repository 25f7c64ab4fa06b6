// The window at its extremes: minimised and restored, an empty client area, larger than
// the screen, a drag far outside the window and the screen. Through all of it no GL error
// is left pending and no field becomes infinite or NaN, and afterwards the picture is the
// one the same state shows in an ordinary window.
//
// The whole test runs on an X server of its own with a window manager (openbox), so that
// minimising really takes the window off the screen and no other test is disturbed.
#include "tests/support/FiniteFields.h"
#include "tests/support/FramePixels.h"
#include "tests/support/GlState.h"
#include "tests/support/ManagedDisplay.h"
#include "tests/support/PrivateX.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/QtEvents.h"
#include "tests/support/SizedForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XServer.h"
#include "tests/support/XWindowTools.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

[[maybe_unused]] const auto* gManagedDisplay = ::testing::AddGlobalTestEnvironment(
    new ManagedDisplay(std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24"));

// What a taskbar does: minimise a window, and bring it back.
void Minimise(unsigned long window) {
    Run("xdotool windowminimize " + std::to_string(window));
}
void Activate(unsigned long window) {
    Run("xdotool windowactivate " + std::to_string(window));
}

std::vector<GLenum> PendingGlErrors() {
    std::vector<GLenum> errors;
    for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 8;
         error = glGetError())
        errors.push_back(error);
    return errors;
}

std::array<int, 4> Viewport() {
    std::array<int, 4> box{};
    glGetIntegerv(GL_VIEWPORT, box.data());
    return box;
}

// The largest viewport width and height OpenGL takes (a pair: no single-value getter).
int LargestViewport() {
    std::array<GLint, 2> dims{};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims.data());
    return std::min(dims[0], dims[1]);
}

bool FiniteMatrix(GLenum which) {
    for (float entry : GetMatrix(which))
        if (!std::isfinite(entry))
            return false;
    return true;
}

unsigned long NativeWindow(TForm& form) {
    return HostTesting::NativeWindowId(form.Handle());
}

// The form's client area resized through the X server, once the form has seen it.
bool ResizeClient(TForm& form, int width, int height) {
    xtools::Resize(xtools::DefaultConnection(), NativeWindow(form), width, height);
    return HostTesting::WaitUntil([&] {
        return form.ClientWidth() == width && form.ClientHeight() == height &&
               Viewport()[2] == std::min(width, LargestViewport());
    });
}

// The frame the form shows after a set-up of the view, as the end of a move or resize
// gives it.
FramePixels Picture(TScenik& form) {
    form.Perform(WM_EXITSIZEMOVE, 0, 0);
    FrameGrab grab;
    form.RenderFrame();
    return Pixels(grab);
}

class WindowExtremes : public GuiTest {
public:
    template <int Width, int Height> DemoProbe& Make() {
        return MakeForm<Sized<DemoProbe, Width, Height>>();
    }

protected:
    // The picture of the demo's first frame in an ordinary window of the given client size.
    FramePixels OrdinaryPicture(int width, int height) {
        auto& reference = MakeForm<DemoProbe>();
        ShowAndWait(reference);
        EXPECT_TRUE(ResizeClient(reference, width, height))
            << "the client area is " << reference.ClientWidth() << "x" << reference.ClientHeight()
            << ", the viewport " << Viewport()[2] << "x" << Viewport()[3];
        FramePixels picture = Picture(reference);
        DestroyForm(reference);
        return picture;
    }

    void ExpectSound(DemoProbe& form, const std::string& when) {
        EXPECT_EQ(PendingGlErrors(), std::vector<GLenum>{}) << when;
        EXPECT_EQ(NonFiniteFields(form), "") << when;
        EXPECT_TRUE(FiniteMatrix(GL_PROJECTION_MATRIX)) << when;
        EXPECT_TRUE(FiniteMatrix(GL_MODELVIEW_MATRIX)) << when;
    }
};

// An empty client area from the start (the designed size has no height or no width),
// then an ordinary size: the cube appears as in any window of that size.
TEST_F(WindowExtremes, EmptyClientAreaThenOrdinarySize) {
    struct Case {
        const char* name;
        std::function<DemoProbe&(WindowExtremes&)> make;
    };
    const Case cases[] = {
        {"no height", [](WindowExtremes& t) -> DemoProbe& { return t.Make<300, 0>(); }},
        {"no width", [](WindowExtremes& t) -> DemoProbe& { return t.Make<0, 200>(); }},
        {"neither", [](WindowExtremes& t) -> DemoProbe& { return t.Make<0, 0>(); }},
    };
    const FramePixels ordinary = OrdinaryPicture(320, 240);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoProbe& form = c.make(*this);
        ExpectSound(form, "after construction");
        form.Show();
        ASSERT_TRUE(HostTesting::WaitUntil([&] {
            return xtools::Viewable(xtools::DefaultConnection(), NativeWindow(form));
        })) << "the window never came on the screen";
        ASSERT_TRUE(HandledServerEvents(form.Handle()));
        form.RenderFrame();
        ExpectSound(form, "shown");
        ASSERT_TRUE(ResizeClient(form, 320, 240));
        EXPECT_EQ(DifferentPixels(Picture(form), ordinary), 0);
        ExpectSound(form, "after the resize");
        DestroyForm(form);
    }
}

// The demo with the kind of each WM_SIZE, the system commands and the key-downs it gets
// written down.
class SizeLoggedDemo : public DemoProbe {
public:
    using DemoProbe::DemoProbe;
    std::vector<WPARAM> SizeKinds;
    int SystemCommands = 0;
    std::vector<WPARAM> Commands; // each system command's value
    std::vector<TMessage> KeyDowns;
    int SizeMoveEnds = 0;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_SIZE)
            SizeKinds.push_back(message.WParam);
        if (message.Msg == WM_KEYDOWN)
            KeyDowns.push_back(message);
        SystemCommands += message.Msg == WM_SYSCOMMAND;
        if (message.Msg == WM_SYSCOMMAND)
            Commands.push_back(message.WParam);
        SizeMoveEnds += message.Msg == WM_EXITSIZEMOVE;
        DemoProbe::WndProc(message);
    }
};

// Minimised by a system command or by the window manager, the form goes on handling
// paints, sizes and ticks; restored, it shows what it showed before. Either way the form
// hears of each change once, as the system command Win32 sends for it.
TEST_F(WindowExtremes, MinimiseAndRestore) {
    struct Case {
        const char* name;
        std::function<void(DemoProbe&)> minimise, restore;
    };
    const Case cases[] = {
        {"system command", [](DemoProbe& f) { f.Perform(WM_SYSCOMMAND, SC_MINIMIZE, 0); },
         [](DemoProbe& f) { f.Perform(WM_SYSCOMMAND, SC_RESTORE, 0); }},
        {"window manager", [](DemoProbe& f) { Minimise(NativeWindow(f)); },
         [](DemoProbe& f) { Activate(NativeWindow(f)); }},
    };
    auto& form = MakeForm<SizeLoggedDemo>();
    ShowAndWait(form);
    const int width = form.ClientWidth(), height = form.ClientHeight();
    const FramePixels before = Picture(form);
    xtools::Connection* display = xtools::DefaultConnection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.Commands.clear();
        c.minimise(form);
        ASSERT_TRUE(HostTesting::WaitUntil([&] {
            return !xtools::Viewable(display, NativeWindow(form));
        })) << "the window stayed on the screen";
        ASSERT_TRUE(HandledServerEvents(form.Handle()));
        const float rotY = form.FRotY, rotX = form.FRotX;
        for (const UINT message : {WM_PAINT, WM_SIZE, WM_EXITSIZEMOVE})
            form.Perform(message, 0, 0);
        form.Timer1Timer(form.Timer1);
        form.InertiaTimerTick(form.FInertiaTimer);
        ExpectSound(form, "while minimised");
        form.FRotY = rotY;
        form.FRotX = rotX;

        c.restore(form);
        ASSERT_TRUE(HostTesting::WaitUntil([&] {
            return xtools::Viewable(display, NativeWindow(form));
        })) << "the window did not come back";
        HostTesting::WaitUntil(
            [&] { return form.ClientWidth() == width && form.ClientHeight() == height; });
        ASSERT_TRUE(HandledServerEvents(form.Handle()));
        ExpectSound(form, "restored");
        EXPECT_EQ(form.ClientWidth(), width);
        EXPECT_EQ(form.ClientHeight(), height);
        EXPECT_FALSE(form.FMaximized);
        EXPECT_EQ(DifferentPixels(Picture(form), before), 0);
        EXPECT_EQ(form.Commands, (std::vector<WPARAM>{SC_MINIMIZE, SC_RESTORE}));
    }
}

// Presses and releases Shift, which the demo does nothing with, and waits for its key-down
// in `form`: the keys sent before it, to whichever window had the keyboard, have been
// handled, and `form` has the keyboard now.
bool KeyReaches(SizeLoggedDemo& form) {
    const std::size_t from = form.KeyDowns.size();
    XKey("Shift_L", true);
    XKey("Shift_L", false);
    XFlushInput();
    return HostTesting::WaitUntil([&] {
        for (std::size_t i = from; i < form.KeyDowns.size(); ++i)
            if (form.KeyDowns[i].WParam == VK_SHIFT)
                return true;
        return false;
    });
}

// The input sent so far has been handled: a key sent behind it has reached the form, which
// has the keyboard, and what the host posted meanwhile (a move it hands over later) has
// been delivered.
bool Handled(SizeLoggedDemo& form) {
    return KeyReaches(form) && DeliverPostedEvents(form.Handle());
}

// Has the window manager make the form active, and waits until keys reach it.
void GiveKeyboard(SizeLoggedDemo& form) {
    Activate(NativeWindow(form));
    ASSERT_TRUE(HostTesting::WaitUntil([&] {
        return xtools::ActiveWindow(xtools::DefaultConnection()) == NativeWindow(form);
    })) << "the window manager did not make the form active";
    ASSERT_TRUE(KeyReaches(form)) << "keys do not reach the active form";
}

// WM_SIZE says what became of the window: maximised and restored by a system command, and
// by the demo's Enter. A change the program made itself comes back as no system command,
// and neither is the end of an interactive move or resize.
TEST_F(WindowExtremes, EachSizeMessageSaysWhetherTheWindowIsMaximisedOrRestored) {
    auto& form = MakeForm<SizeLoggedDemo>();
    ShowAndWait(form);
    const int width = form.ClientWidth();
    struct Step {
        const char* name;
        std::function<void()> act;
        bool larger;
        WPARAM kind;
        int systemCommands; // what the step itself sends
        bool maximized;     // the view's FMaximized after it
    };
    const auto manager = [&](bool maximised) {
        return [&, maximised] {
            xtools::AskWindowManagerToMaximise(xtools::DefaultConnection(), NativeWindow(form),
                                               maximised);
        };
    };
    const auto command = [&](WPARAM value) {
        return [&, value] { form.Perform(WM_SYSCOMMAND, value, 0); };
    };
    const Step steps[] = {
        {"maximised", command(SC_MAXIMIZE), true, SIZE_MAXIMIZED, 1, true},
        {"restored", command(SC_RESTORE), false, SIZE_RESTORED, 1, false},
        // The system keeps the low four bits for itself (0xF032: a maximise from the
        // caption's double-click); the window obeys, the view's flag follows exact values only.
        {"maximised, low bits set", command(SC_MAXIMIZE | 2), true, SIZE_MAXIMIZED, 1, false},
        {"restored, low bits set", command(SC_RESTORE | 2), false, SIZE_RESTORED, 1, false},
        {"maximised by Enter", [&] { form.PressKey(VK_RETURN); }, true, SIZE_MAXIMIZED, 0, true},
        // What the program asked for itself is no system command; what the window manager
        // does afterwards, even to the state the program asked for before, is one.
        {"restored by the window manager", manager(false), false, SIZE_RESTORED, 1, false},
        {"maximised by the window manager", manager(true), true, SIZE_MAXIMIZED, 1, true},
        {"restored by Enter", [&] { form.PressKey(VK_RETURN); }, false, SIZE_RESTORED, 0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int commandsBefore = form.SystemCommands;
        const int endsBefore = form.SizeMoveEnds;
        step.act();
        ASSERT_TRUE(HostTesting::WaitUntil([&] {
            return step.larger ? form.ClientWidth() > width : form.ClientWidth() == width;
        })) << "the window manager did not size the window";
        // The window manager's word of the change has been taken in, and a wait for the end
        // of a move or resize, had the change started one, has run out.
        ASSERT_TRUE(HandledServerEvents(form.Handle()));
        ASSERT_TRUE(HostTesting::WaitUntil(
            [&] { return !HostTesting::SizeMoveEndPending(form.Handle()); }));
        ASSERT_FALSE(form.SizeKinds.empty());
        EXPECT_EQ(form.SizeKinds.back(), step.kind);
        EXPECT_EQ(form.SystemCommands - commandsBefore, step.systemCommands);
        EXPECT_EQ(form.FMaximized, step.maximized);
        EXPECT_EQ(form.SizeMoveEnds, endsBefore) << "taken for the end of a move or resize";
    }
}

// Under a window manager the designed geometry is the outer one: the frame goes to the
// designed place, and frame and client together are the designed size.
TEST_F(WindowExtremes, TheFrameTakesTheDesignedPlaceAndSize) {
    auto& form = MakeForm<DemoProbe>();
    ShowAndWait(form);
    const TFormResource& designed = TForm1::FormResource();
    WindowRect shown;
    const bool placed = HostTesting::WaitUntil([&] {
        shown = WindowGeometry(NativeWindow(form));
        return shown.frameX == designed.Left && shown.frameY == designed.Top &&
               shown.frameWidth == designed.Width && shown.frameHeight == designed.Height;
    });
    EXPECT_TRUE(placed) << "frame at " << shown.frameX << "," << shown.frameY << " "
                        << shown.frameWidth << "x" << shown.frameHeight;
    EXPECT_LT(shown.width, designed.Width) << "the client area keeps the frame's width out";
    EXPECT_LT(shown.height, designed.Height);
}

// A key held while another window has the keyboard, and let go there, is not held any more
// for the form: pressed again once the form is active, it is a first press, not a repeat.
TEST_F(WindowExtremes, AKeyLetGoInAnotherWindowComesBackAsAFirstPress) {
    auto& form = MakeForm<SizeLoggedDemo>();
    ShowAndWait(form);
    auto& other = MakeForm<SizeLoggedDemo>();
    ShowAndWait(other);
    const auto downsOfN = [&](std::size_t from) {
        std::vector<TMessage> downs;
        for (std::size_t i = from; i < form.KeyDowns.size(); ++i)
            if (form.KeyDowns[i].WParam == 'N')
                downs.push_back(form.KeyDowns[i]);
        return downs;
    };
    GiveKeyboard(form);
    std::size_t from = form.KeyDowns.size();
    XKey("n", true);
    XFlushInput();
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return !downsOfN(from).empty(); }))
        << "the form did not get the key";
    GiveKeyboard(other);
    XKey("n", false);
    XFlushInput();
    ASSERT_TRUE(KeyReaches(other)) << "the key let go in the other window";
    GiveKeyboard(form);
    from = form.KeyDowns.size();
    XKey("n", true);
    XKey("n", false);
    XFlushInput();
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return !downsOfN(from).empty(); }));
    EXPECT_EQ((downsOfN(from).front().LParam >> 30) & 1, 0) << "the press came as a repeat";
}

// Larger than the screen, and wider or taller than OpenGL's largest viewport: the view
// takes what it can, and the ordinary size afterwards brings the ordinary picture back.
TEST_F(WindowExtremes, LargerThanTheScreen) {
    struct Case {
        int width, height;
    };
    auto& form = MakeForm<DemoProbe>();
    ShowAndWait(form);
    const int largest = LargestViewport();
    ASSERT_GT(largest, 2 * kScreenWidth);
    const Case cases[] = {
        {2 * kScreenWidth, 2 * kScreenHeight}, {largest + 16, 40}, {40, largest + 16}};
    const int width = form.ClientWidth(), height = form.ClientHeight();
    const FramePixels before = Picture(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_TRUE(ResizeClient(form, c.width, c.height))
            << "the client area is " << form.ClientWidth() << "x" << form.ClientHeight();
        const std::array<int, 4> viewport = Viewport();
        EXPECT_EQ(viewport[2], std::min(c.width, largest));
        EXPECT_EQ(viewport[3], std::min(c.height, largest));
        form.RenderFrame();
        ExpectSound(form, "large");
        ASSERT_TRUE(ResizeClient(form, width, height));
        EXPECT_EQ(DifferentPixels(Picture(form), before), 0);
        ExpectSound(form, "back to its size");
    }
}

LPARAM Point(int x, int y) {
    return static_cast<LPARAM>((static_cast<DWORD>(x) & 0xFFFF) |
                               ((static_cast<DWORD>(y) & 0xFFFF) << 16));
}

// A left or right drag that goes far outside the window and the screen and comes back to
// the press point before the release leaves the view as it was, and starts no turn.
TEST_F(WindowExtremes, DragFarOutsideAndBack) {
    struct Case {
        const char* name;
        WPARAM button;
        UINT down, up;
    };
    const Case cases[] = {{"left", MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP},
                          {"right", MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP}};
    // Far beyond the screen in 16 bits, either way, and the largest magnitudes there are.
    const std::pair<int, int> far[] = {{32767, 32767},  {-32768, -32768}, {-1, 40000},
                                       {40000, -1},     {65535, 0},       {0, 65535},
                                       {-30000, 30000}, {30000, -30000}};
    auto& form = MakeForm<DemoProbe>();
    ShowAndWait(form);
    const FramePixels before = Picture(form);
    const int x0 = form.ClientWidth() / 2, y0 = form.ClientHeight() / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.Perform(c.down, c.button, Point(x0, y0));
        for (const auto& [x, y] : far) {
            form.Perform(WM_MOUSEMOVE, c.button, Point(x, y));
            ExpectSound(form, "at " + std::to_string(x) + ", " + std::to_string(y));
        }
        form.Perform(WM_MOUSEMOVE, c.button, Point(x0, y0));
        form.Perform(WM_MOUSEMOVE, c.button, Point(x0, y0));
        form.Perform(c.up, 0, Point(x0, y0));
        EXPECT_FALSE(form.FInertiaTimer->Enabled());
        ExpectSound(form, "released");
        EXPECT_EQ(DifferentPixels(Picture(form), before), 0);
    }
}

// The same with the real pointer: pressed in the window, dragged to the corners of the
// screen (the server keeps the pointer on it), back, released.
TEST_F(WindowExtremes, RealDragToTheScreenCornersAndBack) {
    struct Case {
        const char* name;
        int button;
    };
    const Case cases[] = {{"left", 1}, {"right", 3}};
    const std::pair<int, int> corners[] = {{0, 0},
                                           {kScreenWidth - 1, 0},
                                           {kScreenWidth - 1, kScreenHeight - 1},
                                           {0, kScreenHeight - 1}};
    auto& form = MakeForm<SizeLoggedDemo>();
    ShowAndWait(form);
    GiveKeyboard(form);
    const FramePixels before = Picture(form);
    const WindowRect where = WindowGeometry(NativeWindow(form));
    const int x0 = where.x + where.width / 2, y0 = where.y + where.height / 2;
    const float phi = form.FCameraPhi, theta = form.FCameraTheta;
    // The pointer cannot arrive twice at the same point, so the last step is never 0;
    // without inertia the release leaves the view where the drag put it.
    form.FInertia = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMovePointer(x0, y0);
        XButton(c.button, true);
        XFlushInput();
        ASSERT_TRUE(Handled(form)) << "the press";
        for (const auto& [x, y] : corners) {
            XMovePointer(x, y);
            XFlushInput();
            ASSERT_TRUE(Handled(form)) << "the move to " << x << ", " << y;
            ExpectSound(form, "at " + std::to_string(x) + ", " + std::to_string(y));
        }
        EXPECT_TRUE(form.FDragPhi != 0 || form.FDragX != 0) << "the drag never reached the form";
        for (const int x : {x0 + 1, x0}) {
            XMovePointer(x, y0);
            XFlushInput();
            ASSERT_TRUE(Handled(form)) << "the move back to " << x << ", " << y0;
        }
        // Back at the press point the drag in progress is nothing again.
        EXPECT_TRUE(HostTesting::WaitUntil([&] {
            return form.FDragPhi == 0 && form.FDragTheta == 0 && form.FDragX == 0 &&
                   form.FDragY == 0;
        })) << "the move back never reached the form";
        XButton(c.button, false);
        XFlushInput();
        ASSERT_TRUE(Handled(form)) << "the release";
        EXPECT_FALSE(form.FInertiaTimer->Enabled());
        ExpectSound(form, "released");
        EXPECT_EQ(form.FCameraPhi, phi);
        EXPECT_EQ(form.FCameraTheta, theta);
        EXPECT_EQ(DifferentPixels(Picture(form), before), 0);
    }
}

} // namespace
