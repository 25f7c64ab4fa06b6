#include "Input.h"

#include "host/internal/Testing.h"

#include <iterator>

namespace input {

namespace {

// Keys whose scan code the keyboard sends with the extended prefix.
bool Extended(WORD key) {
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        return true;
    default:
        return false;
    }
}

void SendKey(WORD key, bool up) {
    INPUT event{};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = key;
    event.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    event.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (Extended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &event, sizeof event);
}

// A move of the pointer to the screen position `at`.
INPUT MoveEvent(POINT at) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT event{};
    event.type = INPUT_MOUSE;
    // Absolute positions are in 0..65535 over the screen.
    event.mi.dx = (at.x * 65535 + width / 2) / (width - 1);
    event.mi.dy = (at.y * 65535 + height / 2) / (height - 1);
    event.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return event;
}

} // namespace

void MoveTo(HWND window, int x, int y) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    INPUT event = MoveEvent(at);
    // SendInput's move is a warp of the X pointer, and Wine hands the X server's motion
    // event for the warp to the system late: idle, only once the next warp is made, when
    // it pulls the pointer back to where the previous move put it. The move counts once
    // the system's cursor is there and stays there.
    const auto there = [&] {
        POINT cursor{};
        return GetCursorPos(&cursor) && cursor.x == at.x && cursor.y == at.y;
    };
    for (int attempt = 0; attempt < 20; ++attempt) {
        SendInput(1, &event, sizeof event);
        if (HostTesting::WaitUntil(there, 500)) {
            HostTesting::ProcessEvents(20);
            if (there())
                return;
        }
    }
}

void Mouse(DWORD buttonFlag) {
    INPUT event{};
    event.type = INPUT_MOUSE;
    event.mi.dwFlags = buttonFlag;
    SendInput(1, &event, sizeof event);
}

void MoveAndRelease(HWND window, int x, int y, DWORD buttonUpFlag) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    // One event that moves and lets go: the release cannot take the position of a late
    // pointer event from the X server that comes in between.
    INPUT event = MoveEvent(at);
    event.mi.dwFlags |= buttonUpFlag;
    SendInput(1, &event, sizeof event);
}

void Wheel(int delta) {
    INPUT event{};
    event.type = INPUT_MOUSE;
    event.mi.dwFlags = MOUSEEVENTF_WHEEL;
    event.mi.mouseData = static_cast<DWORD>(delta);
    SendInput(1, &event, sizeof event);
}

void KeyDown(WORD key) {
    SendKey(key, false);
}

void KeyUp(WORD key) {
    SendKey(key, true);
}

void Tap(WORD key, const std::vector<WORD>& modifiers) {
    for (WORD modifier : modifiers)
        KeyDown(modifier);
    KeyDown(key);
    KeyUp(key);
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        KeyUp(*it);
}

} // namespace input
