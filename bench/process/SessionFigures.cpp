// One session of each program: idle with nothing happening, an inertia turn (its tick
// rate), idle after the turn has stopped, then the animation (its tick rate) with the
// resident memory before and after.
#include "Figures.h"

#include "ProcStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Times are in milliseconds, flickStep in pixels per drag step. animationMs must be at least
// rateMs + 500, because RunSession sleeps for what is left of it.
struct Timing {
    int idleMs, rateMs, animationMs, flickStep;
};

// What RunSession measured of one program. It is filled step by step, so after a failure just the
// earlier parts hold values.
struct Session {
    ProcCounters idle, idleAfterTurn;
    double inertiaRate = 0, animationRate = 0;
    std::uint64_t turnTicks = 0;
    ProcMemory started, beforeAnimation, afterAnimation;
    double allocationsPerFrame = 0; // over the animation
};

// Reads the counters before and after the sleep and returns the differences, except for the
// threads, which are the number at the end.
ProcCounters IdleFor(pid_t pid, int milliseconds) {
    const ProcCounters before = ReadCounters(pid);
    SleepMs(milliseconds);
    const ProcCounters after = ReadCounters(pid);
    return {after.cpuTicks - before.cpuTicks, after.voluntarySwitches - before.voluntarySwitches,
            after.threads};
}

// Frames per second presented over the next `milliseconds`.
double RateOver(const Launched& launched, int milliseconds) {
    const std::uint64_t from = SwapLog::NowNs();
    SleepMs(milliseconds);
    const std::vector<std::uint64_t> times = launched.SwapsBetween(from, SwapLog::NowNs());
    if (times.size() < 2)
        return 0;
    // Counts intervals, not frames: 201 frames with 2 s between the first and the last give 100/s.
    // Dividing by that span and not by the window keeps a turn that stops early from lowering the
    // rate. Fewer than two frames have no interval and give 0, which RunSession takes as a
    // failure.
    return double(times.size() - 1) / (double(times.back() - times.front()) / 1e9);
}

// Takes all measurements from one process, so their order matters: start-up memory and the first
// idle period come before any button or key is sent, and the second idle period needs the turn to
// have ended. The program is ended on every return, when `launched` goes out of scope.
bool RunSession(const Options& options, const Program& program, const Timing& timing,
                Session& session) {
    // The allocation shim is needed for Allocations(), which the per-frame figure uses.
    Launched launched(program, options.shim + " " + options.allocShim);
    XDriver x;
    ClientArea area;
    if (!Ready(program, launched, x, area))
        return false;
    const pid_t pid = launched.Pid();
    session.started = ReadMemory(pid);
    session.idle = IdleFor(pid, timing.idleMs);

    // A flick: the last step of the drag is the speed of the turn.
    const int cx = area.x + area.width / 2, cy = area.y + area.height / 2;
    x.Button(1, true);
    x.Sync();
    SleepMs(50);
    // Ready left the pointer at the centre. With a flickStep of 20 it goes to 20, 40 and 60 px
    // right of it, with 40 ms after each step.
    for (int step = 1; step <= 3; ++step) {
        x.Move(cx + step * timing.flickStep, cy);
        x.Sync();
        SleepMs(40);
    }
    x.Button(1, false);
    x.Sync();
    // The start of the turn's count, taken once the server has handled the release; frames drawn
    // during the drag stay out of turnTicks.
    const std::uint64_t released = launched.Swaps();
    SleepMs(500);
    session.inertiaRate = RateOver(launched, timing.rateMs);
    // Must succeed before the next two readings: frames still to come would be missing from
    // turnTicks and would count as work in the idle period.
    if (!launched.WaitQuiet(300, 120000)) {
        std::fprintf(stderr, "%s: the inertia turn does not stop\n", program.name.c_str());
        return false;
    }
    session.turnTicks = launched.Swaps() - released;
    session.idleAfterTurn = IdleFor(pid, timing.idleMs);

    // Growth is counted from half a second in, after the first key's own allocations.
    x.Key("q");
    x.Sync();
    SleepMs(500);
    session.beforeAnimation = ReadMemory(pid);
    // Both counts start at the same point, so that their differences below cover the same stretch
    // of animation.
    const std::uint64_t allocations = launched.Allocations(), frames = launched.Swaps();
    session.animationRate = RateOver(launched, timing.rateMs);
    // Fills the animation up to animationMs. In a quick run, 500 ms and the 2000 ms of the rate
    // have passed, so 5500 of the 8000 are left.
    SleepMs(timing.animationMs - timing.rateMs - 500);
    session.afterAnimation = ReadMemory(pid);
    // At least one frame is assumed, to avoid a division by zero.
    session.allocationsPerFrame = double(launched.Allocations() - allocations) /
                                  double(std::max<std::uint64_t>(launched.Swaps() - frames, 1));
    x.Key("q");
    x.Sync();
    if (session.animationRate == 0 || session.inertiaRate == 0) {
        std::fprintf(stderr, "%s: no frames while turning (inertia %.1f/s, animation %.1f/s)\n",
                     program.name.c_str(), session.inertiaRate, session.animationRate);
        return false;
    }
    // A program that ended on the way would have left zeros from /proc in the session, so its
    // figures are not used.
    return launched.Alive();
}

std::string Ratio(double ours, double peer) {
    // A peer value of 0, such as no CPU ticks while idle, has no ratio.
    return peer > 0 ? Format("%.3f", ours / peer) : "-";
}

void AddIdleRows(Rows& rows, const char* when, int seconds, const ProcCounters& ours,
                 const ProcCounters& peer) {
    rows.Add({Format("idle %s, %d s: CPU ticks", when, seconds), Format("%ld", ours.cpuTicks),
              Format("%ld", peer.cpuTicks), Ratio(ours.cpuTicks, peer.cpuTicks), "0",
              ours.cpuTicks == 0 ? "met" : "MISSED"});
    // With 20 switches of the peer, up to 22 pass; with 0, just 0 does.
    const bool within = ours.voluntarySwitches <= 1.1 * peer.voluntarySwitches;
    rows.Add({Format("idle %s, %d s: voluntary switches", when, seconds),
              Format("%ld", ours.voluntarySwitches), Format("%ld", peer.voluntarySwitches),
              Ratio(ours.voluntarySwitches, peer.voluntarySwitches), "<= 1.1 x peer",
              within ? "met" : "MISSED"});
}

void AddRateRow(Rows& rows, const char* figure, double ours, double peer) {
    // 98/s to 102/s pass. The peer's rate is shown but does not affect the verdict.
    const bool precise = std::fabs(ours - 100) <= 2;
    rows.Add({figure, Format("%.1f/s", ours), Format("%.1f/s", peer), Ratio(ours, peer),
              "100/s +-2 %", precise ? "met" : "MISSED"});
}

} // namespace

bool SessionFigures(const Options& options, Rows& rows) {
    const Timing timing =
        options.quick ? Timing{3000, 2000, 8000, 12} : Timing{10000, 5000, 60000, 20};
    Session demo, peer;
    // The pairs hold pointers, so RunSession fills `demo` and `peer` themselves. The sessions run
    // one after the other, each program ended before the next starts. Rows are added after both
    // have succeeded, so a failed session leaves none from this function.
    for (auto [program, session] :
         {std::pair{&options.demo, &demo}, std::pair{&options.peer, &peer}}) {
        std::printf("session of the %s: idle, inertia turn, idle, %d s of animation\n",
                    program->name.c_str(), timing.animationMs / 1000);
        std::fflush(stdout);
        if (!RunSession(options, *program, timing, *session))
            return false;
    }
    const int idleSeconds = timing.idleMs / 1000;
    AddIdleRows(rows, "after start-up", idleSeconds, demo.idle, peer.idle);
    AddIdleRows(rows, "after a stopped turn", idleSeconds, demo.idleAfterTurn, peer.idleAfterTurn);
    AddRateRow(rows, "inertia ticks per second", demo.inertiaRate, peer.inertiaRate);
    AddRateRow(rows, "Timer1 ticks per second", demo.animationRate, peer.animationRate);
    rows.Add({Format("inertia turn of a %d px flick: ticks", timing.flickStep),
              Format("%llu", static_cast<unsigned long long>(demo.turnTicks)),
              Format("%llu", static_cast<unsigned long long>(peer.turnTicks)),
              Ratio(double(demo.turnTicks), double(peer.turnTicks)), "same",
              demo.turnTicks == peer.turnTicks ? "met" : "MISSED"});

    const auto mib = [](long kib) { return Format("%.1f MiB", kib / 1024.0); };
    // The peak is a high-water mark: it covers everything since the process began, and the later
    // reading includes start-up as well.
    const double startRatio = double(demo.started.peakKiB) / double(peer.started.peakKiB);
    rows.Add({"peak RSS after start-up", mib(demo.started.peakKiB), mib(peer.started.peakKiB),
              Format("%.3f", startRatio), "<= 1.05", Rows::Within(startRatio, 1.05)});
    const double endRatio =
        double(demo.afterAnimation.peakKiB) / double(peer.afterAnimation.peakKiB);
    rows.Add({Format("peak RSS after %d s of animation", timing.animationMs / 1000),
              mib(demo.afterAnimation.peakKiB), mib(peer.afterAnimation.peakKiB),
              Format("%.3f", endRatio), "<= 1.05", Rows::Within(endRatio, 1.05)});
    // Uses resident memory, which can shrink, unlike the peak. A negative difference is printed
    // with its sign and counts as met.
    const long demoGrowth = demo.afterAnimation.residentKiB - demo.beforeAnimation.residentKiB;
    const long peerGrowth = peer.afterAnimation.residentKiB - peer.beforeAnimation.residentKiB;
    rows.Add({Format("RSS growth from 0.5 s to %d s of animation", timing.animationMs / 1000),
              Format("%+ld KiB", demoGrowth), Format("%+ld KiB", peerGrowth), "-", "none",
              demoGrowth <= 0 ? "met" : "MISSED"});
    // Where growth comes from: the heap allocations of one animation frame, ours being the
    // toolkit's and the driver's when it equals the peer's.
    rows.Add({"heap allocations per animation frame", Format("%.2f", demo.allocationsPerFrame),
              Format("%.2f", peer.allocationsPerFrame),
              Ratio(demo.allocationsPerFrame, peer.allocationsPerFrame), "<= peer's",
              demo.allocationsPerFrame <= peer.allocationsPerFrame ? "met" : "MISSED"});
    return true;
}
