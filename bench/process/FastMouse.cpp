#include "FastMouse.h"

#include "ProcStats.h"
#include "XServerCpu.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unordered_map>

namespace {

constexpr double kPixelsPerDegree = 5; // the demo's and the peer's drag
constexpr int kSingleMotions = 20;
constexpr int kWheelNotches = 50;
// Fast enough for a hand, and at least one pixel a motion, so that no two in a row are
// the same (a move to where the pointer is is dropped).
constexpr int kPixelsPerSecond = 2000;

struct Point {
    int x, y;
};

std::int64_t Key(int x, int y) {
    return (std::int64_t(x) << 32) ^ std::uint32_t(y);
}

// Back and forth across the window from its centre, one row further down at each turn,
// so that every position is different and names its motion.
std::vector<Point> DragPath(int count, int rate, const ClientArea& area) {
    const int cx = area.x + area.width / 2, cy = area.y + area.height / 2;
    const int step = std::max(1, kPixelsPerSecond / rate);
    const int half = std::max(step * 4, std::min(area.width / 2 - 40, 800));
    std::vector<Point> path;
    path.reserve(std::size_t(count));
    int x = cx, y = cy, direction = 1;
    while (int(path.size()) < count) {
        if (x + direction * step > cx + half || x + direction * step < cx - half) {
            direction = -direction;
            y += 1;
        } else {
            x += direction * step;
        }
        path.push_back({x, y});
    }
    return path;
}

void SpinUntil(std::uint64_t whenNs) {
    for (;;) {
        const std::uint64_t now = SwapLog::NowNs();
        if (now >= whenNs)
            return;
        if (whenNs - now > 400000)
            std::this_thread::sleep_for(std::chrono::nanoseconds(whenNs - now - 300000));
    }
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(share * double(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

// The window moved to the screen's corner and sized to the whole screen, as maximising
// does where no window manager draws a frame; settled, with `area` read anew.
bool Maximise(const Program& program, Launched& launched, XDriver& x, ClientArea& area) {
    int width = 0, height = 0;
    x.ScreenSize(width, height);
    const std::uint64_t before = launched.Swaps();
    x.Place(area.window, 0, 0, width, height);
    x.Sync();
    // The resize frame, then the one at the end of the size loop.
    if (!launched.WaitSwaps(before + 1, 10000)) {
        std::fprintf(stderr, "%s drew nothing when maximised\n", program.name.c_str());
        return false;
    }
    SleepMs(500);
    if (!launched.WaitQuiet(500, 10000) || !x.FindWindow(launched.Pid(), area, 5000) ||
        area.width != width || area.height != height) {
        std::fprintf(stderr, "%s: the window is %dx%d, not the screen's %dx%d\n",
                     program.name.c_str(), area.width, area.height, width, height);
        return false;
    }
    return true;
}

// The left button pressed at the centre of the client area, the pointer still.
void PressAtCentre(XDriver& x, const ClientArea& area) {
    x.Move(area.x + area.width / 2, area.y + area.height / 2);
    x.Sync();
    SleepMs(50);
    x.Button(1, true);
    x.Sync();
    SleepMs(100);
}

// The release starts the inertia; a press stops it and a release without motion starts none.
void ReleaseWithoutTurn(XDriver& x, const Launched& launched) {
    x.Button(1, false);
    x.Sync();
    SleepMs(20);
    x.Button(1, true);
    x.Sync();
    x.Button(1, false);
    x.Sync();
    launched.WaitQuiet(500, 10000);
}

struct Drawn {
    int index; // the motion a frame draws; -1 for none of the drag's
    const SwapLog::Frame* frame;
};

} // namespace

bool FastDrag(const Options& options, const Program& program, int rate, double seconds,
              DragFigures& figures) {
    Launched launched(program, options.shim);
    XDriver x;
    ClientArea area;
    if (!Ready(program, launched, x, area) || !Maximise(program, launched, x, area))
        return false;
    const int cx = area.x + area.width / 2, cy = area.y + area.height / 2;
    PressAtCentre(x, area);

    const int count = static_cast<int>(rate * seconds);
    const std::vector<Point> path = DragPath(count, rate, area);
    std::unordered_map<std::int64_t, int> indexOf;
    for (int i = 0; i < count; ++i)
        indexOf[Key(path[i].x, path[i].y)] = i;
    const auto motionAt = [&](int x, int y) {
        const auto found = indexOf.find(Key(x, y));
        return found == indexOf.end() ? -1 : found->second;
    };

    const pid_t server = XServerPid();
    const std::uint64_t serverBefore = server ? CpuNs(server) : 0;
    const std::uint64_t programBefore = CpuNs(launched.Pid());
    const std::uint64_t framesBefore = launched.Frames();
    std::vector<std::uint64_t> sent(static_cast<std::size_t>(count));
    const std::uint64_t period = 1000000000ull / std::uint64_t(rate);
    const std::uint64_t first = SwapLog::NowNs();
    for (int i = 0; i < count; ++i) {
        SpinUntil(first + std::uint64_t(i) * period);
        x.Move(path[i].x, path[i].y);
        x.Flush();
        sent[i] = SwapLog::NowNs();
    }
    x.Sync();
    if (!launched.WaitQuiet(500, 60000)) {
        std::fprintf(stderr, "%s: frames go on after the drag\n", program.name.c_str());
        return false;
    }
    const std::uint64_t programAfter = CpuNs(launched.Pid());
    const std::uint64_t serverAfter = server ? CpuNs(server) : 0;
    const std::uint64_t framesAfter = launched.Frames();
    if (framesAfter - framesBefore >= SwapLog::kFrameRing ||
        launched.Motions() >= SwapLog::kMotionRing) {
        std::fprintf(stderr, "%s: more frames or motions than the record keeps\n",
                     program.name.c_str());
        return false;
    }

    // The presented frames of the drag, with the motion each draws and the newest read.
    std::vector<Drawn> frames;
    int stale = 0, counted = 0;
    std::vector<double> staleByUs;
    const SwapLog::Frame* final = nullptr;
    for (std::uint64_t i = framesBefore; i < framesAfter; ++i) {
        const SwapLog::Frame& frame = launched.FrameAt(i);
        if (frame.swapNs == 0 || frame.startNs < first)
            continue;
        const auto dx = static_cast<int>(std::lround(frame.phi * kPixelsPerDegree));
        const auto dy = static_cast<int>(std::lround(frame.theta * kPixelsPerDegree));
        const int drawn = motionAt(cx + dx, cy + dy);
        frames.push_back({drawn, &frame});
        if (final)
            continue;
        int newest = -1;
        if (frame.received > 0) {
            const SwapLog::Motion& motion = launched.MotionAt(frame.received - 1);
            newest = motionAt(motion.x, motion.y);
        }
        ++counted;
        if (drawn < newest) {
            ++stale;
            // How long the first position newer than the drawn one had been read.
            std::uint64_t m = frame.received - 1;
            while (m > 0 &&
                   motionAt(launched.MotionAt(m - 1).x, launched.MotionAt(m - 1).y) > drawn)
                --m;
            staleByUs.push_back((double(frame.startNs) - double(launched.MotionAt(m).readNs)) /
                                1e3);
        }
        if (drawn == count - 1)
            final = &frame;
    }
    if (frames.empty()) {
        std::fprintf(stderr, "%s presented no frame of the drag\n", program.name.c_str());
        return false;
    }

    std::vector<double> ages, frameMs, swapMs;
    int shown = -1;
    std::size_t presentedWhileSent = 0, afterFinal = 0;
    for (const Drawn& d : frames) {
        const SwapLog::Frame& frame = *d.frame;
        for (int i = shown + 1; i <= d.index; ++i)
            ages.push_back((double(frame.swapNs) - double(sent[i])) / 1e6);
        shown = std::max(shown, d.index);
        frameMs.push_back(double(frame.swapNs - frame.startNs) / 1e6);
        swapMs.push_back(double(frame.swapNs - frame.swapCallNs) / 1e6);
        presentedWhileSent += frame.swapNs <= sent.back();
        afterFinal += final && frame.startNs > final->startNs;
    }
    x.Button(1, false);
    x.Sync();

    figures.sentRate = double(count - 1) / (double(sent.back() - sent.front()) / 1e9);
    figures.fps = double(presentedWhileSent) / (double(sent.back() - first) / 1e9);
    figures.staleShare = counted ? double(stale) / counted : 0;
    figures.staleByUs = staleByUs.empty() ? 0 : Median(staleByUs);
    figures.ageMedianMs = Median(ages);
    figures.ageP95Ms = Percentile(ages, 0.95);
    figures.frameMs = Median(frameMs);
    figures.swapMs = Median(swapMs);
    figures.lastToFinalMs = final ? (double(final->swapNs) - double(sent.back())) / 1e6 : -1;
    figures.backlog = double(afterFinal);
    figures.cpuPerFrameMs = double(programAfter - programBefore) / 1e6 / double(frames.size());
    figures.serverCpuPerFrameMs =
        server ? double(serverAfter - serverBefore) / 1e6 / double(frames.size()) : 0;
    if (std::getenv("SCENIK_BENCH_VERBOSE"))
        std::fprintf(stderr,
                     "%s %d Hz: %zu frames, %d of %d motions shown, %llu read, stale %d of %d\n",
                     program.name.c_str(), rate, frames.size(), shown + 1, count,
                     static_cast<unsigned long long>(launched.Motions()), stale, counted);
    return true;
}

namespace {

// Medians of single motions of a left drag, each sent when the one before is on screen.
bool SingleMotions(const Program& program, Launched& launched, XDriver& x, const ClientArea& area,
                   double& medianMs) {
    PressAtCentre(x, area);
    if (!MedianMotionToFrame(program, launched, x, area.x + area.width / 2,
                             area.y + area.height / 2, kSingleMotions, medianMs))
        return false;
    ReleaseWithoutTurn(x, launched);
    return true;
}

// Notches of `button` (4: away from the user, 5: towards) sent at once.
bool WheelNotches(const Program& program, Launched& launched, XDriver& x, int button,
                  WheelFigures& figures) {
    const std::uint64_t framesBefore = launched.Frames();
    if (framesBefore == 0)
        return false;
    // The distance every notch gives, step by step as the programs take it.
    float expected = launched.FrameAt(framesBefore - 1).eyeZ;
    const int direction = button == 4 ? 1 : -1;
    for (int i = 0; i < kWheelNotches; ++i)
        expected = static_cast<float>((direction / 10.0 + 1) * expected);
    const std::uint64_t swapsBefore = launched.Swaps();
    for (int i = 0; i < kWheelNotches; ++i) {
        x.Button(button, true);
        x.Button(button, false);
    }
    // All the notches go out in the flush that starts here.
    const std::uint64_t sent = SwapLog::NowNs();
    x.Sync();
    if (!launched.WaitQuiet(500, 30000)) {
        std::fprintf(stderr, "%s: frames go on after the notches\n", program.name.c_str());
        return false;
    }
    figures.frames = double(launched.Swaps() - swapsBefore);
    const std::uint64_t framesAfter = launched.Frames();
    figures.finalZoom = false;
    figures.lastToFinalMs = -1;
    for (std::uint64_t i = framesBefore; i < framesAfter; ++i) {
        const SwapLog::Frame& frame = launched.FrameAt(i);
        if (frame.swapNs != 0 && frame.eyeZ == expected) {
            figures.lastToFinalMs = (double(frame.swapNs) - double(sent)) / 1e6;
            break;
        }
    }
    for (std::uint64_t i = framesAfter; i > framesBefore; --i)
        if (launched.FrameAt(i - 1).swapNs != 0) {
            figures.finalZoom = launched.FrameAt(i - 1).eyeZ == expected;
            if (std::getenv("SCENIK_BENCH_VERBOSE"))
                std::fprintf(stderr, "%s wheel %d: %.0f frames, eye at %g for %g\n",
                             program.name.c_str(), button, figures.frames,
                             double(launched.FrameAt(i - 1).eyeZ), double(expected));
            break;
        }
    return true;
}

} // namespace

bool SinglesAndWheel(const Options& options, const Program& program, SingleFigures& figures) {
    Launched launched(program, options.shim);
    XDriver x;
    ClientArea area;
    return Ready(program, launched, x, area) &&
           SingleMotions(program, launched, x, area, figures.restoredMs) &&
           WheelNotches(program, launched, x, 4, figures.restoredWheel) &&
           Maximise(program, launched, x, area) &&
           SingleMotions(program, launched, x, area, figures.maximisedMs) &&
           WheelNotches(program, launched, x, 5, figures.maximisedWheel);
}
