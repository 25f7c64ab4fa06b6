// A form without a form resource: a window of the resource's default outer size (640x480)
// where the window system puts it, and a view that fills whatever client area it gets.
#include "tests/support/GlState.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XWindowTools.h"

#include <memory>

namespace {

class NoResource : public GuiTest {};

// The frame fills the client area: the viewport is the client area, and every corner shows
// the background.
void ExpectFills(ScenikProbe& form, const FrameGrab& grab) {
    ASSERT_GT(grab.Frames(), 0);
    EXPECT_EQ(grab.Width(), form.ClientWidth());
    EXPECT_EQ(grab.Height(), form.ClientHeight());
    for (auto [x, y] :
         {std::pair{1, 1}, std::pair{grab.Width() - 2, 1}, std::pair{1, grab.Height() - 2},
          std::pair{grab.Width() - 2, grab.Height() - 2}}) {
        const Rgba pixel = grab.At(x, y);
        EXPECT_EQ(pixel.g, 128) << "corner " << x << "," << y;
    }
}

TEST_F(NoResource, OpensAtTheDefaultSizeAndTheViewFillsIt) {
    ASSERT_EQ(FormResourceOf<ScenikProbe>(), nullptr) << "the probe has no resource";
    auto& form = MakeForm<ScenikProbe>();
    form.SetKolorTla(0x008000);
    FrameGrab grab;
    ShowAndWait(form);
    const TFormResource defaults;
    EXPECT_EQ(form.ClientWidth(), defaults.Width) << "no window manager: no frame to take off";
    EXPECT_EQ(form.ClientHeight(), defaults.Height);
    const auto geometry =
        xtools::GeometryOf(xtools::DefaultConnection(), HostTesting::NativeWindowId(form.Handle()));
    EXPECT_EQ(geometry.width, defaults.Width);
    EXPECT_EQ(geometry.height, defaults.Height);
    form.RenderFrame();
    ExpectFills(form, grab);

    for (auto [width, height] : {std::pair{300, 200}, std::pair{500, 700}}) {
        SCOPED_TRACE(width);
        xtools::Resize(xtools::DefaultConnection(), HostTesting::NativeWindowId(form.Handle()),
                       width, height);
        ASSERT_TRUE(HostTesting::WaitUntil([&] {
            return grab.Width() == width && grab.Height() == height;
        })) << "no frame at the new size";
        ExpectFills(form, grab);
    }
}

// A form made inside the constructor of a form with a resource (a helper window, say)
// is a form without one: the outer form's name, caption, size and timers are its own
// (no window manager here: the client area is the outer size).
class Outer : public TForm {
public:
    static const TFormResource& FormResource() {
        static const TFormResource resource{
            .Name = "Outer",
            .Width = 300,
            .Height = 200,
            .Caption = "Zewn\xEAtrzny",
            .Timers = {{.Name = "Tick", .Interval = 1000}},
        };
        return resource;
    }
    explicit Outer(TComponent* owner) : TForm(owner), Inner(std::make_unique<TForm>(nullptr)) {}
    std::unique_ptr<TForm> Inner;
};

TEST_F(NoResource, AFormMadeInAnotherFormsConstructorTakesNoneOfItsResource) {
    auto& outer = MakeForm<Outer>();
    EXPECT_EQ(outer.Name(), "Outer");
    EXPECT_EQ(outer.Caption(), AnsiString("Zewn\xEAtrzny"));
    EXPECT_EQ(outer.ClientWidth(), 300);
    EXPECT_NE(outer.FindComponent("Tick"), nullptr);

    const TForm& inner = *outer.Inner;
    const TFormResource defaults;
    EXPECT_EQ(inner.Name(), "");
    EXPECT_EQ(inner.Caption(), AnsiString());
    EXPECT_EQ(inner.ClientWidth(), defaults.Width);
    EXPECT_EQ(inner.ClientHeight(), defaults.Height);
    EXPECT_EQ(inner.FindComponent("Tick"), nullptr);
}

} // namespace
