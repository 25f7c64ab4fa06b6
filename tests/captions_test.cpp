// The status texts in the caption: the camera text after drag steps and zooms, the
// rotation-speed text after inertia ticks and the ambient text after each ambient write.
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewProbe.h"
#include "tests/support/WindowMessages.h"
#include "tests/support/XServer.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// A left drag step that moves nothing: it writes the camera text of the state as it is.
const std::vector<Message> kStill = {LDown(100, 100), LMove(100, 100)};

// Takes the numbers as text, so each case fixes the exact digits as well as the value. The first
// two cases spell the caption out in full and do not depend on this helper.
std::string Camera(const std::string& r, const std::string& phi, const std::string& theta,
                   const std::string& x, const std::string& y) {
    return "Kamera: R=" + r + ", Phi=" + phi + ", Theta=" + theta + ", X=" + x + ", Y=" + y;
}

class Captions : public GuiTest {};

// The expected values follow from the scales of the controls: 5 pixels of drag make a degree (1798
// / 5 = 359.6), 75 pixels make one unit of pan with up as positive Y, and a wheel step multiplies
// the distance by 1.1 or 0.9 (10 becomes 11 or 9).
TEST_F(Captions, TheCameraTextShowsDistanceRoundedAnglesAndPan) {
    // The before step sets camera fields directly, and the messages then make the view write its
    // caption, which must equal the text byte for byte.
    struct Case {
        const char* name;
        std::function<void(ViewProbe&)> before;
        std::vector<Message> messages;
        std::string caption;
    };
    const auto fresh = [](ViewProbe&) {};
    // The inner lambda copies value, because it runs long after this call has returned. It sets
    // the committed angle and leaves the drag part alone.
    const auto phi = [](float value) { return [value](ViewProbe& f) { f.FCameraPhi = value; }; };
    const auto theta = [](float value) {
        return [value](ViewProbe& f) { f.FCameraTheta = value; };
    };
    // Angles round halves upwards, not away from zero: 2.5 gives 3, but -2.5 gives -2. Phi is
    // wrapped before it is rounded, so 359.6 shows 360 while a full 360 shows 0. A reading may
    // still pass 360: 740 + 360 = 1100 is expected two turns lower, at 380. Theta is never wrapped
    // in these cases. Committed and dragged parts are added first: 0.4 + 0.2 rounds to 1, where
    // each alone would round to 0.
    const std::vector<Case> cases = {
        {"one wheel step away", fresh, {Wheel(120)}, "Kamera: R=11, Phi=0, Theta=0, X=0, Y=0"},
        // The host's float text: the single-precision value to 15 significant digits;
        // 11 x 1.1 is stored as 12.1f, 12.1000003814697...
        {"two wheel steps away",
         fresh,
         {Wheel(120), Wheel(120)},
         "Kamera: R=12.1000003814697, Phi=0, Theta=0, X=0, Y=0"},
        {"one wheel step closer", fresh, {Wheel(-120)}, Camera("9", "0", "0", "0", "0")},
        {"a drag to 359.6 rounds up to 360",
         fresh,
         {LDown(0, 0), LMove(1798, 0)},
         Camera("10", "360", "0", "0", "0")},
        {"a drag to 360 wraps to 0",
         fresh,
         {LDown(0, 0), LMove(1800, 0)},
         Camera("10", "0", "0", "0", "0")},
        {"Phi 2.5 rounds up", phi(2.5f), kStill, Camera("10", "3", "0", "0", "0")},
        {"Phi -2.5 wraps to 357.5 and rounds up", phi(-2.5f), kStill,
         Camera("10", "358", "0", "0", "0")},
        {"Phi 800 shows 80", phi(800), kStill, Camera("10", "80", "0", "0", "0")},
        {"Phi -700 shows 20", phi(-700), kStill, Camera("10", "20", "0", "0", "0")},
        {"Phi 740 and a drag of 360 show 380",
         phi(740),
         {LDown(0, 0), LMove(1800, 0)},
         Camera("10", "380", "0", "0", "0")},
        {"Theta -2.5 rounds up to -2", theta(-2.5f), kStill, Camera("10", "0", "-2", "0", "0")},
        {"Theta 2.5 rounds up to 3", theta(2.5f), kStill, Camera("10", "0", "3", "0", "0")},
        {"Theta -0.5 rounds to 0", theta(-0.5f), kStill, Camera("10", "0", "0", "0", "0")},
        {"Theta -1.5 rounds to -1", theta(-1.5f), kStill, Camera("10", "0", "-1", "0", "0")},
        {"Theta 400 is not wrapped", theta(400), kStill, Camera("10", "0", "400", "0", "0")},
        {"a drag of 100 pixels up shows Theta -20",
         fresh,
         {LDown(100, 500), LMove(100, 400)},
         Camera("10", "0", "-20", "0", "0")},
        {"a drag rounds the sum of committed and drag",
         phi(0.4f),
         {LDown(0, 0), LMove(1, 0)}, // 0.4 + 0.2
         Camera("10", "1", "0", "0", "0")},
        {"a right drag 75 right and 75 up",
         fresh,
         {RDown(300, 300), RMove(375, 225)},
         Camera("10", "0", "0", "1", "1")},
        {"a right drag 75 down",
         fresh,
         {RDown(300, 300), RMove(300, 375)},
         Camera("10", "0", "0", "0", "-1")},
        {"the pan after the release, at the next zoom",
         fresh,
         {RDown(300, 300), RMove(375, 300), RUp(375, 300), Wheel(120)},
         Camera("11", "0", "0", "1", "0")},
        {"the pan is shown unrounded",
         fresh,
         {RDown(300, 300), RMove(301, 300)},
         Camera("10", "0", "0", "0.0133333336561918", "0")}, // 1 / 75 as 0.01333333365619...
        {"committed and dragged pan add up",
         [](ViewProbe& f) { f.FCameraX = 2; },
         {RDown(300, 300), RMove(375, 300)},
         Camera("10", "0", "0", "3", "0")},
        {"the release writes nothing",
         fresh,
         {LDown(0, 0), LMove(50, 0), LUp(50, 0)},
         Camera("10", "10", "0", "0", "0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<ViewProbe>();
        // Set before the messages go out, as the camera text is written only while this option is
        // on.
        form.FShowInfo = true;
        c.before(form);
        Send(form, c.messages);
        // Read straight after the messages: in the release case the inertia timer is running, and
        // its tick would replace the camera text with the speed text.
        EXPECT_EQ(form.Caption().Bytes(), c.caption);
        form.FInertiaTimer->SetEnabled(false);
        DestroyForm(form);
    }
}

TEST_F(Captions, WithoutShowInfoNothingWritesTheCaption) {
    const std::vector<std::vector<Message>> sequences = {
        {LDown(0, 0), LMove(50, 10), LUp(50, 10)},
        {RDown(0, 0), RMove(75, 0), RUp(75, 0)},
        {Wheel(120), Wheel(-120)},
    };
    for (const auto& messages : sequences) {
        auto& form = MakeForm<ViewProbe>();
        const std::string caption = form.Caption().Bytes();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The version that follows depends on the driver and is left open.
        ASSERT_EQ(caption.rfind("Scenik, OpenGL ", 0), 0u);
        Send(form, messages);
        EXPECT_EQ(form.Caption().Bytes(), caption);
        form.FInertiaTimer->SetEnabled(false);
        DestroyForm(form);
    }
    // The ambient level is written through its property and not by a message, so it is tried apart
    // from the sequences, on a form of its own.
    auto& form = MakeForm<ViewProbe>();
    const std::string caption = form.Caption().Bytes();
    form.SetNatezenieSwiatlaOtoczenia(0.7f);
    EXPECT_EQ(form.Caption().Bytes(), caption) << "the ambient text only with ShowInfo";
}

TEST_F(Captions, TheSpeedTextFollowsEachTick) {
    // Each tick takes 0x1.eb852p-6 (0.0300000012) off each speed, a speed less than that
    // ends at 0, and the single-precision result has 15 digits in the text.
    struct Case {
        // The one move's pixel offsets dx and dy become the starting speeds of Phi and Theta. The
        // caption is null where ShowInfo is off, and is not read then.
        const char* name;
        int dx, dy;
        int ticks; // how many ticks to run; 0 runs the turn to its end
        bool showInfo;
        const char* caption; // with ShowInfo
    };
    const Case cases[] = {
        // 4.9699999988 in units of 2^-21.
        {"after the first tick of (5, 0)", 5, 0, 1, true,
         "Szybkosc obrotow: Phi=4.96999979019165, Theta=0"},
        // -2.9699999988 in units of 2^-22, 1.9699999988 in units of 2^-23.
        {"after the first tick of (-3, 2)", -3, 2, 1, true,
         "Szybkosc obrotow: Phi=-2.97000002861023, Theta=1.97000002861023"},
        // Worked tick by tick: Theta's 0.0200014 after tick 66 is less than a decrement.
        {"after tick 67 of (-3, 2)", -3, 2, 67, true,
         "Szybkosc obrotow: Phi=-0.990001916885376, Theta=0"},
        {"after the last tick", 5, 0, 0, true, "Szybkosc obrotow: Phi=0, Theta=0"},
        {"without ShowInfo", 5, 0, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = MakeForm<ViewProbe>();
        form.FShowInfo = c.showInfo;
        form.Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(100, 100));
        form.Perform(WM_MOUSEMOVE, MK_LBUTTON, PointParam(100 + c.dx, 100 + c.dy));
        form.Perform(WM_LBUTTONUP, 0, PointParam(100 + c.dx, 100 + c.dy));
        // Taken after the release, so a later difference can come only from the ticks.
        const std::string before = form.Caption().Bytes();
        // With ticks at 0 the second condition is false from the start and the loop lasts until
        // the timer switches itself off: a speed of 5 needs about 167 ticks of 0.03. The handler
        // is called directly, so the number of ticks does not depend on the clock.
        for (int tick = 0; (c.ticks == 0 && form.FInertiaTimer->Enabled()) || tick < c.ticks;
             ++tick)
            form.InertiaTimerTick(form.FInertiaTimer);
        if (!c.showInfo) {
            EXPECT_EQ(form.Caption().Bytes(), before);
        } else {
            EXPECT_EQ(form.Caption().Bytes(), c.caption);
            // The timer must keep going while either speed is left: after tick 67 of (-3, 2) Theta
            // has stopped but Phi has not. Only the case run to its end finds it off.
            EXPECT_EQ(form.FInertiaTimer->Enabled(), c.ticks != 0);
        }
        form.FInertiaTimer->SetEnabled(false);
        DestroyForm(form);
    }
}

// The percentage is cut off, not rounded, and from a product more exact than single precision:
// 0.7f is about 0.69999999, giving 69.9999988 and so 69, whereas a float product would round to
// 70. Values outside [0, 1] and NaN show the level after it has been limited.
TEST_F(Captions, TheAmbientTextShowsTheTruncatedPercentage) {
    struct Case {
        float value;
        const char* percent;
    };
    const Case cases[] = {
        {0.3f, "30"},  // stored a little above 0.3
        {0.51f, "50"}, // stored a little below 0.51
        {0.29f, "28"}, // below 0.29
        {0.57f, "56"}, // below 0.57
        {0.01f, "0"},  // below 0.01
        {0.7f, "69"},  // below 0.7
        {0.5f, "50"},
        {0.999f, "99"},
        {0, "0"},
        {1, "100"},
        {-0.5f, "0"},
        {1.7f, "100"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "100"},
    };
    // One form serves all rows. Neighbouring rows expect different percentages, so a write that
    // left the caption alone would be noticed.
    auto& form = MakeForm<ViewProbe>();
    form.FShowInfo = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        form.SetNatezenieSwiatlaOtoczenia(c.value);
        EXPECT_EQ(form.Caption().Bytes(),
                  std::string("Natezenie oswietlenia otoczenia: ") + c.percent + "%");
    }
}

TEST_F(Captions, TheDesktopShowsTheCameraTextAsTheTitle) {
    auto& form = MakeForm<ViewProbe>();
    ShowAndWait(form);
    form.FShowInfo = true;
    form.Perform(WM_MOUSEWHEEL, WheelParam(120), PointParam(0, 0));
    const std::string expected = "Kamera: R=11, Phi=0, Theta=0, X=0, Y=0";
    const unsigned long window = HostTesting::NativeWindowId(form.Handle());
    // The title reaches the X server through the window system, not within the call that sets it,
    // so the property is polled until it matches.
    EXPECT_TRUE(HostTesting::WaitUntil([&] { return WindowName(window) == expected; }, 5000))
        << "_NET_WM_NAME is \"" << WindowName(window) << "\"";
    EXPECT_EQ(HostTesting::WindowTitle(form.Handle()), expected);
}

// The form's text is Windows-1250; the desktop gets it as UTF-8 in _NET_WM_NAME.
TEST_F(Captions, TheDesktopShowsEveryPolishLetterOfTheCodePageInTheTitle) {
    // The same text twice: one byte a character in the code page, and the UTF-8 expected on the
    // desktop, where the letter \xB9 becomes the two bytes of ą. A hex escape takes in every hex
    // digit after it, so a new row must not let a letter from a to f follow one directly.
    struct Case {
        const char* name;
        const char* codePage;
        const char* utf8;
    };
    const Case cases[] = {
        {"small letters", "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF", "ąćęłńóśźż"},
        {"capitals", "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF", "ĄĆĘŁŃÓŚŹŻ"},
        {"words", "O\x9Cwietlenie: \xAF\xF3\xB3ta \xE6ma", "Oświetlenie: Żółta ćma"},
        // A byte the code page leaves undefined stands for the character of its value.
        {"undefined byte", "a\x81z", "a\u0081z"},
    };
    auto& form = MakeForm<ViewProbe>();
    ShowAndWait(form);
    const unsigned long window = HostTesting::NativeWindowId(form.Handle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.SetCaption(c.codePage);
        // No two rows share a title, so the wait cannot be met by the one left from the row
        // before.
        EXPECT_TRUE(HostTesting::WaitUntil([&] { return WindowName(window) == c.utf8; }, 5000))
            << "_NET_WM_NAME is \"" << WindowName(window) << "\", expected \"" << c.utf8 << "\"";
        EXPECT_EQ(HostTesting::WindowTitle(form.Handle()), c.utf8);
    }
}

} // namespace
