// Fast mouse figures of the demo and the peer, maximised on this server's screen: a left
// drag with motions at 125, 1000 and 8000 a second, single motions, fast wheel notches.
// The programs run alternately, each run in a process of its own; the rows hold medians.
#include "FastMouse.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace {

// A rate is passed around as its index here, which also selects the slot in Runs::drags. The
// printed heading and the row prefix spell the three rates out, so a change here has to be
// repeated there.
constexpr int kRates[] = {125, 1000, 8000};
constexpr int kRateCount = 3;
// At 8000 Hz this makes 24000 motions. FastDrag fails once the swap log's motion ring is full, so
// a longer drag or a higher rate has to stay below that size.
constexpr double kDragSeconds = 3;
// A share, while the stale figure is picked in percent; the check multiplies this by 100 before
// comparing.
constexpr double kStaleLimit = 0.02;
// Has to equal the count that FastMouse.cpp really sends, since the verdict on wheel frames
// compares against it.
constexpr double kWheelNotches = 50;

using Pick = std::function<double(const DragFigures&)>;

// The results of one program, with one entry per repetition in each vector. Figures are reduced to
// medians only when a row is built, so medians of different figures may come from different runs.
struct Runs {
    std::vector<DragFigures> drags[kRateCount];
    std::vector<SingleFigures> singles;

    // `rate` is an index into kRates, not a frequency. A run that never showed the final angle
    // contributes its -1 like any other value: of -1, 5 and 7 the median is 5, and it turns
    // negative only when two of three runs failed to show it.
    double Drag(int rate, const Pick& pick) const {
        std::vector<double> values;
        for (const DragFigures& f : drags[rate])
            values.push_back(pick(f));
        return Median(values);
    }
    double Single(const std::function<double(const SingleFigures&)>& pick) const {
        std::vector<double> values;
        for (const SingleFigures& f : singles)
            values.push_back(pick(f));
        return Median(values);
    }
};

// Three values, one a rate, as "a / b / c".
std::string Triple(const Runs& runs, const Pick& pick, const char* format) {
    std::string text;
    for (int r = 0; r < kRateCount; ++r) {
        if (r)
            text += " / ";
        // Only a median of -1, from a final angle that was not shown, is negative by design, so
        // the sign alone selects the word.
        const double value = runs.Drag(r, pick);
        text += value < 0 ? std::string("never") : Format(format, value);
    }
    return text;
}

std::string Ratios(const Runs& ours, const Runs& peer, const Pick& pick) {
    std::string text;
    for (int r = 0; r < kRateCount; ++r) {
        if (r)
            text += " / ";
        // Divides median by median at the same rate, rather than taking the median of per-run
        // ratios. A peer value of zero or below gives a dash, which also avoids dividing by zero.
        const double p = peer.Drag(r, pick);
        text += p > 0 ? Format("%.2f", ours.Drag(r, pick) / p) : std::string("-");
    }
    return text;
}

// "met" when `holds` is true at every rate, else the rates where it is not.
std::string EveryRate(const std::function<bool(int)>& holds) {
    // Collects the failing rates in the order of kRates: if only the first holds, the result is
    // "MISSED at 1000, 8000 Hz".
    std::string missed;
    for (int r = 0; r < kRateCount; ++r)
        if (!holds(r))
            missed += (missed.empty() ? "" : ", ") + std::to_string(kRates[r]);
    return missed.empty() ? "met" : "MISSED at " + missed + " Hz";
}

} // namespace

// Measures everything first and adds rows only afterwards, so a failed run returns false with
// `rows` untouched.
bool FastMouseFigure(const Options& options, Rows& rows) {
    XDriver screen;
    int width = 0, height = 0;
    screen.ScreenSize(width, height);
    // An explicit run count wins over the quick setting; zero or less falls back to 1 run when
    // quick and 3 otherwise.
    const int repetitions = options.fastMouseRuns > 0 ? options.fastMouseRuns
                            : options.quick           ? 1
                                                      : 3;
    std::printf("fast mouse on %dx%d: left drags of %.0f s at 125, 1000 and 8000 motions a "
                "second, single motions, %d wheel notches; medians of %d alternating runs\n",
                width, height, kDragSeconds, int(kWheelNotches), repetitions);
    // Flushed so that the heading is visible during the long runs and stays ahead of messages on
    // stderr when the output is redirected.
    std::fflush(stdout);
    Runs ours, peer;
    for (int rep = 0; rep < repetitions; ++rep) {
        // Alternating, and which program goes first alternates too.
        const bool demoFirst = rep % 2 == 0;
        for (int r = 0; r < kRateCount; ++r)
            for (int side = 0; side < 2; ++side) {
                // True for side 0 when the demo goes first and for side 1 when it does not:
                // repetition 0 runs demo then peer, repetition 1 peer then demo. Slow drift of the
                // machine thus falls on both programs.
                const bool demo = (side == 0) == demoFirst;
                DragFigures figures;
                if (!FastDrag(options, demo ? options.demo : options.peer, kRates[r], kDragSeconds,
                              figures)) {
                    std::fprintf(stderr, "fast mouse: could not measure the drag\n");
                    return false;
                }
                (demo ? ours : peer).drags[r].push_back(figures);
            }
        // Comes after the drags at all three rates and uses the same order of programs within the
        // repetition.
        for (int side = 0; side < 2; ++side) {
            const bool demo = (side == 0) == demoFirst;
            SingleFigures figures;
            if (!SinglesAndWheel(options, demo ? options.demo : options.peer, figures)) {
                std::fprintf(stderr, "fast mouse: could not measure single motions\n");
                return false;
            }
            (demo ? ours : peer).singles.push_back(figures);
        }
    }

    const std::string prefix = Format("fast drag %dx%d, 125/1000/8000 Hz: ", width, height);
    // Builds one drag row with both programs' values at each rate. The verdict arrives as finished
    // text, and `ratio` is off for figures where a quotient would say little, such as a share or a
    // count that is often zero.
    const auto row = [&](const char* figure, const Pick& pick, const char* format,
                         const std::string& goal, const std::string& verdict, bool ratio) {
        rows.Add({prefix + figure, Triple(ours, pick, format), Triple(peer, pick, format),
                  ratio ? Ratios(ours, peer, pick) : "-", goal, verdict});
    };
    const Pick sentRate = [](const DragFigures& f) { return f.sentRate; };
    const Pick fps = [](const DragFigures& f) { return f.fps; };
    const Pick stale = [](const DragFigures& f) { return 100 * f.staleShare; };
    const Pick ageMedian = [](const DragFigures& f) { return f.ageMedianMs; };
    const Pick ageP95 = [](const DragFigures& f) { return f.ageP95Ms; };
    const Pick frame = [](const DragFigures& f) { return f.frameMs; };
    const Pick swap = [](const DragFigures& f) { return f.swapMs; };
    const Pick last = [](const DragFigures& f) { return f.lastToFinalMs; };
    const Pick backlog = [](const DragFigures& f) { return f.backlog; };
    const Pick cpu = [](const DragFigures& f) { return f.cpuPerFrameMs; };
    const Pick server = [](const DragFigures& f) { return f.serverCpuPerFrameMs; };

    row("motions sent per second", sentRate, "%.0f", "reported", "-", false);
    row("frames per second", fps, "%.0f", "reported", "-", true);
    row("frames starting on a stale position", stale, "%.1f %%", "< 2 % at every rate",
        EveryRate([&](int r) { return ours.Drag(r, stale) < 100 * kStaleLimit; }), false);
    row(
        "stale starts: the newer position read before (us)",
        [](const DragFigures& f) { return f.staleByUs; }, "%.0f", "reported", "-", false);
    row("frame F, start to swap return (ms)", frame, "%.2f", "reported", "-", true);
    row("swap S, call to return (ms)", swap, "%.2f", "reported", "-", true);
    row("picture's age, median (ms)", ageMedian, "%.2f", "reported", "-", true);
    // The limit comes from the demo's own medians at the same rate, and only the frame time gets
    // the 10 % margin: a frame of 2 ms and a swap of 1 ms allow 1.1 * 2 + 1 = 3.2 ms.
    row("picture's age, 95th percentile (ms)", ageP95, "%.2f", "<= 1.1 F + S",
        EveryRate([&](int r) {
            return ours.Drag(r, ageP95) <= 1.1 * ours.Drag(r, frame) + ours.Drag(r, swap);
        }),
        true);
    row("last motion to the final angle (ms)", last, "%.2f", "reported", "-", true);
    // The exact comparison with zero applies to the median, so with three runs a single run with
    // late frames does not miss the goal.
    row("frames after the final angle's", backlog, "%.0f", "0: no backlog",
        EveryRate([&](int r) { return ours.Drag(r, backlog) == 0; }), false);
    // Judged against the peer's median at the same rate, not a fixed limit; equal values meet it.
    row("CPU per frame, all threads (ms)", cpu, "%.2f", "<= peer",
        EveryRate([&](int r) { return ours.Drag(r, cpu) <= peer.Drag(r, cpu); }), true);
    row("X server CPU per frame (ms)", server, "%.2f", "reported", "-", true);

    // The counterpart of `row` for figures without a rate. It needs a positive peer value and a
    // demo value that is not negative before it gives a ratio, so "never" on either side leaves a
    // dash.
    const auto singleRow =
        [&](const std::string& figure, const std::function<double(const SingleFigures&)>& pick,
            const char* format, const std::string& goal, const std::string& verdict) {
            const double o = ours.Single(pick), p = peer.Single(pick);
            rows.Add({Format("%dx%d, ", width, height) + figure,
                      o < 0 ? std::string("never") : Format(format, o),
                      p < 0 ? std::string("never") : Format(format, p),
                      p > 0 && o >= 0 ? Format("%.3f", o / p) : "-", goal, verdict});
        };
    singleRow(
        "one motion to its frame, 870x500 (ms)",
        [](const SingleFigures& f) { return f.restoredMs; }, "%.2f", "reported", "-");
    singleRow(
        "one motion to its frame, maximised (ms)",
        [](const SingleFigures& f) { return f.maximisedMs; }, "%.2f", "reported", "-");
    // The inner lambda copies `maximised` because it outlives this call as the pick; a reference
    // would dangle once wheelFrames returns.
    const auto wheelFrames = [&](bool maximised) {
        return [maximised](const SingleFigures& f) {
            return (maximised ? f.maximisedWheel : f.restoredWheel).frames;
        };
    };
    const auto wheelLast = [&](bool maximised) {
        return [maximised](const SingleFigures& f) {
            return (maximised ? f.maximisedWheel : f.restoredWheel).lastToFinalMs;
        };
    };
    // "yes", or in how many of the runs.
    const auto finalShown = [&](const Runs& runs, bool maximised) {
        // Adds each finalZoom as 0 or 1. The pair holds whether every run succeeded, for the
        // verdict, and the text for the cell, such as "2 of 3 runs".
        std::size_t shown = 0;
        for (const SingleFigures& f : runs.singles)
            shown += (maximised ? f.maximisedWheel : f.restoredWheel).finalZoom;
        return std::make_pair(shown == runs.singles.size(),
                              shown == runs.singles.size()
                                  ? std::string("yes")
                                  : Format("%zu of %zu runs", shown, runs.singles.size()));
    };
    // The two sizes also differ in direction: SinglesAndWheel sends button 4 at the restored size
    // and button 5 once maximised.
    for (const bool maximised : {false, true}) {
        const char* size = maximised ? "maximised" : "870x500";
        // Frame counts this small are exact in a double, so == needs no tolerance. Fewer frames
        // than notches miss the goal, and so do more.
        const double frames = ours.Single(wheelFrames(maximised));
        singleRow(Format("50 wheel notches, %s: frames", size), wheelFrames(maximised), "%.0f",
                  "50: one a notch", frames == kWheelNotches ? "met" : "MISSED");
        const auto oursFinal = finalShown(ours, maximised), peerFinal = finalShown(peer, maximised);
        // Stricter than the median rows: one run that ends on another distance is enough to miss.
        rows.Add({Format("%dx%d, 50 wheel notches, %s: final zoom shown", width, height, size),
                  oursFinal.second, peerFinal.second, "-", "yes",
                  oursFinal.first ? "met" : "MISSED"});
        // The first frame with the expected distance counts here, whereas the row above looks at
        // the last presented one; a median of -1 prints as "never".
        singleRow(Format("50 wheel notches, %s: last notch to final zoom (ms)", size),
                  wheelLast(maximised), "%.2f", "reported", "-");
    }
    return true;
}
