// The demo's keyboard commands, its animation tick and the help box.
#include "Unit1.h"

#include "scenik/Angles.h"

#include <GL/gl.h>

namespace {

// Reads the state back from GL rather than keeping a copy, so a context must be current.
void Toggle(GLenum capability) {
    if (glIsEnabled(capability))
        glDisable(capability);
    else
        glEnable(capability);
}

void ToggleSmoothing() {
    constexpr GLenum kSmoothing[] = {GL_POINT_SMOOTH, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH};
    // Point smoothing decides for all three, so they end up alike: with points off and lines on,
    // one press turns everything on.
    const bool on = glIsEnabled(GL_POINT_SMOOTH);
    for (GLenum capability : kSmoothing) {
        if (on)
            glDisable(capability);
        else
            glEnable(capability);
    }
}

float Step(float value, double by) {
    return static_cast<float>(value + by);
}

} // namespace

// The three modifier blocks are tested separately, not as alternatives: Ctrl+Shift+Left runs the
// last two and moves FPosX by -0.2 in total.
void TForm1::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
    if (Shift.Empty()) {
        // The light constants are consecutive, so '3' toggles GL_LIGHT0 + 3, which is GL_LIGHT3.
        // Digits match no case in the switch below.
        if (Key >= '0' && Key <= '7')
            Toggle(GL_LIGHT0 + (Key - '0'));
        switch (Key) {
        case VK_LEFT:
            FRotY = Step(FRotY, -3);
            break;
        case VK_UP:
            FRotX = Step(FRotX, -3);
            break;
        case VK_RIGHT:
            FRotY = Step(FRotY, 3);
            break;
        case VK_DOWN:
            FRotX = Step(FRotX, 3);
            break;
        case VK_OEM_PLUS:
            SetNatezenieSwiatlaOtoczenia(Step(NatezenieSwiatlaOtoczenia(), 0.01));
            break;
        case VK_OEM_MINUS:
            SetNatezenieSwiatlaOtoczenia(Step(NatezenieSwiatlaOtoczenia(), -0.01));
            break;
        case 'A':
            ToggleSmoothing();
            break;
        case 'B':
            Toggle(GL_BLEND);
            break;
        case 'M':
            SetMgla(!GetMgla());
            break;
        case 'N':
            SetNieruchomyPokoj(!NieruchomyPokoj());
            break;
        case 'Q':
            Timer1->SetEnabled(!Timer1->Enabled());
            break;
        default:
            break;
        }
    }
    // With Ctrl the arrows shift the position in x and y, Up raising FPosY.
    if (Shift.Contains(ssCtrl)) {
        switch (Key) {
        case VK_LEFT:
            FPosX = Step(FPosX, -0.1);
            break;
        case VK_UP:
            FPosY = Step(FPosY, 0.1);
            break;
        case VK_RIGHT:
            FPosX = Step(FPosX, 0.1);
            break;
        case VK_DOWN:
            FPosY = Step(FPosY, -0.1);
            break;
        default:
            break;
        }
    }
    // With Shift, Up and Down work on z instead, Up lowering FPosZ; Left and Right do the same as
    // with Ctrl.
    if (Shift.Contains(ssShift)) {
        switch (Key) {
        case VK_LEFT:
            FPosX = Step(FPosX, -0.1);
            break;
        case VK_UP:
            FPosZ = Step(FPosZ, -0.1);
            break;
        case VK_RIGHT:
            FPosX = Step(FPosX, 0.1);
            break;
        case VK_DOWN:
            FPosZ = Step(FPosZ, 0.1);
            break;
        default:
            break;
        }
    }
    // Runs for every key, handled or not, so GL state changed above shows at once even while the
    // timer is stopped.
    RenderFrame();
}

// Each tick passes a step ten times larger for FRotY than for FRotX. The arrow keys change the
// same two fields, so a turn made by hand carries on from there.
void TForm1::Timer1Timer(TObject*) {
    FRotY = AdvanceEndlessly(FRotY, 1.0);
    FRotX = AdvanceEndlessly(FRotX, 0.1);
    RenderFrame();
}

void TForm1::ShowAbout() {
    // The literal is split after \xB3 where an "a" follows, because a hex escape swallows every
    // hex digit after it and would read \xB3a as one character. Before "ki" no split is needed, as
    // k is not a hex digit. The leading newlines set the help apart from AboutText, which is put
    // in front of it.
    static const char kHelp[] = "\n\n+/- - Jasno\x9C\xE6 \x9Cwiat\xB3"
                                "a otoczenia\n"
                                "strza\xB3ki - ruch obiektu\n\n"
                                "Q - Animacja\n"
                                "B - Alpha blending\n"
                                "A - Antyaliasing\n"
                                "M - Mg\xB3"
                                "a\n"
                                "N - Nieruchomy pok\xF3j";
    MessageBoxA(Handle(), (AboutText() + kHelp).c_str(), "TScenik", MB_ICONINFORMATION);
}
