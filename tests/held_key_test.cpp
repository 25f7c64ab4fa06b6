// A real key held down on the X server's keyboard, with the server's auto-repeat on, while
// the form's event loop is slow with every key-down it gets (so that the server's repeats
// pile up in the queue meanwhile), then let go: the form gets the key's first down, its
// repeats with lParam bit 30 set and no key-up between them, and one key-up at the end,
// as Win32 gives a held key. So too over a slow link, where a release-press pair of the
// server's would come apart, and from a server that repeats with such pairs anyway.
// A key pressed and let go gets its key-up in its place: before the input that came after
// it, and also when nothing comes after it.
#include "tests/support/OwnServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XAutoRepeat.h"
#include "tests/support/XServer.h"
#include "tests/support/XSlowLink.h"
#include "tests/support/XWindowTools.h"

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The pause the slow link leaves after every key release.
constexpr int kLinkPauseMs = 50;

// The pause a slow link that holds client messages back leaves before each of them: far
// longer than the link's pause after a release, so that what came after a release has
// been taken in well before a client message sent once the release was in.
constexpr int kClientMessagePauseMs = 200;

// How the application reaches the server, and how the server repeats to it.
enum class Link { Direct, Slow, SlowWithLateClientMessages };
enum class Repeats { AsTheHostAsks, InReleasePressPairs };

// The same server through a slow link.
const std::string& SlowLinkDisplay(Link link) {
    if (link == Link::SlowWithLateClientMessages) {
        static XSlowLink late(OwnDisplay(), kLinkPauseMs, kClientMessagePauseMs);
        return late.Name();
    }
    static XSlowLink slow(OwnDisplay(), kLinkPauseMs);
    return slow.Name();
}

// Keys by their place: the evdev keycodes of a pc105 keyboard.
constexpr int kLeftAlt = 64, kQwertyA = 38, kQwertyN = 57, kRightArrow = 114;

unsigned ScanCode(const TMessage& message) {
    return static_cast<unsigned>((static_cast<unsigned long>(message.LParam) >> 16) & 0xFF);
}

bool IsKey(const TMessage& message) {
    return message.Msg >= WM_KEYDOWN && message.Msg <= WM_SYSKEYUP;
}

// A plain form that writes down its key and left-button messages and takes `BusyMs` over
// each key-down of the key with scan code `BusyScanCode`.
class SlowKeyForm : public TForm {
public:
    using TForm::TForm;

    std::vector<TMessage> Messages;
    unsigned BusyScanCode = 0;
    int BusyMs = 0;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONUP)
            Messages.push_back(message);
        if (IsKey(message)) {
            Messages.push_back(message);
            const bool down = message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN;
            if (down && ScanCode(message) == BusyScanCode)
                std::this_thread::sleep_for(std::chrono::milliseconds(BusyMs));
        }
        TForm::WndProc(message);
    }
};

// A key message as the sequence shows it: "down", "down+repeat", "up", with what else
// lParam's bits 30 (previous state) and 31 (transition) say when they disagree with it.
std::string Shape(const TMessage& m) {
    const auto lParam = static_cast<unsigned long>(m.LParam);
    const bool previous = (lParam >> 30) & 1, transition = (lParam >> 31) & 1;
    std::string text;
    switch (m.Msg) {
    case WM_KEYDOWN:
        text = "down";
        break;
    case WM_SYSKEYDOWN:
        text = "sysdown";
        break;
    case WM_KEYUP:
        text = "up";
        break;
    case WM_SYSKEYUP:
        text = "sysup";
        break;
    default:
        text = "other";
        break;
    }
    const bool up = m.Msg == WM_KEYUP || m.Msg == WM_SYSKEYUP;
    if (up)
        return text + (previous && transition ? "" : " (bits 30/31 not both set)");
    if (transition)
        text += " (bit 31 set)";
    return previous ? text + "+repeat" : text;
}

// The server repeats every `repeatIntervalMs` after 150 ms; the form takes `busyMs` over
// each key-down of the held key.
struct Pace {
    int busyMs;
    unsigned repeatIntervalMs;
};
constexpr unsigned kRepeatDelayMs = 150;
// Repeats come faster than the form takes them: they pile up in the queue.
constexpr Pace kPilingUp{80, 20};
// The link's pause is longer than the form's work, so the form has taken a release before
// the press behind it arrives, and shorter than the repeat interval, so the link keeps up.
constexpr Pace kBehindTheLink{20, 80};
static_assert(kBehindTheLink.busyMs < kLinkPauseMs &&
              kLinkPauseMs < static_cast<int>(kBehindTheLink.repeatIntervalMs));

struct HeldKeyCase {
    const char* name;
    Link link;
    Repeats repeats;
    Pace pace;
    int keycode;
    unsigned scan; // the scan code Win32 gives the key
    int modifier;  // keycode held around the key; 0 for none
    UINT down, up;
    WORD key;
    // Pressed with the pointer off the form, which the pointer enters with the key held:
    // Win32 gives every key-down the form gets then bit 30, the key having been down.
    bool pressedElsewhere = false;
};

void PrintTo(const HeldKeyCase& c, std::ostream* out) {
    *out << c.name;
}

const HeldKeyCase kCases[] = {
    {"Letter", Link::Direct, Repeats::AsTheHostAsks, kPilingUp, kQwertyA, 0x1E, 0, WM_KEYDOWN,
     WM_KEYUP, 'A'},
    {"ExtendedArrow", Link::Direct, Repeats::AsTheHostAsks, kPilingUp, kRightArrow, 0x4D, 0,
     WM_KEYDOWN, WM_KEYUP, VK_RIGHT},
    {"LetterWithAlt", Link::Direct, Repeats::AsTheHostAsks, kPilingUp, kQwertyA, 0x1E, kLeftAlt,
     WM_SYSKEYDOWN, WM_SYSKEYUP, 'A'},
    {"LetterOverASlowLink", Link::Slow, Repeats::AsTheHostAsks, kBehindTheLink, kQwertyA, 0x1E, 0,
     WM_KEYDOWN, WM_KEYUP, 'A'},
    {"LetterInReleasePressPairs", Link::Direct, Repeats::InReleasePressPairs, kPilingUp, kQwertyA,
     0x1E, 0, WM_KEYDOWN, WM_KEYUP, 'A'},
    {"LetterPressedElsewhereInReleasePressPairs", Link::Direct, Repeats::InReleasePressPairs,
     kPilingUp, kQwertyA, 0x1E, 0, WM_KEYDOWN, WM_KEYUP, 'A', true},
    {"LetterOverASlowLinkInReleasePressPairs", Link::Slow, Repeats::InReleasePressPairs,
     kBehindTheLink, kQwertyA, 0x1E, 0, WM_KEYDOWN, WM_KEYUP, 'A'},
    {"LetterWithAltOverASlowLinkInReleasePressPairs", Link::Slow, Repeats::InReleasePressPairs,
     kBehindTheLink, kQwertyA, 0x1E, kLeftAlt, WM_SYSKEYDOWN, WM_SYSKEYUP, 'A'},
    {"LetterPressedElsewhereOverASlowLinkInReleasePressPairs", Link::Slow,
     Repeats::InReleasePressPairs, kBehindTheLink, kQwertyA, 0x1E, 0, WM_KEYDOWN, WM_KEYUP, 'A',
     true},
};

// Key-downs the form has worked through before the key is let go.
constexpr std::size_t kDownsWhileHeld = 6;

// The form on the server's display, reached through `link`, with the pointer on it.
class KeyFormTest : public GuiTest {
protected:
    void Start(Link link, Repeats repeats) {
        ASSERT_FALSE(OwnDisplay().empty()) << "Xvfb did not start";
        const bool slow = link != Link::Direct;
        ASSERT_FALSE(slow && SlowLinkDisplay(link).empty()) << "the slow link did not come up";
        setenv("DISPLAY", (slow ? SlowLinkDisplay(link) : OwnDisplay()).c_str(), 1);
        const std::string layout = "setxkbmap -display " + OwnDisplay() + " us";
        ASSERT_EQ(std::system(layout.c_str()), 0) << layout;
        GuiTest::SetUp();
        if (repeats == Repeats::InReleasePressPairs) {
            ASSERT_TRUE(RepeatWithReleasePressPairs());
        }
        FForm = &MakeForm<SlowKeyForm>();
        FForm->Show();
        ASSERT_TRUE(HostTesting::WaitUntil([&] { return FForm->Visible(); }, 10000));
        // Mapped, the window is where it stays: the server has no window manager to move it.
        const unsigned long window = HostTesting::NativeWindowId(FForm->Handle());
        ASSERT_TRUE(HostTesting::WaitUntil(
            [&] { return xtools::Viewable(xtools::DefaultConnection(), window); }, 10000))
            << "the form's window never came on the screen";
        // Keys go where the pointer is: the server has no window manager to give focus.
        FClient = WindowGeometry(window);
        PointInto(true);
    }

    // The key messages of scan code `scan` from message `from` on, as Shape gives them.
    std::vector<std::string> ShapesOf(unsigned scan, std::size_t from) const {
        std::vector<std::string> shapes;
        for (std::size_t i = from; i < FForm->Messages.size(); ++i)
            if (IsKey(FForm->Messages[i]) && ScanCode(FForm->Messages[i]) == scan)
                shapes.push_back(Shape(FForm->Messages[i]));
        return shapes;
    }

    // The server has moved the pointer once this returns (XFlushInput waits for it), and
    // keys sent after it go through the same connection: they go where it is now.
    void PointInto(bool form) {
        if (form)
            XMovePointer(FClient.x + FClient.width / 2, FClient.y + FClient.height / 2);
        else
            XMovePointer(FClient.x > 20 ? FClient.x - 20 : FClient.x + FClient.width + 20,
                         FClient.y);
        XFlushInput();
    }

    // Keeps this thread, the form's, from the event loop until the server has repeated the
    // key a few times: the repeats wait in the queue behind what came before them. Qt can
    // tell a release-press pair from a real release itself when the press is in the queue
    // too, which an event loop waiting idle for the release does not give it. Over the slow
    // link the form's loop stays idle: each release comes alone, and the host must tell.
    static void StayBusy(const Pace& pace) {
        std::this_thread::sleep_for(
            std::chrono::milliseconds(kRepeatDelayMs + 3 * pace.repeatIntervalMs));
    }

    SlowKeyForm* FForm = nullptr;
    WindowRect FClient;
};

class HeldKey : public KeyFormTest, public ::testing::WithParamInterface<HeldKeyCase> {
protected:
    void SetUp() override { Start(GetParam().link, GetParam().repeats); }
};

TEST_P(HeldKey, RepeatsItsKeyDownWithTheRepeatBitAndOneKeyUpWhenLetGo) {
    const HeldKeyCase& c = GetParam();
    XAutoRepeat repeat(OwnDisplay(), kRepeatDelayMs, c.pace.repeatIntervalMs);
    ASSERT_TRUE(repeat.Ready()) << "cannot set the server's auto-repeat";
    const unsigned scan = c.scan;
    const unsigned markerScan = kQwertyN - 8;
    FForm->BusyScanCode = scan;
    FForm->BusyMs = c.pace.busyMs;
    const std::size_t from = FForm->Messages.size();
    const auto count = [&](UINT msg, unsigned scanCode) {
        std::size_t n = 0;
        for (std::size_t i = from; i < FForm->Messages.size(); ++i)
            n += IsKey(FForm->Messages[i]) && FForm->Messages[i].Msg == msg &&
                 ScanCode(FForm->Messages[i]) == scanCode;
        return n;
    };

    // Off the form the key goes to the root window: the pointer goes back once the server
    // has repeated it there.
    XRootKeyPresses rootPresses(OwnDisplay());
    ASSERT_TRUE(rootPresses.Open());
    if (c.pressedElsewhere) {
        PointInto(false);
    }
    if (c.modifier)
        XKeyCode(c.modifier, true);
    XKeyCode(c.keycode, true);
    XFlushInput();
    bool repeatedElsewhere = true;
    if (c.pressedElsewhere) {
        repeatedElsewhere = rootPresses.WaitFor(c.keycode, 2, 20000);
        PointInto(true);
    }
    if (c.repeats == Repeats::InReleasePressPairs && c.link == Link::Direct)
        StayBusy(c.pace);
    const bool repeated =
        HostTesting::WaitUntil([&] { return count(c.down, scan) >= kDownsWhileHeld; }, 20000);
    XKeyCode(c.keycode, false);
    if (c.modifier)
        XKeyCode(c.modifier, false);
    // A key pressed after the held one: once its key-up is in, so is all of the held key's.
    XKeyCode(kQwertyN, true);
    XKeyCode(kQwertyN, false);
    XFlushInput();
    const bool ended =
        HostTesting::WaitUntil([&] { return count(WM_KEYUP, markerScan) > 0; }, 60000);
    FForm->BusyMs = 0;
    ASSERT_TRUE(repeatedElsewhere) << "the server did not repeat the key off the form";
    ASSERT_TRUE(repeated) << "the form got no repeats of the held key";
    ASSERT_TRUE(ended) << "the key pressed after the held one never arrived";

    for (std::size_t i = from; i < FForm->Messages.size(); ++i) {
        if (IsKey(FForm->Messages[i]) && ScanCode(FForm->Messages[i]) == scan) {
            EXPECT_EQ(FForm->Messages[i].WParam, c.key) << "message " << i - from;
        }
    }
    const std::vector<std::string> shapes = ShapesOf(scan, from);
    ASSERT_GE(shapes.size(), kDownsWhileHeld + 1);
    const std::string down = c.down == WM_SYSKEYDOWN ? "sysdown" : "down";
    std::vector<std::string> expected(shapes.size(), down + "+repeat");
    if (!c.pressedElsewhere)
        expected.front() = down;
    expected.back() = c.up == WM_SYSKEYUP ? "sysup" : "up";
    EXPECT_EQ(shapes, expected);
}

INSTANTIATE_TEST_SUITE_P(EachKey, HeldKey, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the test sends after a key pressed and let go.
enum class After { Nothing, AnotherKey, AButton, TheSameKeyAgain };

struct LetGoCase {
    const char* name;
    Link link;
    After after;
};

void PrintTo(const LetGoCase& c, std::ostream* out) {
    *out << c.name;
}

// All from a server that repeats with release-press pairs. Over the slow link the release
// comes alone, and what the server sent after it comes 50 ms later; with late client
// messages, anything the application sends itself through the server comes 200 ms after
// that input.
const LetGoCase kLetGoCases[] = {
    {"Alone", Link::Direct, After::Nothing},
    {"AloneOverASlowLink", Link::Slow, After::Nothing},
    {"AloneOverASlowLinkWithLateClientMessages", Link::SlowWithLateClientMessages, After::Nothing},
    {"ThenAnotherKeyOverASlowLink", Link::SlowWithLateClientMessages, After::AnotherKey},
    {"ThenAButtonOverASlowLink", Link::SlowWithLateClientMessages, After::AButton},
    {"ThenTheSameKeyAgainOverASlowLink", Link::SlowWithLateClientMessages, After::TheSameKeyAgain},
};

class LetGo : public KeyFormTest, public ::testing::WithParamInterface<LetGoCase> {
protected:
    void SetUp() override { Start(GetParam().link, Repeats::InReleasePressPairs); }
};

// A message as the sequence below shows it: the key's letter with its shape, or the button.
std::string Named(const TMessage& m) {
    if (m.Msg == WM_LBUTTONDOWN)
        return "button down";
    if (m.Msg == WM_LBUTTONUP)
        return "button up";
    const unsigned scan = ScanCode(m);
    const char* key = scan == kQwertyA - 8 ? "A " : scan == kQwertyN - 8 ? "N " : "? ";
    return key + Shape(m);
}

TEST_P(LetGo, GivesTheKeyUpBeforeWhatCameAfterIt) {
    const LetGoCase& c = GetParam();
    // Repeats on, a long delay: the key is let go well before it would repeat.
    XAutoRepeat repeat(OwnDisplay(), 660, 80);
    ASSERT_TRUE(repeat.Ready()) << "cannot set the server's auto-repeat";
    const std::size_t from = FForm->Messages.size();
    std::vector<std::string> expected = {"A down", "A up"};
    XKeyCode(kQwertyA, true);
    XKeyCode(kQwertyA, false);
    if (c.after == After::AnotherKey) {
        XKeyCode(kQwertyN, true);
        XKeyCode(kQwertyN, false);
        expected.insert(expected.end(), {"N down", "N up"});
    } else if (c.after == After::TheSameKeyAgain) {
        // Its press at a later server time than the release: no pair of the server's.
        XFlushInput();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        XKeyCode(kQwertyA, true);
        XKeyCode(kQwertyA, false);
        expected.insert(expected.end(), {"A down", "A up"});
    } else if (c.after == After::AButton) {
        XButton(1, true);
        XButton(1, false);
        expected.insert(expected.end(), {"button down", "button up"});
    }
    const auto sent = std::chrono::steady_clock::now();
    XFlushInput();
    const std::size_t count = expected.size();
    const bool arrived =
        HostTesting::WaitUntil([&] { return FForm->Messages.size() - from >= count; }, 20000);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    // A figure, not a check: how long the last message took to come.
    RecordProperty("last_message_ms", static_cast<int>(took.count()));
    ASSERT_TRUE(arrived) << "only " << FForm->Messages.size() - from << " of " << count
                         << " messages arrived";
    // A marker sent after it all: nothing else is on its way.
    XKeyCode(kQwertyN, true);
    XKeyCode(kQwertyN, false);
    XFlushInput();
    const std::size_t markerFrom = FForm->Messages.size();
    ASSERT_TRUE(HostTesting::WaitUntil(
        [&] {
            for (std::size_t i = markerFrom; i < FForm->Messages.size(); ++i)
                if (IsKey(FForm->Messages[i]) && FForm->Messages[i].Msg == WM_KEYUP &&
                    ScanCode(FForm->Messages[i]) == kQwertyN - 8)
                    return true;
            return false;
        },
        20000))
        << "the marker key never arrived";
    std::vector<std::string> names;
    for (std::size_t i = from; i < markerFrom; ++i)
        names.push_back(Named(FForm->Messages[i]));
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(KeyPressedOnce, LetGo, ::testing::ValuesIn(kLetGoCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
