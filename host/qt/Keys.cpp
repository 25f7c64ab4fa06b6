// Qt key events translated as Win32 names keys (Keys.h).
#include "Keys.h"

#include "KeyboardMap.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace scenik::host {

namespace {

// Keys whose code is not their ASCII upper-case letter or digit. Letters, digits and
// punctuation are found by the layout first (KeyboardMap); these catch the rest.
constexpr std::array<std::pair<int, WORD>, 40> kKeys = {{
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Apostrophe, VK_OEM_7},
}};

// Keypad keys keep the codes of their own Win32 keys.
WORD KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<WORD>(VK_NUMPAD0 + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return VK_DECIMAL;
    default:
        return 0;
    }
}

WORD VirtualKeyOf(const QKeyEvent& event, const KeyboardMap& layout) {
    const int key = event.key();
    if (event.modifiers().testFlag(Qt::KeypadModifier))
        if (const WORD keypad = KeypadKey(key))
            return keypad;
    if (const WORD named = layout.VirtualKey(event.nativeScanCode(), event.nativeModifiers()))
        return named;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<WORD>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    for (const auto& [qtKey, virtualKey] : kKeys)
        if (qtKey == key)
            return virtualKey;
    return VK_NONE;
}

struct ScanCode {
    BYTE code;
    bool extended;
};

// Linux input codes (an X keycode less 8) are the scan codes of set 1 up to F12; the keys
// after them, which set 1 reaches with an E0 prefix, are extended keys in Win32's lParam.
ScanCode ScanCodeOf(quint32 xKeycode) {
    constexpr quint32 kFirstInputKeycode = 8;
    constexpr quint32 kLastSetOneCode = 88; // F12
    constexpr quint32 kNumLock = 69;
    if (xKeycode < kFirstInputKeycode)
        return {0, false};
    const quint32 input = xKeycode - kFirstInputKeycode;
    if (input <= kLastSetOneCode)
        return {static_cast<BYTE>(input), input == kNumLock};
    constexpr std::array<std::pair<quint32, ScanCode>, 18> kExtended = {{
        {96, {0x1C, true}},  // keypad Enter
        {97, {0x1D, true}},  // right Ctrl
        {98, {0x35, true}},  // keypad /
        {99, {0x37, true}},  // Print Screen
        {100, {0x38, true}}, // right Alt, AltGr
        {102, {0x47, true}}, // Home
        {103, {0x48, true}}, // Up
        {104, {0x49, true}}, // Page Up
        {105, {0x4B, true}}, // Left
        {106, {0x4D, true}}, // Right
        {107, {0x4F, true}}, // End
        {108, {0x50, true}}, // Down
        {109, {0x51, true}}, // Page Down
        {110, {0x52, true}}, // Insert
        {111, {0x53, true}}, // Delete
        {125, {0x5B, true}}, // left Windows key
        {126, {0x5C, true}}, // right Windows key
        {127, {0x5D, true}}, // the menu key
    }};
    for (const auto& [code, scan] : kExtended)
        if (code == input)
            return scan;
    constexpr quint32 kPause = 119;
    if (input == kPause)
        return {0x45, false};
    return {0, false};
}

} // namespace

KeyTranslation TranslateKey(const QKeyEvent& event) {
    const KeyboardMap layout = KeyboardMap::Current();
    const ScanCode scan = ScanCodeOf(event.nativeScanCode());
    const bool altGr = layout.AltGr(event.nativeModifiers()) || event.key() == Qt::Key_AltGr;
    // Qt reports both Windows keys as one Meta key: the scan code tells the right one.
    constexpr BYTE kRightWindowsScanCode = 0x5C;
    WORD key = VirtualKeyOf(event, layout);
    if (key == VK_LWIN && scan.code == kRightWindowsScanCode)
        key = VK_RWIN;
    return {key, altGr, scan.code, scan.extended};
}

LPARAM KeyLParam(const KeyTranslation& key, bool down, bool repeat, bool altHeld) {
    LPARAM lParam = 1;
    lParam |= LPARAM(key.scanCode) << 16;
    if (key.extended)
        lParam |= LPARAM(1) << 24;
    if (altHeld)
        lParam |= LPARAM(1) << 29;
    if (!down || repeat)
        lParam |= LPARAM(1) << 30;
    if (!down)
        lParam |= LPARAM(1) << 31;
    return lParam;
}

} // namespace scenik::host
