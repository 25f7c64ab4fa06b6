// Window messages, key presses, timer ticks and frames in any order and with any
// parameters, into the demo form or a bare view on a desktop of the target's own. After
// every step the view must hold what it promises: every camera field finite and within the
// range its inputs allow, a distance that stays a positive normal number, the ambient level
// and fog as the keys set them, no GL error, no exception out of the window procedure and no
// error box; a left or right press starts from rest, a release ends its drag, a tick slows
// the turn without crossing zero; and once the input stops, a turn ends within the ticks its
// speed allows, and a plain drag works again.
//
// The bytes: the first chooses the form (bit 0: the bare view; bit 4: one whose client area
// is empty, 0x0), its friction (bits 1-2: kFrictions) and whether frames are drawn (bit 3;
// without, RenderFrame returns at once, so that the navigation runs at the speed of its
// arithmetic). Then steps, each an opcode byte (modulo
// 16):
//   0-8   a message: a byte indexing kMessages (the last entry: a 32-bit code follows),
//         then wParam and lParam, each a mode byte (0: zero, 1-4: 1, 2, 4 or 8 bytes follow);
//   9-10  a key as the host delivers a real one: a 16-bit key, then a byte of Shift (1),
//         Ctrl (2) and Alt (4);
//   11-12 1 to 256 inertia ticks (a byte; with frames, the last draws one);
//   13    an animation tick (the demo's Timer1; a frame for the bare view);
//   14    a frame;
//   15    a byte: even, the host's event loop until all the X server has sent so far is
//         handled, with the timers held; odd, the form shown.
// Every input ends with its form made fresh again (Restore), so that no input depends on
// the ones before, on any form.
#include "tests/fuzz/ByteReader.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzDisplay.h"
#include "tests/fuzz/WindowSystem.h"

#include "tests/support/FiniteFields.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/SizedForms.h"
#include "tests/support/StepText.h"
#include "tests/support/ViewProbe.h"
#include "tests/support/WindowMessages.h"

#include "host/internal/Testing.h"

#include <GL/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// A form of the two kinds with a small client area (cheap frames) or an empty one, its
// context to select, its minimised state to restore, and frames that can be left out while
// a turn is run out. Each has a place of its own on the screen: a window shown, closed or
// raised uncovers none of the others, whose exposes would otherwise depend on what the
// inputs before did.
template <class Base, int Left, int Width = 48, int Height = 36>
class Fuzzed : public Sized<Base, Width, Height> {
public:
    using Sized<Base, Width, Height>::Sized;
    using TScenik::FMinimized;
    using TScenik::SelectContext;
    static const TFormResource& FormResource() {
        static const TFormResource resource = [] {
            TFormResource placed = Sized<Base, Width, Height>::FormResource();
            placed.Left = Left;
            placed.Top = 0;
            return placed;
        }();
        return resource;
    }
    void RenderFrame() override {
        if (!Quiet)
            Base::RenderFrame();
    }
    bool Quiet = false;
};
using DemoForm = Fuzzed<DemoProbe, 0>;
using ViewForm = Fuzzed<ViewProbe, 100>;
using EmptyDemoForm = Fuzzed<DemoProbe, 200, 0, 0>;
using EmptyViewForm = Fuzzed<ViewProbe, 300, 0, 0>;

constexpr UINT kMessages[] = {WM_MOUSEMOVE,
                              WM_LBUTTONDOWN,
                              WM_LBUTTONUP,
                              WM_LBUTTONDBLCLK,
                              WM_RBUTTONDOWN,
                              WM_RBUTTONUP,
                              WM_RBUTTONDBLCLK,
                              WM_MBUTTONDOWN,
                              WM_MBUTTONUP,
                              WM_MBUTTONDBLCLK,
                              WM_XBUTTONDOWN,
                              WM_XBUTTONUP,
                              WM_MOUSEWHEEL,
                              0x020E /* horizontal wheel */,
                              WM_SIZE,
                              WM_PAINT,
                              WM_EXITSIZEMOVE,
                              0x0231 /* WM_ENTERSIZEMOVE */,
                              WM_KEYDOWN,
                              WM_KEYUP,
                              WM_SYSKEYDOWN,
                              WM_SYSKEYUP,
                              0x0102 /* WM_CHAR */,
                              WM_SYSCOMMAND,
                              WM_CLOSE,
                              WM_TIMER,
                              0x0006 /* WM_ACTIVATE */,
                              0x0007 /* WM_SETFOCUS */,
                              0x0008 /* WM_KILLFOCUS */,
                              0x0014 /* WM_ERASEBKGND */,
                              0x0000 /* WM_NULL */,
                              0x0400 /* WM_USER */,
                              0xC000 /* a registered message */};
constexpr std::size_t kAnyMessage = std::size(kMessages);

// The default, a strong one, none (a turn that never ends) and a weak one, whose step is
// below the precision of a fast speed.
constexpr float kFrictions[] = {0.3f, 7.5f, 0.0f, 0.001f};

// The farthest a drag can reach: a press point is taken unsigned (up to 65535), a move
// point as a signed 16-bit word (down to -32768): 65535 + 32768 pixels.
constexpr double kWidestStep = 98303;
constexpr double kPixelsPerDegree = 5;
constexpr double kPixelsPerUnit = 75;

struct Step {
    enum Kind { Message, Key, InertiaTicks, AnimationTick, Frame, EventLoop, Show } kind = Message;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    WORD key = 0;
    TShiftState shift;
    int ticks = 0;

    std::string Describe() const {
        std::ostringstream text;
        switch (kind) {
        case Message:
            text << MessageText(msg, wParam, lParam);
            break;
        case Key:
            text << KeyText(key, shift);
            break;
        case InertiaTicks:
            text << ticks << " inertia tick(s)";
            break;
        case AnimationTick:
            text << "animation tick";
            break;
        case Frame:
            text << "frame";
            break;
        case EventLoop:
            text << "event loop";
            break;
        case Show:
            text << "show";
            break;
        }
        return text.str();
    }

    bool KeyDown() const {
        return kind == Key || (kind == Message && (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN));
    }
};

// Where a check is, named only when it fails.
struct Where {
    bool isDemo;
    int index; // the step; -1 after the input
    const Step* step;
    long tick = -1;

    std::string Text() const {
        std::string text = isDemo ? "demo, " : "view, ";
        text += index < 0 ? "after the input" : "step " + std::to_string(index);
        if (step)
            text += ": " + step->Describe();
        if (tick >= 0)
            text += ", tick " + std::to_string(tick);
        return text;
    }
};
std::string operator+(const Where& where, const std::string& what) {
    return where.Text() + what;
}

WPARAM Parameter(ByteReader& bytes) {
    static constexpr int kWidths[] = {0, 1, 2, 4, 8};
    return static_cast<WPARAM>(bytes.Number(kWidths[bytes.Byte() % std::size(kWidths)]));
}

Step NextStep(ByteReader& bytes) {
    const int op = bytes.Byte() % 16;
    Step step;
    if (op <= 8) {
        const std::size_t index = bytes.Byte() % (kAnyMessage + 1);
        step.msg = index == kAnyMessage ? bytes.Dword() : kMessages[index];
        step.wParam = Parameter(bytes);
        step.lParam = static_cast<LPARAM>(Parameter(bytes));
    } else if (op <= 10) {
        step.kind = Step::Key;
        step.key = bytes.Word();
        const std::uint8_t mods = bytes.Byte();
        if (mods & 1)
            step.shift << ssShift;
        if (mods & 2)
            step.shift << ssCtrl;
        if (mods & 4)
            step.shift << ssAlt;
    } else if (op <= 12) {
        step.kind = Step::InertiaTicks;
        step.ticks = 1 + bytes.Byte();
    } else if (op == 13) {
        step.kind = Step::AnimationTick;
    } else if (op == 14) {
        step.kind = Step::Frame;
    } else {
        step.kind = bytes.Byte() % 2 ? Step::Show : Step::EventLoop;
    }
    return step;
}

// The about box costs a modal dialog's life: one per input is enough to cover it, later
// F1s become F2. True for the step that may open it.
bool AtMostOneAboutBox(Step& step, bool& shown) {
    const bool first = !shown;
    if (step.kind == Step::Key && step.key == VK_F1) {
        step.key = shown ? static_cast<WORD>(VK_F1 + 1) : VK_F1;
        shown = true;
        return first;
    }
    if (step.kind == Step::Message && (step.msg == WM_KEYDOWN || step.msg == WM_SYSKEYDOWN) &&
        (step.wParam & 0xFFFF) == VK_F1) {
        if (shown)
            step.wParam += 1;
        shown = true;
        return first;
    }
    return false;
}

struct Boxes {
    int critical = 0;
    std::string text;
};
Boxes gBoxes;

GLfloat AmbientInGl() {
    GLfloat ambient[4] = {};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    return ambient[0] == ambient[1] && ambient[1] == ambient[2] && ambient[3] == 1 ? ambient[0]
                                                                                   : -1;
}

// What a step may change, taken before it.
struct Before {
    float ambient;
    bool fog;
    float speedPhi, speedTheta;
    bool turning;
};

template <class Form> Before Take(Form& form) {
    form.SelectContext();
    return {form.NatezenieSwiatlaOtoczenia(), form.Mgla(), form.FSpeedPhi, form.FSpeedTheta,
            form.FInertiaTimer->Enabled()};
}

template <class Form> std::string NonFinite(Form& form) {
    if constexpr (std::is_base_of_v<DemoProbe, Form>) {
        return NonFiniteFields(form);
    } else {
        const std::pair<const char*, float> fields[] = {
            {"FCameraPhi", form.FCameraPhi},  {"FCameraTheta", form.FCameraTheta},
            {"FCameraR", form.FCameraR},      {"FCameraX", form.FCameraX},
            {"FCameraY", form.FCameraY},      {"FDragPhi", form.FDragPhi},
            {"FDragTheta", form.FDragTheta},  {"FDragX", form.FDragX},
            {"FDragY", form.FDragY},          {"FSpeedPhi", form.FSpeedPhi},
            {"FSpeedTheta", form.FSpeedTheta}};
        std::string found;
        for (const auto& [name, value] : fields)
            if (!std::isfinite(value))
                found += std::string(name) + " = " + std::to_string(value) + " ";
        return found;
    }
}

bool Within(float value, double limit) {
    return std::fabs(value) <= limit;
}

// A tick moves a speed towards zero without crossing it, by the friction's step less at
// most half a unit in the last place of the speed (the rounding of a single-precision
// subtraction); where that half unit is most of the step, by a whole unit instead: by half
// the step at least, or to zero. So a turn ends within 2 |speed| / step + 1 ticks. With no
// friction a tick keeps the speed.
bool TickKept(float before, float after, float friction, double step) {
    if (!(friction > 0))
        return after == before;
    if (after == 0)
        return true;
    const double taken = std::fabs(before) - std::fabs(after);
    const double halfUnit = (std::nextafter(std::fabs(before), INFINITY) - std::fabs(before)) / 2;
    return std::signbit(after) == std::signbit(before) &&
           taken >= std::max(step - halfUnit, step / 2);
}

// The friction's step, as the tick stores it: in single precision.
template <class Form> double TickStep(Form& form, float friction) {
    return static_cast<float>(double(friction) * form.FInertiaTimer->Interval() * 0.01);
}

template <class Form>
void Check(Form& form, const Step& step, const Before& before, bool isDemo, const Where& where) {
    form.SelectContext();
    const std::string nonFinite = NonFinite(form);
    FUZZ_CHECK(nonFinite.empty(), where + ": " + nonFinite);
    FUZZ_CHECK(std::isfinite(form.FCameraR) && form.FCameraR >= FLT_MIN,
               where + ": FCameraR " + std::to_string(form.FCameraR));
    FUZZ_CHECK(Within(form.FSpeedPhi, kWidestStep) && Within(form.FSpeedTheta, kWidestStep),
               where + ": speeds " + std::to_string(form.FSpeedPhi) + ", " +
                   std::to_string(form.FSpeedTheta));
    FUZZ_CHECK(Within(form.FDragPhi, kWidestStep / kPixelsPerDegree) &&
                   Within(form.FDragTheta, kWidestStep / kPixelsPerDegree),
               where + ": drag angles");
    FUZZ_CHECK(Within(form.FDragX, kWidestStep / kPixelsPerUnit) &&
                   Within(form.FDragY, kWidestStep / kPixelsPerUnit),
               where + ": drag pan");
    FUZZ_CHECK(form.FMouseDownX >= 0 && form.FMouseDownX <= 65535 && form.FMouseDownY >= 0 &&
                   form.FMouseDownY <= 65535,
               where + ": press point");
    FUZZ_CHECK(form.FLastMouseX >= -32768 && form.FLastMouseX <= 65535 &&
                   form.FLastMouseY >= -32768 && form.FLastMouseY <= 65535,
               where + ": last point");

    // The ambient level and fog: only a demo key changes them, the level by one step of
    // 0.01 within [0, 1]; GL holds the level the view holds.
    const float ambient = form.NatezenieSwiatlaOtoczenia();
    FUZZ_CHECK(ambient >= 0 && ambient <= 1, where + ": ambient " + std::to_string(ambient));
    if (isDemo && step.KeyDown())
        FUZZ_CHECK(std::fabs(ambient - before.ambient) <= 0.0100001f,
                   where + ": ambient went from " + std::to_string(before.ambient) + " to " +
                       std::to_string(ambient));
    else
        FUZZ_CHECK(ambient == before.ambient, where + ": ambient went from " +
                                                  std::to_string(before.ambient) + " to " +
                                                  std::to_string(ambient));
    FUZZ_CHECK(AmbientInGl() == ambient,
               where + ": GL's ambient is not the level " + std::to_string(ambient));
    if (!(isDemo && step.KeyDown()))
        FUZZ_CHECK(form.Mgla() == before.fog, where + ": fog switched");
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        FUZZ_CHECK(false, where + ": GL error " + std::to_string(error));
    FUZZ_CHECK(gBoxes.critical == 0, where + ": an error box: " + gBoxes.text);

    if (step.kind == Step::Message) {
        if (step.msg == WM_LBUTTONDOWN || step.msg == WM_RBUTTONDOWN) {
            const int x = static_cast<int>(step.lParam & 0xFFFF);
            const int y = static_cast<int>((step.lParam >> 16) & 0xFFFF);
            FUZZ_CHECK(form.FSpeedPhi == 0 && form.FSpeedTheta == 0 &&
                           !form.FInertiaTimer->Enabled(),
                       where + ": a press did not start from rest");
            FUZZ_CHECK(form.FMouseDownX == x && form.FMouseDownY == y && form.FLastMouseX == x &&
                           form.FLastMouseY == y,
                       where + ": the press point");
        }
        if (step.msg == WM_LBUTTONUP) {
            FUZZ_CHECK(form.FDragPhi == 0 && form.FDragTheta == 0,
                       where + ": a left drag left over");
            if (form.FInertia && (form.FSpeedPhi != 0 || form.FSpeedTheta != 0))
                FUZZ_CHECK(form.FInertiaTimer->Enabled(), where + ": a flick did not turn on");
        }
        if (step.msg == WM_RBUTTONUP)
            FUZZ_CHECK(form.FDragX == 0 && form.FDragY == 0, where + ": a right drag left over");
    }
}

// The real timers are held whenever the host's loop runs (an event-loop step, the about
// box's own loop, the end of an input), so that an input does the same each time; the steps
// tick them themselves.
class TimersHeld {
public:
    TimersHeld(TTimer* inertia, TTimer* animation)
        : FInertia(inertia), FAnimation(animation), FTurning(inertia->Enabled()),
          FAnimating(animation && animation->Enabled()) {
        FInertia->SetEnabled(false);
        if (FAnimation)
            FAnimation->SetEnabled(false);
    }
    ~TimersHeld() {
        FInertia->SetEnabled(FTurning);
        if (FAnimation)
            FAnimation->SetEnabled(FAnimating);
    }
    TimersHeld(const TimersHeld&) = delete;
    TimersHeld& operator=(const TimersHeld&) = delete;

private:
    TTimer* FInertia;
    TTimer* FAnimation;
    bool FTurning;
    bool FAnimating;
};

// Everything the X server has sent for the forms so far, and all that Qt posted, handled:
// what a step asked of the window system (a show, a close, a window state) arrives in full
// at the next event-loop step, whenever the server gets round to it.
void HandleWindowSystem(HWND window, const std::string& where) {
    FUZZ_CHECK(HandleServerEvents(window), where + ": the X server's events were not handled");
}

template <class Form> void Tick(Form& form, float friction, const Where& where) {
    const float phi = form.FSpeedPhi;
    const float theta = form.FSpeedTheta;
    form.InertiaTimerTick(form.FInertiaTimer);
    const double step = TickStep(form, friction);
    FUZZ_CHECK(TickKept(phi, form.FSpeedPhi, friction, step) &&
                   TickKept(theta, form.FSpeedTheta, friction, step),
               where + ": a tick took the speeds " + std::to_string(phi) + ", " +
                   std::to_string(theta) + " to " + std::to_string(form.FSpeedPhi) + ", " +
                   std::to_string(form.FSpeedTheta));
}

template <class Form>
void Run(Form& form, TTimer* animation, const Step& step, float friction, Where where) {
    switch (step.kind) {
    case Step::Message:
        form.Perform(step.msg, step.wParam, step.lParam);
        break;
    case Step::Key:
        HostTesting::SendKeyDown(form, step.key, step.shift);
        break;
    case Step::InertiaTicks: {
        // Every tick is checked, but its frame is the same drawing at another angle and
        // costs two round trips to the server: only a run's last is drawn.
        const bool quiet = form.Quiet;
        for (where.tick = 0; where.tick < step.ticks; ++where.tick) {
            form.Quiet = quiet || where.tick + 1 < step.ticks;
            Tick(form, friction, where);
        }
        form.Quiet = quiet;
        break;
    }
    case Step::AnimationTick:
        if (animation && animation->OnTimer())
            animation->OnTimer()(animation);
        else
            form.RenderFrame();
        break;
    case Step::Frame:
        form.RenderFrame();
        break;
    case Step::EventLoop: {
        const TimersHeld held(form.FInertiaTimer, animation);
        HandleWindowSystem(form.Handle(), where.Text());
        break;
    }
    case Step::Show:
        form.Show();
        break;
    }
}

// Once the input stops, a turn ends within the ticks its speed allows at this friction
// (run without frames: only the count matters); then a plain drag from a press works.
template <class Form> void CheckAfterInput(Form& form, float friction, Where where) {
    if (friction > 0 && form.FInertiaTimer->Enabled()) {
        const double step = TickStep(form, friction);
        const float fastest = std::max(std::fabs(form.FSpeedPhi), std::fabs(form.FSpeedTheta));
        const long allowed = static_cast<long>(std::ceil(2 * fastest / step)) + 1;
        // Every tick is checked for its share; a turn longer than kRunOut ticks is checked
        // for as many (the share of each bounds the rest), a shorter one to its end.
        constexpr long kRunOut = 20000;
        const bool quiet = form.Quiet;
        form.Quiet = true;
        for (where.tick = 0;
             where.tick < std::min(allowed, kRunOut) && form.FInertiaTimer->Enabled(); ++where.tick)
            Tick(form, friction, where);
        where.tick = -1;
        form.Quiet = quiet;
        if (allowed <= kRunOut)
            FUZZ_CHECK(!form.FInertiaTimer->Enabled() && form.FSpeedPhi == 0 &&
                           form.FSpeedTheta == 0,
                       where + ": still turning after " + std::to_string(allowed) + " ticks");
    }
    // A press at (100, 100) and a left move to (110, 105): 10 / 5 = 2 and 5 / 5 = 1 degrees,
    // a step of (10, 5) pixels; the release ends the drag and starts the turn.
    form.Perform(LDown(100, 100).msg, LDown(100, 100).wParam, LDown(100, 100).lParam);
    FUZZ_CHECK(form.FSpeedPhi == 0 && form.FSpeedTheta == 0 && !form.FInertiaTimer->Enabled(),
               where + ": the last press did not start from rest");
    Send(form, {LMove(110, 105)});
    FUZZ_CHECK(form.FDragPhi == 2 && form.FDragTheta == 1 && form.FSpeedPhi == 10 &&
                   form.FSpeedTheta == 5,
               where + ": the last drag");
    Send(form, {LUp(110, 105)});
    FUZZ_CHECK(form.FDragPhi == 0 && form.FDragTheta == 0 && form.FInertiaTimer->Enabled(),
               where + ": the last release");
    form.FInertiaTimer->SetEnabled(false);
}

// The state a fresh form has, which every input starts from.
struct Fresh {
    float rotX = 0, rotY = 0, posX = 0, posY = 0, posZ = 0;
    bool animating = false;
    bool capabilities[12] = {};
};
constexpr GLenum kCapabilities[] = {GL_LIGHT0, GL_LIGHT1,       GL_LIGHT2,      GL_LIGHT3,
                                    GL_LIGHT4, GL_LIGHT5,       GL_LIGHT6,      GL_LIGHT7,
                                    GL_BLEND,  GL_POINT_SMOOTH, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH};

template <class Form> void TakeCapabilities(Form& form, Fresh& fresh) {
    form.SelectContext();
    for (std::size_t i = 0; i < std::size(kCapabilities); ++i)
        fresh.capabilities[i] = glIsEnabled(kCapabilities[i]);
}

// The end of every input: the form made fresh again, its timers off. What the input left
// behind (a closed, maximised or minimised window, the server's answers on their way, the
// camera, keys, lights, fog) is undone here, so that the next input on any form starts from
// the same state and its work counts for the input that caused it.
template <class Form> void Restore(Form& form, TTimer* animation, const Fresh& fresh) {
    form.SelectContext();
    form.FInertiaTimer->SetEnabled(false);
    if (animation)
        animation->SetEnabled(false);
    if (!form.Visible())
        form.Show();
    form.Perform(WM_SYSCOMMAND, SC_RESTORE, 0); // a hidden window's state stays as it is
    ClearWindowManagerState(form.Handle());
    HandleWindowSystem(form.Handle(), "restoring the form");
    form.SelectContext();
    form.FMinimized = form.FMaximized = false;
    form.FCameraPhi = form.FCameraTheta = form.FDragPhi = form.FDragTheta = 0;
    form.FCameraX = form.FCameraY = form.FDragX = form.FDragY = 0;
    form.FCameraR = 10;
    form.FSpeedPhi = form.FSpeedTheta = 0;
    form.FMouseDownX = form.FMouseDownY = form.FLastMouseX = form.FLastMouseY = 0;
    if (form.NatezenieSwiatlaOtoczenia() != 0.3f)
        form.SetNatezenieSwiatlaOtoczenia(0.3f);
    if (form.Mgla())
        form.SetMgla(false);
    form.SetNieruchomyPokoj(false);
    for (std::size_t i = 0; i < std::size(kCapabilities); ++i)
        if (fresh.capabilities[i])
            glEnable(kCapabilities[i]);
        else
            glDisable(kCapabilities[i]);
    if constexpr (std::is_base_of_v<DemoProbe, Form>) {
        form.FRotX = fresh.rotX;
        form.FRotY = fresh.rotY;
        form.FPosX = fresh.posX;
        form.FPosY = fresh.posY;
        form.FPosZ = fresh.posZ;
    }
    glGetError();
    // Until its next input the form draws nothing: another form's about box can uncover it.
    form.Quiet = true;
}

template <class Form>
void Fuzz(Form& form, TTimer* animation, const Fresh& fresh, bool isDemo, ByteReader& bytes,
          float friction) {
    form.SelectContext();
    form.FFriction = friction;
    if (animation)
        animation->SetEnabled(fresh.animating);
    gBoxes = {};
    bool aboutShown = false;
    for (int index = 0; !bytes.Empty(); ++index) {
        Step step = NextStep(bytes);
        const bool aboutBox = AtMostOneAboutBox(step, aboutShown);
        const Before before = Take(form);
        const Where where{isDemo, index, &step};
        try {
            if (aboutBox) {
                // The box runs a loop of its own: what the steps before asked of the window
                // system is handled first.
                const TimersHeld held(form.FInertiaTimer, animation);
                HandleWindowSystem(form.Handle(), where.Text());
                Run(form, animation, step, friction, where);
            } else {
                Run(form, animation, step, friction, where);
            }
        } catch (const std::exception& e) {
            FUZZ_CHECK(false, where + ": an exception left the window procedure: " + e.what());
        } catch (...) {
            FUZZ_CHECK(false, where + ": an exception left the window procedure");
        }
        Check(form, step, before, isDemo, where);
    }
    CheckAfterInput(form, friction, Where{isDemo, -1, nullptr});
    Restore(form, animation, fresh);
}

// The forms, made once, and the state each had when it was new.
template <class Form> struct Kept {
    Form* form = nullptr;
    Fresh fresh;
};
Kept<DemoForm> gDemo;
Kept<ViewForm> gView;
Kept<EmptyDemoForm> gEmptyDemo;
Kept<EmptyViewForm> gEmptyView;

template <class Form> Form* MakeShownForm(bool waitForPaint = true) {
    Form* form = ConstructForm<Form>(Application);
    bool painted = false;
    const int observer = HostTesting::AddSwapObserver([&](HDC) { painted = true; });
    form->Show();
    const bool shown = HostTesting::WaitUntil([&] { return painted || !waitForPaint; }, 10000);
    HostTesting::RemoveSwapObserver(observer);
    if (!shown) {
        std::fprintf(stderr, "the form never painted\n");
        std::exit(1);
    }
    return form;
}

template <class Form> void Keep(Kept<Form>& kept) {
    // An empty client area shows nothing, so no frame tells it is on the screen.
    kept.form = MakeShownForm<Form>(Form::FormResource().Width > 0);
    Form& form = *kept.form;
    if constexpr (std::is_base_of_v<DemoProbe, Form>) {
        kept.fresh.rotX = form.FRotX;
        kept.fresh.rotY = form.FRotY;
        kept.fresh.posX = form.FPosX;
        kept.fresh.posY = form.FPosY;
        kept.fresh.posZ = form.FPosZ;
        kept.fresh.animating = form.Timer1->Enabled();
    }
    TakeCapabilities(form, kept.fresh);
}

// Once all are on the screen: what showing each did to the others handled, and each as
// every input leaves it.
template <class Form> void Park(Kept<Form>& kept) {
    if constexpr (std::is_base_of_v<DemoProbe, Form>)
        Restore(*kept.form, kept.form->Timer1, kept.fresh);
    else
        Restore(*kept.form, nullptr, kept.fresh);
}

template <class Form>
void FuzzForm(Kept<Form>& kept, bool quiet, float friction, ByteReader& bytes) {
    Form& form = *kept.form;
    form.Quiet = quiet;
    if constexpr (std::is_base_of_v<DemoProbe, Form>)
        Fuzz(form, form.Timer1, kept.fresh, true, bytes, friction);
    else
        Fuzz(form, nullptr, kept.fresh, false, bytes, friction);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Frames this small gain nothing from the rasteriser's threads.
    setenv("LP_NUM_THREADS", "0", 1);
    if (!StartFuzzDesktop())
        std::exit(1);
    Keep(gDemo);
    Keep(gView);
    Keep(gEmptyDemo);
    Keep(gEmptyView);
    Park(gDemo);
    Park(gView);
    Park(gEmptyDemo);
    Park(gEmptyView);
    FinalizeAtExit();
    HostTesting::WatchModalBoxes([](const HostTesting::ModalBox& box) {
        if (box.Critical) {
            ++gBoxes.critical;
            gBoxes.text += box.Text + "\n";
        }
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader bytes(data, size);
    const std::uint8_t header = bytes.Byte();
    const float friction = kFrictions[(header >> 1) % std::size(kFrictions)];
    const bool quiet = !(header & 8);
    switch (header & 0x11) {
    case 0x00:
        FuzzForm(gDemo, quiet, friction, bytes);
        break;
    case 0x01:
        FuzzForm(gView, quiet, friction, bytes);
        break;
    case 0x10:
        FuzzForm(gEmptyDemo, quiet, friction, bytes);
        break;
    default:
        FuzzForm(gEmptyView, quiet, friction, bytes);
        break;
    }
    return 0;
}
