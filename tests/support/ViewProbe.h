// A bare view for message-level tests: ScenikProbe with the press and last-move points
// opened as well, a snapshot of its navigation state, and Win32 parameter packing.
#pragma once

#include "tests/support/ProbeForms.h"

#include <ostream>

class ViewProbe : public ScenikProbe {
public:
    explicit ViewProbe(TComponent* owner) : ScenikProbe(owner) {}
    using TScenik::AboutText;
    using TScenik::FLastMouseX;
    using TScenik::FLastMouseY;
    using TScenik::FMouseDownX;
    using TScenik::FMouseDownY;
};

// lParam of a mouse message: x in the low word, y in the high word, 16-bit each.
inline LPARAM PointParam(int x, int y) {
    return static_cast<LPARAM>((static_cast<DWORD>(x) & 0xFFFF) |
                               ((static_cast<DWORD>(y) & 0xFFFF) << 16));
}

// wParam of WM_MOUSEWHEEL: the signed delta in the high word, MK_ flags in the low word.
inline WPARAM WheelParam(int delta, WPARAM flags = 0) {
    return (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16) | flags;
}

inline int LowWord(LPARAM value) {
    return static_cast<int>(value & 0xFFFF);
}
inline int HighWord(LPARAM value) {
    return static_cast<int>((value >> 16) & 0xFFFF);
}

// Everything navigation reads or writes, for comparing a whole state at once.
struct ViewState {
    float cameraPhi = 0, cameraTheta = 0, dragPhi = 0, dragTheta = 0;
    float cameraX = 0, cameraY = 0, dragX = 0, dragY = 0, cameraR = 0;
    float speedPhi = 0, speedTheta = 0;
    int mouseDownX = 0, mouseDownY = 0, lastX = 0, lastY = 0;
    bool inertia = false, turning = false, maximized = false;
    friend bool operator==(const ViewState&, const ViewState&) = default;
};

inline ViewState StateOf(ViewProbe& form) {
    ViewState s;
    s.cameraPhi = form.FCameraPhi;
    s.cameraTheta = form.FCameraTheta;
    s.dragPhi = form.FDragPhi;
    s.dragTheta = form.FDragTheta;
    s.cameraX = form.FCameraX;
    s.cameraY = form.FCameraY;
    s.dragX = form.FDragX;
    s.dragY = form.FDragY;
    s.cameraR = form.FCameraR;
    s.speedPhi = form.FSpeedPhi;
    s.speedTheta = form.FSpeedTheta;
    s.mouseDownX = form.FMouseDownX;
    s.mouseDownY = form.FMouseDownY;
    s.lastX = form.FLastMouseX;
    s.lastY = form.FLastMouseY;
    s.inertia = form.FInertia;
    s.turning = form.FInertiaTimer->Enabled();
    s.maximized = form.FMaximized;
    return s;
}

inline void ApplyState(ViewProbe& form, const ViewState& s) {
    form.FCameraPhi = s.cameraPhi;
    form.FCameraTheta = s.cameraTheta;
    form.FDragPhi = s.dragPhi;
    form.FDragTheta = s.dragTheta;
    form.FCameraX = s.cameraX;
    form.FCameraY = s.cameraY;
    form.FDragX = s.dragX;
    form.FDragY = s.dragY;
    form.FCameraR = s.cameraR;
    form.FSpeedPhi = s.speedPhi;
    form.FSpeedTheta = s.speedTheta;
    form.FMouseDownX = s.mouseDownX;
    form.FMouseDownY = s.mouseDownY;
    form.FLastMouseX = s.lastX;
    form.FLastMouseY = s.lastY;
    form.FInertia = s.inertia;
    form.FInertiaTimer->SetEnabled(s.turning);
    form.FMaximized = s.maximized;
}

inline void PrintTo(const ViewState& s, std::ostream* out) {
    *out << "{camera phi " << s.cameraPhi << " theta " << s.cameraTheta << " x " << s.cameraX
         << " y " << s.cameraY << " r " << s.cameraR << "; drag phi " << s.dragPhi << " theta "
         << s.dragTheta << " x " << s.dragX << " y " << s.dragY << "; speed " << s.speedPhi << ", "
         << s.speedTheta << "; down " << s.mouseDownX << ", " << s.mouseDownY << "; last "
         << s.lastX << ", " << s.lastY << "; inertia " << s.inertia << " turning " << s.turning
         << " maximized " << s.maximized << "}";
}
