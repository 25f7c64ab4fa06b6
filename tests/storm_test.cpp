// A seeded, reproducible storm of random window messages, key presses and timer ticks into
// a real demo form. Nothing may crash, leave a GL error pending or make a field infinite or
// NaN; the ambient level stays within [0, 1]; the inertia slows down without a speed crossing
// zero and stops its timer once the speeds have died out. A failure names the seed and step.
#include "tests/support/FiniteFields.h"
#include "tests/support/OwnServer.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/SizedForms.h"
#include "tests/support/StepText.h"
#include "tests/support/TestEnvironment.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Frames this small gain nothing from the rasteriser's threads; without them they are cheap.
[[maybe_unused]] const int gRasteriserThreads = setenv("LP_NUM_THREADS", "0", 1);

// A small client area keeps the frames cheap.
using StormForm = Sized<DemoProbe, 48, 36>;

struct StormCase {
    const char* name;
    std::uint64_t seed;
    int messages; // window messages and key presses; the ticks come on top
    float friction;
};

const StormCase kStorms[] = {
    {"DefaultFriction", 20240501, 100000, 0.3f},
    {"NoFriction", 77, 20000, 0.0f},
    {"StrongFriction", 4242, 20000, 7.5f},
};

// One step of the storm, kept so that a failure can say what was done.
struct Action {
    enum Kind { Message, Key, InertiaTick, AnimationTick, Events } kind = Message;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    WORD key = 0;
    TShiftState shift;
    int ticks = 1; // a run of inertia ticks, as when the view is left to turn

    bool IsInput() const { return kind == Message || kind == Key; }

    std::string Describe() const {
        std::ostringstream text;
        switch (kind) {
        case Message:
            text << MessageText(msg, wParam, lParam);
            break;
        case Key:
            text << KeyText(key, shift);
            break;
        case InertiaTick:
            text << ticks << " inertia tick(s)";
            break;
        case AnimationTick:
            text << "animation tick";
            break;
        case Events:
            text << "event loop";
            break;
        }
        return text.str();
    }
};

// Draws the actions from a seeded 64-bit Mersenne twister; `% n` keeps the sequence the
// same with any standard library.
class StormGenerator {
public:
    explicit StormGenerator(std::uint64_t seed) : FRandom(seed) {}

    Action Next() {
        const std::uint64_t roll = Below(1000);
        if (roll < 330)
            return MessageAction(WM_MOUSEMOVE, MouseFlags(), Point());
        if (roll < 480)
            return MessageAction(Pick(kButtonMessages), MouseFlags(), Point());
        if (roll < 560)
            return MessageAction(WM_MOUSEWHEEL, WheelParam(), Point());
        if (roll < 610)
            return MessageAction(Pick(kWindowMessages), Any(), Any());
        if (roll < 640)
            return MessageAction(WM_SYSCOMMAND, SystemCommand(), Any());
        if (roll < 680)
            return MessageAction(Below(2) ? WM_KEYDOWN : WM_SYSKEYDOWN, RandomKey(), Any());
        if (roll < 760) {
            Action action;
            action.kind = Action::Key;
            action.key = RandomKey();
            action.shift = Pick(kShifts);
            return action;
        }
        if (roll < 820)
            return MessageAction(Unhandled(), Any(), Any());
        Action action;
        action.kind = roll < 940   ? Action::InertiaTick
                      : roll < 990 ? Action::AnimationTick
                                   : Action::Events;
        if (action.kind == Action::InertiaTick && Below(500) == 0)
            action.ticks = 1 + static_cast<int>(Below(2000));
        return action;
    }

private:
    static constexpr UINT kButtonMessages[] = {
        WM_LBUTTONDOWN, WM_LBUTTONUP,     WM_RBUTTONDOWN,   WM_RBUTTONUP,   WM_LBUTTONDOWN,
        WM_LBUTTONUP,   WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP};
    static constexpr UINT kWindowMessages[] = {WM_SIZE, WM_PAINT, WM_EXITSIZEMOVE, WM_CLOSE};
    static constexpr WPARAM kMouseFlags[] = {0,
                                             MK_LBUTTON,
                                             MK_LBUTTON,
                                             MK_LBUTTON,
                                             MK_RBUTTON,
                                             MK_RBUTTON,
                                             MK_LBUTTON | MK_RBUTTON,
                                             MK_LBUTTON | MK_SHIFT,
                                             MK_RBUTTON | MK_CONTROL,
                                             MK_MBUTTON};
    static constexpr WPARAM kCommands[] = {
        SC_MAXIMIZE, SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE | 2, SC_RESTORE | 0xF, 0xF060, 0xF010};
    static constexpr WORD kKeys[] = {
        '0',        '1',      '2',         '3',         '4',          '5',          '6',
        '7',        '8',      '9',         VK_LEFT,     VK_UP,        VK_RIGHT,     VK_DOWN,
        VK_LEFT,    VK_RIGHT, VK_OEM_PLUS, VK_OEM_PLUS, VK_OEM_MINUS, VK_OEM_MINUS, 'A',
        'B',        'M',      'N',         'Q',         VK_RETURN,    VK_ESCAPE,    VK_SHIFT,
        VK_CONTROL, VK_MENU,  VK_SPACE,    VK_F12,      VK_ADD,       VK_SUBTRACT,  'Z'};
    inline static const TShiftState kShifts[] = {{},
                                                 {},
                                                 {ssShift},
                                                 {ssCtrl},
                                                 {ssAlt},
                                                 {ssShift, ssCtrl},
                                                 {ssCtrl, ssAlt},
                                                 {ssShift, ssAlt, ssCtrl}};

    std::uint64_t Below(std::uint64_t n) { return FRandom() % n; }
    template <class T, std::size_t N> T Pick(const T (&values)[N]) { return values[Below(N)]; }
    WPARAM Any() { return static_cast<WPARAM>(FRandom()); }

    static Action MessageAction(UINT msg, WPARAM wParam, LPARAM lParam) {
        Action action;
        action.msg = msg;
        action.wParam = wParam;
        action.lParam = lParam;
        return action;
    }

    // Mostly a short step from the last point, as a hand moves the mouse; sometimes
    // anywhere in 16 bits (far outside, or negative as during a capture), sometimes with
    // garbage above the two words.
    int Coordinate(int& last) {
        switch (Below(8)) {
        case 0:
            last = static_cast<int>(Below(65536));
            break;
        case 1:
            last = 65535 - static_cast<int>(Below(200));
            break;
        case 2:
            last = static_cast<int>(Below(60));
            break;
        case 3:
            return static_cast<int>(Below(3)) * 32767;
        default:
            last = (last + static_cast<int>(Below(9)) - 4) & 0xFFFF;
            break;
        }
        return last;
    }
    LPARAM Point() {
        auto point = static_cast<std::uint64_t>(Coordinate(FLastX)) |
                     (static_cast<std::uint64_t>(Coordinate(FLastY)) << 16);
        if (Below(20) == 0)
            point |= FRandom() << 32;
        return static_cast<LPARAM>(point);
    }
    WPARAM MouseFlags() { return Below(25) == 0 ? Any() : Pick(kMouseFlags); }

    WPARAM WheelParam() {
        static constexpr int kDeltas[] = {120, -120, 120, -120, 240, -360, 1, -1, 0, 32767, -32768};
        const int delta = Below(8) == 0 ? static_cast<int>(Below(65536)) - 32768 : Pick(kDeltas);
        WPARAM wParam = (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16) | Below(32);
        if (Below(10) == 0)
            wParam |= static_cast<WPARAM>(FRandom() << 32);
        return wParam;
    }
    WPARAM SystemCommand() { return Below(5) == 0 ? Any() : Pick(kCommands); }

    // The demo's keys and some others; F1 rarely, since each about box takes a while.
    WORD RandomKey() {
        if (Below(3000) == 0)
            return VK_F1;
        WORD key = Below(6) == 0 ? static_cast<WORD>(FRandom()) : Pick(kKeys);
        return key == VK_F1 ? static_cast<WORD>(VK_F1 + 1) : key;
    }
    // Codes the window procedure does not handle, known and unknown.
    UINT Unhandled() {
        static constexpr UINT kCodes[] = {0x0000, 0x0001,   0x0006,      0x0007,   0x0014,
                                          0x0020, WM_KEYUP, WM_SYSKEYUP, WM_TIMER, WM_MBUTTONDBLCLK,
                                          0x020E, 0x0400,   0xC000,      0xFFFF};
        if (Below(3) == 0)
            return static_cast<UINT>(FRandom());
        return Pick(kCodes);
    }

    std::mt19937_64 FRandom;
    int FLastX = 20;
    int FLastY = 20;
};

// What must hold after every step; an empty text when it does.
std::string Broken(StormForm& form) {
    if (std::string fields = NonFiniteFields(form); !fields.empty())
        return fields;
    if (!(form.FCameraR > 0))
        return "FCameraR is " + std::to_string(form.FCameraR);
    const float ambient = form.NatezenieSwiatlaOtoczenia();
    if (!(ambient >= 0 && ambient <= 1))
        return "ambient is " + std::to_string(ambient);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        return "GL error " + std::to_string(error);
    return {};
}

// A tick may only move a speed towards zero, never past it; with no friction it keeps it.
std::string BrokenTick(float before, float after, float friction, const char* name) {
    const bool kept = after == before;
    const bool slowed = after == 0 || (std::signbit(after) == std::signbit(before) &&
                                       std::fabs(after) < std::fabs(before));
    if (friction > 0 ? slowed : kept)
        return {};
    return std::string(name) + " went from " + std::to_string(before) + " to " +
           std::to_string(after);
}

std::string BrokenStop(StormForm& form, float friction) {
    if (!(friction > 0))
        return {};
    const bool died = std::fabs(form.FSpeedPhi) < 0.01 && std::fabs(form.FSpeedTheta) < 0.01;
    if (!died)
        return {};
    if (form.FInertiaTimer->Enabled())
        return "the speeds died out but the inertia timer still runs";
    if (form.FSpeedPhi != 0 || form.FSpeedTheta != 0)
        return "the speeds died out but were not set to 0";
    return {};
}

// Lets the host deliver what waits (exposes, paints). The real timers are held meanwhile,
// so that every run of a seed is the same; the storm ticks them itself.
void RunEventLoop(StormForm& form) {
    const bool animating = form.Timer1->Enabled();
    const bool turning = form.FInertiaTimer->Enabled();
    form.Timer1->SetEnabled(false);
    form.FInertiaTimer->SetEnabled(false);
    HostTesting::ProcessEvents();
    form.Timer1->SetEnabled(animating);
    form.FInertiaTimer->SetEnabled(turning);
}

struct StormCounts {
    int frames = 0;
    int inertiaStarts = 0;
    int inertiaStops = 0;
};

class Storm : public OwnServerTest, public ::testing::WithParamInterface<StormCase> {};

TEST_P(Storm, KeepsEveryFieldInRangeAndTheInertiaStopping) {
    const StormCase& storm = GetParam();
    auto& form = MakeForm<StormForm>();
    form.FFriction = storm.friction;
    ShowAndWait(form);
    ModalBoxLog boxes;
    StormCounts counts;
    const int observer = HostTesting::AddSwapObserver([&](HDC) { ++counts.frames; });
    StormGenerator generator(storm.seed);
    const auto where = [&](int step, const Action& action) {
        return "seed " + std::to_string(storm.seed) + ", step " + std::to_string(step) + ": " +
               action.Describe();
    };

    for (int step = 0, messages = 0; messages < storm.messages; ++step) {
        const Action action = generator.Next();
        messages += action.IsInput() ? 1 : 0;
        const bool turning = form.FInertiaTimer->Enabled();
        switch (action.kind) {
        case Action::Message:
            form.Perform(action.msg, action.wParam, action.lParam);
            break;
        case Action::Key:
            form.PressKey(action.key, action.shift);
            break;
        case Action::InertiaTick:
            for (int tick = 0; tick < action.ticks; ++tick) {
                const bool wasTurning = form.FInertiaTimer->Enabled();
                const float phi = form.FSpeedPhi;
                const float theta = form.FSpeedTheta;
                form.InertiaTimerTick(form.FInertiaTimer);
                const std::string crossed =
                    BrokenTick(phi, form.FSpeedPhi, storm.friction, "FSpeedPhi") +
                    BrokenTick(theta, form.FSpeedTheta, storm.friction, "FSpeedTheta") +
                    BrokenStop(form, storm.friction);
                ASSERT_EQ(crossed, "") << where(step, action) << ", tick " << tick;
                if (wasTurning && !form.FInertiaTimer->Enabled()) {
                    ++counts.inertiaStops;
                    break;
                }
            }
            break;
        case Action::AnimationTick:
            form.Timer1Timer(form.Timer1);
            break;
        case Action::Events:
            RunEventLoop(form);
            break;
        }
        if (!turning && form.FInertiaTimer->Enabled())
            ++counts.inertiaStarts;
        ASSERT_EQ(Broken(form), "") << where(step, action);
        // Esc and WM_CLOSE hide the form; the storm goes on in a visible window.
        if (!form.Visible())
            form.Show();
    }
    HostTesting::RemoveSwapObserver(observer);

    // Whatever the storm left turning dies out within the ticks its speed allows.
    if (storm.friction > 0) {
        const double decrement = storm.friction * form.FInertiaTimer->Interval() * 0.01;
        const double fastest = std::max(std::fabs(form.FSpeedPhi), std::fabs(form.FSpeedTheta));
        const int allowed = static_cast<int>(std::ceil(fastest / decrement)) + 1;
        if (form.FInertiaTimer->Enabled()) {
            for (int tick = 0; tick < allowed && form.FInertiaTimer->Enabled(); ++tick)
                form.InertiaTimerTick(form.FInertiaTimer);
            EXPECT_FALSE(form.FInertiaTimer->Enabled()) << "still turning after " << allowed;
            EXPECT_EQ(form.FSpeedPhi, 0);
            EXPECT_EQ(form.FSpeedTheta, 0);
        }

        // And a real flick on the real timer comes to rest by itself.
        form.Perform(WM_LBUTTONDOWN, MK_LBUTTON, 10 | (10 << 16));
        form.Perform(WM_MOUSEMOVE, MK_LBUTTON, 13 | (11 << 16));
        form.Perform(WM_LBUTTONUP, 0, 13 | (11 << 16));
        ASSERT_TRUE(form.FInertiaTimer->Enabled());
        EXPECT_TRUE(HostTesting::WaitUntil([&] { return !form.FInertiaTimer->Enabled(); }, 20000));
    } else {
        form.Perform(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        EXPECT_FALSE(form.FInertiaTimer->Enabled()) << "a press stops any turn";
    }
    EXPECT_EQ(Broken(form), "");

    // The storm must have done what it is for: drawn, flicked and stopped the turn.
    EXPECT_GT(counts.frames, storm.messages / 4);
    EXPECT_GT(counts.inertiaStarts, 0);
    if (storm.friction > 0) {
        EXPECT_GT(counts.inertiaStops, 0);
    }
}

void PrintTo(const StormCase& storm, std::ostream* out) {
    *out << storm.name;
}

INSTANTIATE_TEST_SUITE_P(Seeded, Storm, ::testing::ValuesIn(kStorms),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
