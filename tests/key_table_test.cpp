// Real keys through the X server's keyboard, pressed by their place (evdev keycodes of a
// pc105 keyboard), into a plain form: the message each key-down and key-up arrives as,
// its virtual-key code and every field of its lParam, as a Win32 keyboard gives them, and
// the code and shift state OnKeyDown gets.
#include "tests/support/OwnServer.h"
#include "tests/support/QtEvents.h"
#include "tests/support/ShiftText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XKeyboard.h"
#include "tests/support/XServer.h"
#include "tests/support/XWindowTools.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Keys by their place: the evdev keycodes of a pc105 keyboard.
constexpr int kLeftShift = 50, kRightShift = 62, kLeftCtrl = 37, kRightCtrl = 105;
constexpr int kLeftAlt = 64, kRightAlt = 108; // AltGr where the layout has it
constexpr int kTab = 23, kQwertyQ = 24, kQwertyA = 38, kQwertyZ = 52, kQwertyN = 57;

class KeyLoggedForm : public TForm {
public:
    explicit KeyLoggedForm(TComponent* owner) : TForm(owner) {
        OnKeyDown = [this](TObject*, WORD& key, TShiftState shift) {
            Keys.push_back({key, shift});
        };
    }

    struct KeyCall {
        WORD key;
        TShiftState shift;
    };
    std::vector<KeyCall> Keys;
    std::vector<TMessage> Messages;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg >= WM_KEYDOWN && message.Msg <= WM_SYSKEYUP)
            Messages.push_back(message);
        TForm::WndProc(message);
    }
};

// A key message with its lParam taken apart.
struct KeyMessage {
    UINT msg = 0;
    WPARAM key = 0;
    unsigned repeatCount = 1, scanCode = 0;
    bool extended = false, context = false, previous = false, transition = false;
    friend bool operator==(const KeyMessage&, const KeyMessage&) = default;
};

KeyMessage Decode(const TMessage& m) {
    const auto lParam = static_cast<unsigned long>(m.LParam);
    return {m.Msg,
            m.WParam,
            static_cast<unsigned>(lParam & 0xFFFF),
            static_cast<unsigned>((lParam >> 16) & 0xFF),
            ((lParam >> 24) & 1) != 0,
            ((lParam >> 29) & 1) != 0,
            ((lParam >> 30) & 1) != 0,
            ((lParam >> 31) & 1) != 0};
}

const char* MessageName(UINT msg) {
    switch (msg) {
    case WM_KEYDOWN:
        return "WM_KEYDOWN";
    case WM_KEYUP:
        return "WM_KEYUP";
    case WM_SYSKEYDOWN:
        return "WM_SYSKEYDOWN";
    case WM_SYSKEYUP:
        return "WM_SYSKEYUP";
    default:
        return "other";
    }
}

void PrintTo(const KeyMessage& m, std::ostream* out) {
    *out << MessageName(m.msg) << " key 0x" << std::hex << m.key << " scan 0x" << m.scanCode
         << std::dec << " count " << m.repeatCount << (m.extended ? " extended" : "")
         << (m.context ? " context" : "") << (m.previous ? " previous" : "")
         << (m.transition ? " transition" : "");
}

// What Win32 gives for a key pressed alone: its down and its up.
KeyMessage Down(WORD key, unsigned scan, bool extended = false, UINT msg = WM_KEYDOWN,
                bool context = false) {
    return {msg, key, 1, scan, extended, context, false, false};
}
KeyMessage Up(WORD key, unsigned scan, bool extended = false, UINT msg = WM_KEYUP,
              bool context = false) {
    return {msg, key, 1, scan, extended, context, true, true};
}

class Keys : public GuiTest {
public:
    void SetUp() override {
        ASSERT_FALSE(OwnDisplay().empty()) << "Xvfb did not start";
        setenv("DISPLAY", OwnDisplay().c_str(), 1);
        SetLayout("us");
        ASSERT_TRUE(FKeyboard.Open());
        FKeyboard.SetNumLock(false);
        FKeyboard.SetGroup(0);
        GuiTest::SetUp();
        FForm = &MakeForm<KeyLoggedForm>();
        // A plain form draws nothing: it is on screen once the server has mapped it.
        FForm->Show();
        ASSERT_TRUE(HostTesting::WaitUntil([&] { return FForm->Visible(); }, 10000));
        const unsigned long window = HostTesting::NativeWindowId(FForm->Handle());
        xtools::Connection* x = xtools::DefaultConnection();
        ASSERT_TRUE(HostTesting::WaitUntil([&] { return xtools::Viewable(x, window); }, 10000));
        // Keys go where the pointer is: the server has no window manager to give focus.
        const WindowRect client = WindowGeometry(window);
        XMovePointer(client.x + client.width / 2, client.y + client.height / 2);
        XFlushInput();
        ASSERT_TRUE(Marker(0)) << "keys do not reach the form";
    }

    // Presses and releases a letter key, behind all the keys sent so far, and waits for its
    // key-up and then for what the host posted meanwhile: once both have come, so has all
    // that the keys before it gave. The key is Q, or A when `busyScan`
    // is Q's: the plain form does nothing with either, and neither is the letter the
    // other gives in the layouts below. Whether both came.
    bool Marker(unsigned busyScan) {
        const int keycode = busyScan == kQwertyQ - 8 ? kQwertyA : kQwertyQ;
        const auto scan = static_cast<unsigned>(keycode - 8);
        const std::size_t from = FForm->Messages.size();
        XKeyCode(keycode, true);
        XKeyCode(keycode, false);
        XFlushInput();
        const bool came = HostTesting::WaitUntil([&] {
            for (std::size_t i = from; i < FForm->Messages.size(); ++i) {
                const KeyMessage m = Decode(FForm->Messages[i]);
                if ((m.msg == WM_KEYUP || m.msg == WM_SYSKEYUP) && m.scanCode == scan &&
                    !m.extended)
                    return true;
            }
            return false;
        });
        EXPECT_TRUE(came) << "the marker key never came";
        return came && DeliverPostedEvents(FForm->Handle());
    }

    void SetLayout(const std::string& arguments) {
        const std::string command = "setxkbmap -display " + OwnDisplay() + " " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Holds `held` in order, presses and releases `keycode`, lets go of `held` in reverse;
    // returns the messages of the key `expected` names by its scan code (a modifier held
    // under load may repeat, and its messages fall between), and the shift state of the
    // last OnKeyDown for `expected`'s virtual key.
    struct Pressed {
        std::vector<KeyMessage> messages;
        std::string shift = "no OnKeyDown";
    };
    Pressed Press(const std::vector<int>& held, int keycode, const KeyMessage& expected) {
        const std::size_t from = FForm->Messages.size();
        const std::size_t keysFrom = FForm->Keys.size();
        for (int key : held)
            XKeyCode(key, true);
        XKeyCode(keycode, true);
        XKeyCode(keycode, false);
        for (auto key = held.rbegin(); key != held.rend(); ++key)
            XKeyCode(*key, false);
        XFlushInput();
        // Every message of the key has come once the marker has (whose own messages have
        // another scan code).
        EXPECT_TRUE(Marker(expected.scanCode));
        Pressed pressed;
        for (std::size_t i = from; i < FForm->Messages.size(); ++i) {
            const KeyMessage m = Decode(FForm->Messages[i]);
            if (m.scanCode == expected.scanCode && m.extended == expected.extended)
                pressed.messages.push_back(m);
        }
        for (std::size_t i = FForm->Keys.size(); i-- > keysFrom;)
            if (FForm->Keys[i].key == expected.key) {
                pressed.shift = ShiftText(FForm->Keys[i].shift);
                break;
            }
        return pressed;
    }

    struct KeyRow {
        const char* name;
        int keycode;
        KeyMessage down, up;
    };
    void CheckRows(const std::vector<KeyRow>& rows) {
        for (const KeyRow& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(Press({}, row.keycode, row.down).messages,
                      (std::vector<KeyMessage>{row.down, row.up}));
        }
    }

    XKeyboard FKeyboard{OwnDisplay()};
    KeyLoggedForm* FForm = nullptr;
};

using KeyRow = Keys::KeyRow;

// A key pressed alone, as Win32 gives it: below F12 its scan code is its evdev code.
KeyRow Plain(const char* name, int keycode, WORD key) {
    const auto scan = static_cast<unsigned>(keycode - 8);
    return {name, keycode, Down(key, scan), Up(key, scan)};
}
KeyRow Plain(const char* name, int keycode, WORD key, unsigned scan, bool extended) {
    return {name, keycode, Down(key, scan, extended), Up(key, scan, extended)};
}

std::vector<KeyRow> LetterAndDigitRows() {
    std::vector<KeyRow> rows;
    static const char* names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (int i = 0; i < 10; ++i)
        rows.push_back(Plain(names[i], 10 + i, static_cast<WORD>(i == 9 ? '0' : '1' + i)));
    static const std::string qwerty[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const int rowStart[] = {24, 38, 52};
    static std::vector<std::string> letterNames;
    letterNames.clear();
    for (const std::string& letters : qwerty)
        for (char letter : letters)
            letterNames.push_back(std::string(1, letter));
    std::size_t name = 0;
    for (int r = 0; r < 3; ++r)
        for (std::size_t i = 0; i < qwerty[r].size(); ++i)
            rows.push_back(Plain(letterNames[name++].c_str(), rowStart[r] + static_cast<int>(i),
                                 static_cast<WORD>(qwerty[r][i])));
    return rows;
}

TEST_F(Keys, LettersAndDigitsOnUs) {
    CheckRows(LetterAndDigitRows());
}

TEST_F(Keys, PunctuationAndThe102ndKeyOnUsAndDe) {
    struct Punctuation {
        const char* name;
        int keycode;
        WORD us, de;
    };
    const std::vector<Punctuation> keys = {
        {"- (de ß)", 20, VK_OEM_MINUS, VK_OEM_4}, {"= (de ´)", 21, VK_OEM_PLUS, VK_OEM_6},
        {"[ (de ü)", 34, VK_OEM_4, VK_OEM_1},     {"] (de +)", 35, VK_OEM_6, VK_OEM_PLUS},
        {"; (de ö)", 47, VK_OEM_1, VK_OEM_3},     {"' (de ä)", 48, VK_OEM_7, VK_OEM_7},
        {"` (de ^)", 49, VK_OEM_3, VK_OEM_5},     {"\\ (de #)", 51, VK_OEM_5, VK_OEM_2},
        {",", 59, VK_OEM_COMMA, VK_OEM_COMMA},    {".", 60, VK_OEM_PERIOD, VK_OEM_PERIOD},
        {"/ (de -)", 61, VK_OEM_2, VK_OEM_MINUS}, {"the 102nd key", 94, VK_OEM_102, VK_OEM_102},
        {"QWERTY's Y (de Z)", 29, 'Y', 'Z'},      {"QWERTY's Z (de Y)", 52, 'Z', 'Y'},
    };
    for (const char* layout : {"us", "de"}) {
        SCOPED_TRACE(layout);
        SetLayout(layout);
        std::vector<KeyRow> rows;
        for (const Punctuation& key : keys)
            rows.push_back(
                Plain(key.name, key.keycode, std::string(layout) == "us" ? key.us : key.de));
        CheckRows(rows);
    }
}

TEST_F(Keys, KeypadWithNumLockOnAndOff) {
    struct Keypad {
        const char* name;
        int keycode;
        WORD numLockOn, numLockOff;
    };
    const std::vector<Keypad> keys = {
        {"7 Home", 79, VK_NUMPAD0 + 7, VK_HOME},  {"8 Up", 80, VK_NUMPAD0 + 8, VK_UP},
        {"9 PgUp", 81, VK_NUMPAD0 + 9, VK_PRIOR}, {"4 Left", 83, VK_NUMPAD0 + 4, VK_LEFT},
        {"5", 84, VK_NUMPAD0 + 5, VK_CLEAR},      {"6 Right", 85, VK_NUMPAD0 + 6, VK_RIGHT},
        {"1 End", 87, VK_NUMPAD0 + 1, VK_END},    {"2 Down", 88, VK_NUMPAD0 + 2, VK_DOWN},
        {"3 PgDn", 89, VK_NUMPAD0 + 3, VK_NEXT},  {"0 Ins", 90, VK_NUMPAD0, VK_INSERT},
        {". Del", 91, VK_DECIMAL, VK_DELETE},     {"*", 63, VK_MULTIPLY, VK_MULTIPLY},
        {"-", 82, VK_SUBTRACT, VK_SUBTRACT},      {"+", 86, VK_ADD, VK_ADD},
    };
    for (const bool numLock : {true, false}) {
        SCOPED_TRACE(numLock ? "Num Lock on" : "Num Lock off");
        FKeyboard.SetNumLock(numLock);
        std::vector<KeyRow> rows;
        for (const Keypad& key : keys)
            rows.push_back(Plain(key.name, key.keycode, numLock ? key.numLockOn : key.numLockOff));
        rows.push_back(Plain("/", 106, VK_DIVIDE, 0x35, true));
        rows.push_back(Plain("Enter", 104, VK_RETURN, 0x1C, true));
        CheckRows(rows);
    }
}

TEST_F(Keys, NavigationFunctionAndLockKeys) {
    std::vector<KeyRow> rows = {
        Plain("Esc", 9, VK_ESCAPE),
        Plain("Backspace", 22, VK_BACK),
        Plain("Tab", kTab, VK_TAB),
        Plain("Enter", 36, VK_RETURN),
        Plain("Space", 65, VK_SPACE),
        Plain("Caps Lock", 66, VK_CAPITAL),
        Plain("Scroll Lock", 78, VK_SCROLL),
        Plain("Home", 110, VK_HOME, 0x47, true),
        Plain("Up", 111, VK_UP, 0x48, true),
        Plain("Page Up", 112, VK_PRIOR, 0x49, true),
        Plain("Left", 113, VK_LEFT, 0x4B, true),
        Plain("Right", 114, VK_RIGHT, 0x4D, true),
        Plain("End", 115, VK_END, 0x4F, true),
        Plain("Down", 116, VK_DOWN, 0x50, true),
        Plain("Page Down", 117, VK_NEXT, 0x51, true),
        Plain("Insert", 118, VK_INSERT, 0x52, true),
        Plain("Delete", 119, VK_DELETE, 0x53, true),
        Plain("Print Screen", 107, VK_SNAPSHOT, 0x37, true),
        Plain("Pause", 127, VK_PAUSE, 0x45, false),
        Plain("Num Lock", 77, VK_NUMLOCK, 0x45, true),
        Plain("Menu", 135, VK_APPS, 0x5D, true),
    };
    for (int n = 1; n <= 10; ++n)
        rows.push_back(Plain("F1 to F10", 66 + n, static_cast<WORD>(VK_F1 + n - 1)));
    rows.push_back(Plain("F11", 95, VK_F1 + 10, 0x57, false));
    rows.push_back(Plain("F12", 96, VK_F1 + 11, 0x58, false));
    CheckRows(rows);
}

TEST_F(Keys, TabAndShiftTab) {
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift+Tab" : "Tab");
        const Pressed pressed = Press(shift ? std::vector<int>{kLeftShift} : std::vector<int>{},
                                      kTab, Down(VK_TAB, 0x0F));
        EXPECT_EQ(pressed.messages,
                  (std::vector<KeyMessage>{Down(VK_TAB, 0x0F), Up(VK_TAB, 0x0F)}));
        EXPECT_EQ(pressed.shift, shift ? "Shift " : "none");
    }
}

// Each modifier key's own down and up, left and right: Win32 names the side by the scan
// code and the extended flag, not by the virtual key. The Alt key's down and up are system
// key messages; its down has the context bit (Alt is held), its up not.
TEST_F(Keys, ModifierKeysLeftAndRight) {
    CheckRows({
        Plain("left Shift", kLeftShift, VK_SHIFT),
        Plain("right Shift", kRightShift, VK_SHIFT),
        Plain("left Ctrl", kLeftCtrl, VK_CONTROL),
        Plain("right Ctrl", kRightCtrl, VK_CONTROL, 0x1D, true),
        {"left Alt", kLeftAlt, Down(VK_MENU, 0x38, false, WM_SYSKEYDOWN, true),
         Up(VK_MENU, 0x38, false, WM_SYSKEYUP)},
        {"right Alt (us)", kRightAlt, Down(VK_MENU, 0x38, true, WM_SYSKEYDOWN, true),
         Up(VK_MENU, 0x38, true, WM_SYSKEYUP)},
        Plain("left Windows key", 133, VK_LWIN, 0x5B, true),
        Plain("right Windows key", 134, VK_RWIN, 0x5C, true),
    });
}

// The message kind and lParam with Alt, Ctrl+Alt and AltGr, as Win32 gives them: the system
// key messages are for Alt without Ctrl; a key with Ctrl and Alt held, and so with AltGr,
// is WM_KEYDOWN and WM_KEYUP with the context bit. OnKeyDown gets Alt either way.
TEST_F(Keys, AltCtrlAltAndAltGrMessages) {
    struct Row {
        const char* layout;
        const char* name;
        std::vector<int> held;
        int keycode;
        KeyMessage down, up;
        const char* shift;
    };
    const WORD n = 'N';
    const unsigned nScan = kQwertyN - 8;
    const std::vector<Row> rows = {
        {"us", "N", {}, kQwertyN, Down(n, nScan), Up(n, nScan), "none"},
        {"us", "Ctrl+N", {kLeftCtrl}, kQwertyN, Down(n, nScan), Up(n, nScan), "Ctrl "},
        {"us",
         "Alt+N",
         {kLeftAlt},
         kQwertyN,
         Down(n, nScan, false, WM_SYSKEYDOWN, true),
         Up(n, nScan, false, WM_SYSKEYUP, true),
         "Alt "},
        {"us",
         "Shift+Alt+N",
         {kLeftShift, kLeftAlt},
         kQwertyN,
         Down(n, nScan, false, WM_SYSKEYDOWN, true),
         Up(n, nScan, false, WM_SYSKEYUP, true),
         "Shift Alt "},
        {"us",
         "right Alt+N",
         {kRightAlt},
         kQwertyN,
         Down(n, nScan, false, WM_SYSKEYDOWN, true),
         Up(n, nScan, false, WM_SYSKEYUP, true),
         "Alt "},
        {"us",
         "Ctrl+Alt+N",
         {kLeftCtrl, kLeftAlt},
         kQwertyN,
         Down(n, nScan, false, WM_KEYDOWN, true),
         Up(n, nScan, false, WM_KEYUP, true),
         "Ctrl Alt "},
        {"us",
         "Alt+Ctrl+N",
         {kLeftAlt, kRightCtrl},
         kQwertyN,
         Down(n, nScan, false, WM_KEYDOWN, true),
         Up(n, nScan, false, WM_KEYUP, true),
         "Ctrl Alt "},
        {"us",
         "the Alt key with Ctrl held",
         {kLeftCtrl},
         kLeftAlt,
         Down(VK_MENU, 0x38, false, WM_KEYDOWN, true),
         Up(VK_MENU, 0x38, false, WM_KEYUP),
         "Ctrl Alt "},
        {"us",
         "Alt+F4",
         {kLeftAlt},
         70,
         Down(VK_F1 + 3, 0x3E, false, WM_SYSKEYDOWN, true),
         Up(VK_F1 + 3, 0x3E, false, WM_SYSKEYUP, true),
         "Alt "},
        {"de",
         "AltGr",
         {},
         kRightAlt,
         Down(VK_MENU, 0x38, true, WM_KEYDOWN, true),
         Up(VK_MENU, 0x38, true, WM_KEYUP, true),
         "Ctrl Alt "},
        {"de",
         "AltGr+Q (@)",
         {kRightAlt},
         kQwertyQ,
         Down('Q', 0x10, false, WM_KEYDOWN, true),
         Up('Q', 0x10, false, WM_KEYUP, true),
         "Ctrl Alt "},
        {"de",
         "AltGr+the left arrow",
         {kRightAlt},
         113,
         Down(VK_LEFT, 0x4B, true, WM_KEYDOWN, true),
         Up(VK_LEFT, 0x4B, true, WM_KEYUP, true),
         "Ctrl Alt "},
        {"de",
         "Alt+N",
         {kLeftAlt},
         kQwertyN,
         Down(n, nScan, false, WM_SYSKEYDOWN, true),
         Up(n, nScan, false, WM_SYSKEYUP, true),
         "Alt "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.layout) + ": " + row.name);
        SetLayout(row.layout);
        const Pressed pressed = Press(row.held, row.keycode, row.down);
        EXPECT_EQ(pressed.messages, (std::vector<KeyMessage>{row.down, row.up}));
        EXPECT_EQ(pressed.shift, row.shift);
    }
}

// AltGr found by the key that carries it (ISO_Level3_Shift), also in a hand-edited map
// whose AltGr modifier no Mode_switch key shares.
TEST_F(Keys, AltGrIsCtrlAltAlsoWithoutAModeSwitchKeyInItsModifier) {
    SetLayout("de");
    const std::string map = ::testing::TempDir() + "scenik-keymap.xkb";
    const std::string edit = "xkbcomp -xkb " + OwnDisplay() + " " + map + " 2>/dev/null && " +
                             "sed -i '/modifier_map Mod5 { <MDSW> };/d' " + map + " && " +
                             "xkbcomp " + map + " " + OwnDisplay() + " 2>/dev/null";
    ASSERT_EQ(std::system(edit.c_str()), 0) << edit;
    std::remove(map.c_str());
    const KeyMessage down = Down('Q', 0x10, false, WM_KEYDOWN, true);
    const Pressed pressed = Press({kRightAlt}, kQwertyQ, down);
    EXPECT_EQ(pressed.messages,
              (std::vector<KeyMessage>{down, Up('Q', 0x10, false, WM_KEYUP, true)}));
    EXPECT_EQ(pressed.shift, "Ctrl Alt ");
}

// Two layouts in one map: the key is named by the group that is active when it is pressed.
TEST_F(Keys, TwoGroupLayoutWithEachGroupActive) {
    struct Row {
        unsigned group;
        int keycode;
        WORD key;
    };
    struct Layout {
        const char* layouts;
        std::vector<Row> rows;
    };
    // A Cyrillic group names each key by the letter its Latin group puts there, as
    // Windows does; the last letter of the alphabet as much as the first.
    const Layout layouts[] = {
        {"fr,us",
         {{0, kQwertyQ, 'A'},
          {0, kQwertyA, 'Q'},
          {1, kQwertyQ, 'Q'},
          {1, kQwertyA, 'A'},
          {0, kQwertyQ, 'A'}}},
        {"ru,us",
         {{0, kQwertyQ, 'Q'},
          {0, kQwertyZ, 'Z'},
          {0, kQwertyA, 'A'},
          {1, kQwertyZ, 'Z'},
          {0, kQwertyZ, 'Z'}}},
    };
    for (const Layout& layout : layouts) {
        SetLayout(std::string("-layout ") + layout.layouts);
        for (const Row& row : layout.rows) {
            SCOPED_TRACE(std::string(layout.layouts) + ", group " + std::to_string(row.group) +
                         ", keycode " + std::to_string(row.keycode));
            FKeyboard.SetGroup(row.group);
            const auto scan = static_cast<unsigned>(row.keycode - 8);
            const Pressed pressed = Press({}, row.keycode, Down(row.key, scan));
            EXPECT_EQ(pressed.messages,
                      (std::vector<KeyMessage>{Down(row.key, scan), Up(row.key, scan)}));
            EXPECT_EQ(pressed.shift, "none");
        }
    }
}

} // namespace
