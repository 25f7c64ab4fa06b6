// The window procedure: the mouse orbits (left), pans (right) and zooms (wheel);
// sizes and paints redraw; Enter maximises or restores, Esc closes, F1 shows the about box.
#include "Scenik.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kPixelsPerDegree = 5;
constexpr double kPixelsPerUnit = 75;

int LowWord(LPARAM value) {
    return static_cast<int>(value & 0xFFFF);
}
int HighWord(LPARAM value) {
    return static_cast<int>((value >> 16) & 0xFFFF);
}
// A position during a drag: left of or above the client area, while a button holds the
// capture, the 16-bit word is the two's complement of a negative number. Anything else,
// however far right or down (a second monitor, a window partly off the screen's left
// edge), is below 32768 and stays as it is.
int SignedWord(int word) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(word));
}

// One pass: a value of 720 or more, or below -360, stays outside [0, 360).
float WrapOnce(float angle) {
    if (angle >= 360)
        angle = angle - 360;
    if (angle < 0)
        angle = angle + 360;
    return angle;
}

} // namespace

void TScenik::WndProc(TMessage& Message) {
    SelectContext(); // the form's key handler may call GL too
    TForm::WndProc(Message);
    switch (Message.Msg) {
    case WM_SIZE:
        // A size of any other kind, or a paint, means the window is on the screen again: on
        // Qt a restore from minimised to maximised comes as neither command.
        FMinimized = FMinimized && Message.WParam == SIZE_MINIMIZED;
        SetupViewport();
        RenderFrame();
        break;
    case WM_EXITSIZEMOVE:
        SetupViewport();
        RenderFrame();
        break;
    case WM_PAINT:
        FMinimized = false;
        RenderFrame();
        break;
    case WM_KEYDOWN:
        KeyDown(Message.WParam);
        break;
    case WM_SYSCOMMAND:
        SystemCommand(Message.WParam);
        break;
    case WM_MOUSEMOVE:
        DragStep(Message.WParam, Message.LParam);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        Press(Message.LParam);
        break;
    case WM_LBUTTONUP:
        LeftRelease();
        break;
    case WM_RBUTTONUP:
        RightRelease();
        break;
    case WM_MOUSEWHEEL:
        Zoom(Message.WParam);
        break;
    default:
        break;
    }
}

void TScenik::Press(LPARAM lParam) {
    FMouseDownX = LowWord(lParam);
    FMouseDownY = HighWord(lParam);
    FLastMouseX = FMouseDownX;
    FLastMouseY = FMouseDownY;
    FSpeedPhi = 0;
    FSpeedTheta = 0;
    FInertiaTimer->SetEnabled(false);
}

void TScenik::DragStep(WPARAM wParam, LPARAM lParam) {
    const int x = SignedWord(LowWord(lParam));
    const int y = SignedWord(HighWord(lParam));
    const int dx = x - FMouseDownX;
    const int dy = y - FMouseDownY;
    if (wParam == MK_LBUTTON) {
        FDragPhi = static_cast<float>(dx / kPixelsPerDegree);
        FDragTheta = static_cast<float>(dy / kPixelsPerDegree);
        FSpeedPhi = static_cast<float>(x - FLastMouseX);
        FSpeedTheta = static_cast<float>(y - FLastMouseY);
        FLastMouseX = x;
        FLastMouseY = y;
        if (FShowInfo)
            ShowCameraInfo();
        RenderFrame();
    }
    if (wParam == MK_RBUTTON) {
        FDragX = static_cast<float>(dx / kPixelsPerUnit);
        FDragY = static_cast<float>(-dy / kPixelsPerUnit);
        if (FShowInfo)
            ShowCameraInfo();
        RenderFrame();
    }
}

void TScenik::LeftRelease() {
    FCameraPhi = FCameraPhi + FDragPhi;
    FCameraTheta = FCameraTheta + FDragTheta;
    FDragPhi = 0;
    FDragTheta = 0;
    FCameraPhi = WrapOnce(FCameraPhi);
    FCameraTheta = WrapOnce(FCameraTheta);
    if (FInertia && (FSpeedPhi != 0 || FSpeedTheta != 0))
        FInertiaTimer->SetEnabled(true);
}

void TScenik::RightRelease() {
    FCameraX = FCameraX + FDragX;
    FCameraY = FCameraY + FDragY;
    FDragX = 0;
    FDragY = 0;
}

void TScenik::Zoom(WPARAM wParam) {
    const int delta = static_cast<std::int16_t>((wParam >> 16) & 0xFFFF);
    // A delta of 0 has no direction: nothing to zoom, nothing to draw.
    if (delta == 0)
        return;
    const int direction = delta > 0 ? 1 : -1;
    const auto distance = static_cast<float>((direction / 10.0 + 1) * FCameraR);
    // A step out to infinity, or in among the denormals where neither factor changes the
    // distance any more, is not taken: the opposite step can always undo the last one.
    if (std::isfinite(distance) && std::fabs(distance) >= std::numeric_limits<float>::min())
        FCameraR = distance;
    if (FShowInfo)
        ShowCameraInfo();
    RenderFrame();
}

void TScenik::KeyDown(WPARAM key) {
    switch (key) {
    case VK_RETURN:
        ToggleMaximized();
        break;
    case VK_ESCAPE:
        Close();
        break;
    case VK_F1:
        ShowAbout();
        break;
    default:
        break;
    }
}

void TScenik::SystemCommand(WPARAM command) {
    if (command == SC_MAXIMIZE)
        FMaximized = true;
    else if (command == SC_RESTORE)
        FMaximized = false;
    if (command == SC_MINIMIZE)
        FMinimized = true;
    else if (command == SC_MAXIMIZE || command == SC_RESTORE)
        FMinimized = false;
}
