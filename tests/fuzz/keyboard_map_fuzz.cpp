// The key translation over arbitrary keyboard maps and key events, on a desktop of the
// target's own. The bytes first give up to three keys of the map their keysyms (four per
// key: two levels of two groups, any 29-bit value or one of kKeysyms), written to the X
// server; then queries: an X keycode and state for KeyboardMap::VirtualKey, and a Qt key
// event (key, modifiers, native scan code, keysym and state) for TranslateKey. Every answer
// must be a virtual-key code (below 0x100), a scan code of set 1 (below 0x80), and the same
// when asked again. The map is put back after each input.
// Xlib's Screen and the host's would clash.
#define SCENIK_NO_GLOBAL_HOST_NAMES
#include "tests/fuzz/ByteReader.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzDisplay.h"

#include "host/internal/Testing.h"
#include "host/qt/KeyboardMap.h"
#include "host/qt/Keys.h"

#include <QKeyEvent>

#include <X11/Xlib.h>
#include <X11/keysym.h>
// Xlib's event names would hide QEvent's.
#undef KeyPress
#undef KeyRelease

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Keysyms the translation looks for, and some it must pass over.
constexpr KeySym kKeysyms[] = {NoSymbol,
                               XK_a,
                               XK_z,
                               XK_A,
                               XK_Z,
                               XK_0,
                               XK_9,
                               XK_equal,
                               XK_plus,
                               XK_minus,
                               XK_comma,
                               XK_period,
                               XK_semicolon,
                               XK_slash,
                               XK_grave,
                               XK_bracketleft,
                               XK_backslash,
                               XK_bracketright,
                               XK_apostrophe,
                               XK_less,
                               XK_ssharp,
                               XK_dead_acute,
                               XK_udiaeresis,
                               XK_odiaeresis,
                               XK_adiaeresis,
                               XK_numbersign,
                               XK_dead_circumflex,
                               XK_ISO_Level3_Shift,
                               XK_Mode_switch,
                               XK_Shift_L,
                               XK_Control_L,
                               XK_Alt_R,
                               XK_F1,
                               XK_Return,
                               XK_KP_0,
                               0x6c1 /* Cyrillic_a */,
                               0x7e1 /* Greek_alpha */,
                               0x1000105 /* U+0105 */,
                               0xffffff /* VoidSymbol */};
constexpr int kSymbolsPerKey = 4;

struct Server {
    Display* display = nullptr;
    int minKeycode = 0, maxKeycode = 0, width = 0;
    std::vector<KeySym> original; // the whole map, as the input found it
};
Server gServer;

KeySym NextKeysym(ByteReader& bytes) {
    const std::uint8_t mode = bytes.Byte();
    if (mode % 2 == 0)
        return kKeysyms[(mode / 2) % std::size(kKeysyms)];
    return bytes.Dword() & 0x1FFFFFFF;
}

void WriteKey(int keycode, const KeySym* symbols, int width) {
    XChangeKeyboardMapping(gServer.display, keycode, width, const_cast<KeySym*>(symbols), 1);
}

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!StartFuzzDesktop())
        std::exit(1);
    gServer.display = XOpenDisplay(nullptr);
    if (!gServer.display) {
        std::fprintf(stderr, "no connection of the target's own\n");
        std::exit(1);
    }
    FinalizeAtExit();
    XDisplayKeycodes(gServer.display, &gServer.minKeycode, &gServer.maxKeycode);
    const int count = gServer.maxKeycode - gServer.minKeycode + 1;
    KeySym* map = XGetKeyboardMapping(gServer.display, static_cast<KeyCode>(gServer.minKeycode),
                                      count, &gServer.width);
    gServer.original.assign(map, map + count * gServer.width);
    XFree(map);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader bytes(data, size);
    std::vector<int> changed;
    const int keys = bytes.Byte() % 4;
    for (int i = 0; i < keys; ++i) {
        const int keycode = bytes.Byte();
        KeySym symbols[kSymbolsPerKey];
        for (KeySym& symbol : symbols)
            symbol = NextKeysym(bytes);
        // A keycode outside the server's range has no keysyms to change.
        if (keycode < gServer.minKeycode || keycode > gServer.maxKeycode)
            continue;
        WriteKey(keycode, symbols, kSymbolsPerKey);
        changed.push_back(keycode);
    }
    XSync(gServer.display, False);

    while (!bytes.Empty()) {
        const unsigned int keycode = bytes.Byte() % 2 ? bytes.Byte() : bytes.Dword();
        const unsigned int state = bytes.Byte() % 2 ? bytes.Word() : bytes.Dword();
        const auto map = scenik::host::KeyboardMap::Current();
        const unsigned short key = map.VirtualKey(keycode, state);
        const std::string what = "keycode " + Hex(keycode) + " state " + Hex(state);
        FUZZ_CHECK(key < 0x100, what + " gave " + Hex(key));
        FUZZ_CHECK(scenik::host::KeyboardMap::Current().VirtualKey(keycode, state) == key,
                   what + " gave another code the second time");
        FUZZ_CHECK(map.AltGr(state) == scenik::host::KeyboardMap::Current().AltGr(state),
                   what + ": AltGr the second time");

        const int qtKey = static_cast<int>(bytes.Dword());
        const auto modifiers = Qt::KeyboardModifiers::fromInt(static_cast<int>(bytes.Dword()));
        const quint32 keysym = bytes.Byte() % 2 ? static_cast<quint32>(NextKeysym(bytes)) : 0;
        const QKeyEvent event(bytes.Byte() % 2 ? QEvent::KeyRelease : QEvent::KeyPress, qtKey,
                              modifiers, keycode, keysym, state);
        const scenik::host::KeyTranslation first = scenik::host::TranslateKey(event);
        const std::string event_what = what + " Qt key " + Hex(static_cast<unsigned>(qtKey)) +
                                       " modifiers " + Hex(modifiers.toInt()) + " keysym " +
                                       Hex(keysym);
        FUZZ_CHECK(first.virtualKey < 0x100, event_what + " gave " + Hex(first.virtualKey));
        FUZZ_CHECK(first.scanCode < 0x80, event_what + " gave scan code " + Hex(first.scanCode));
        const scenik::host::KeyTranslation again = scenik::host::TranslateKey(event);
        FUZZ_CHECK(again.virtualKey == first.virtualKey && again.scanCode == first.scanCode &&
                       again.extended == first.extended && again.altGr == first.altGr,
                   event_what + " gave another translation the second time");
    }

    for (const int keycode : changed)
        WriteKey(keycode,
                 gServer.original.data() +
                     static_cast<std::size_t>(keycode - gServer.minKeycode) * gServer.width,
                 gServer.width);
    XSync(gServer.display, False);
    // The application takes in the map's changes, so that they do not pile up.
    scenik::host::HostTesting::ProcessEvents();
    return 0;
}
