// Input through the system's input queue, as a user's mouse and keyboard give it: SendInput
// goes to the window under the pointer and to the one with the focus.
#pragma once

#include <windows.h>

#include <vector>

namespace input {

// A key that no form acts on, typed after other input to show that it has been handled.
inline constexpr WORD kMarkerKey = VK_F24;

// Moves the pointer to a client position of `window`.
void MoveTo(HWND window, int x, int y);
// A button's press or release (MOUSEEVENTF_LEFTDOWN, ...), where the pointer is.
void Mouse(DWORD buttonFlag);
// The end of a flick: one last move and the release of the button in a single input, as a
// hand lets go while still moving, so that nothing comes between the two.
void MoveAndRelease(HWND window, int x, int y, DWORD buttonUpFlag);
// One turn of the vertical wheel: +120 away from the user, -120 towards.
void Wheel(int delta);
// Presses the modifiers in order, taps `key`, and lets go of them in reverse order.
void Tap(WORD key, const std::vector<WORD>& modifiers = {});
void KeyDown(WORD key);
void KeyUp(WORD key);

} // namespace input
