// Window messages as tests send them through a form's WndProc: built like the host
// builds them for real input, sent in order with Perform.
#pragma once

#include "tests/support/ViewProbe.h"

#include <vector>

struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

inline Message LDown(int x, int y) {
    return {WM_LBUTTONDOWN, MK_LBUTTON, PointParam(x, y)};
}
inline Message LUp(int x, int y) {
    return {WM_LBUTTONUP, 0, PointParam(x, y)};
}
inline Message RDown(int x, int y) {
    return {WM_RBUTTONDOWN, MK_RBUTTON, PointParam(x, y)};
}
inline Message RUp(int x, int y) {
    return {WM_RBUTTONUP, 0, PointParam(x, y)};
}
inline Message Move(int x, int y, WPARAM flags) {
    return {WM_MOUSEMOVE, flags, PointParam(x, y)};
}
inline Message LMove(int x, int y) {
    return Move(x, y, MK_LBUTTON);
}
inline Message RMove(int x, int y) {
    return Move(x, y, MK_RBUTTON);
}
// The wheel's lParam is a screen position, which the zoom does not look at.
inline Message Wheel(int delta, WPARAM flags = 0) {
    return {WM_MOUSEWHEEL, WheelParam(delta, flags), PointParam(400, 300)};
}
inline Message Key(WORD key) {
    return {WM_KEYDOWN, key, 1};
}
inline Message Command(WPARAM code) {
    return {WM_SYSCOMMAND, code, 0};
}

inline void Send(TForm& form, const std::vector<Message>& messages) {
    for (const Message& m : messages)
        form.Perform(m.msg, m.wParam, m.lParam);
}
