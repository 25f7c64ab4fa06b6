// A left drag under a flood: 1,000 real X motion events sent at once. Counts the frames
// drawn, times the last event's picture against the time one drag event takes to reach
// the screen (the frame time), checks that nothing is drawn after it and that what the
// window finally shows is the picture of the last position.
#include "Figures.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kFloodEvents = 1000;
constexpr int kSingleEvents = 20;

struct Flood {
    double frameMs = 0; // median time from one drag event to its presented frame
    double frames = 0;  // presented for one flood
    double lastMs = 0;  // from the last event to the last presented frame
    double framesAfterLast = 0;
    double framesLate = 0; // presented later than 2 frame times after the last event
    std::vector<std::uint32_t> picture;
};

// The positions of a flood around the press point. Consecutive ones always differ, and
// so do the ends of two rounds: Qt drops a move to where the pointer already is.
void FloodPosition(int round, int index, int cx, int cy, int& x, int& y) {
    x = cx - 200 + index % 400;
    y = cy + 20 * (index / 400) + 2 * round;
}

// The program started, on screen, with the left button held at the client area's centre.
struct LeftDrag {
    LeftDrag(const Options& options, const Program& program) : launched(program, options.shim) {
        ready = Ready(program, launched, x, area);
        if (!ready)
            return;
        cx = area.x + area.width / 2;
        cy = area.y + area.height / 2;
        x.Button(1, true);
        x.Sync();
        SleepMs(100);
    }

    Launched launched;
    XDriver x;
    ClientArea area;
    bool ready = false;
    int cx = 0, cy = 0;
};

bool RunFlood(const Options& options, const Program& program, int rounds, Flood& flood) {
    LeftDrag drag(options, program);
    if (!drag.ready)
        return false;
    Launched& launched = drag.launched;
    XDriver& x = drag.x;
    const ClientArea& area = drag.area;
    const int cx = drag.cx, cy = drag.cy;

    if (!MedianMotionToFrame(program, launched, x, cx, cy, kSingleEvents, flood.frameMs))
        return false;
    launched.WaitQuiet(200, 5000);

    std::vector<double> frames, lastMs, after, late;
    for (int round = 0; round < rounds; ++round) {
        const std::uint64_t before = launched.Swaps();
        for (int i = 0; i < kFloodEvents; ++i) {
            int px = 0, py = 0;
            FloodPosition(round, i, cx, cy, px, py);
            x.Move(px, py);
        }
        x.Sync();
        const std::uint64_t last = SwapLog::NowNs();
        if (!launched.WaitQuiet(1000, 60000)) {
            std::fprintf(stderr, "%s: frames go on after the flood\n", program.name.c_str());
            return false;
        }
        frames.push_back(double(launched.Swaps() - before));
        if (std::getenv("SCENIK_BENCH_VERBOSE"))
            std::fprintf(stderr, "%s flood %d: %.0f frames\n", program.name.c_str(), round,
                         frames.back());
        lastMs.push_back((double(launched.LastSwapNs()) - double(last)) / 1e6);
        after.push_back(double(launched.SwapsBetween(last, SwapLog::NowNs()).size()));
        const auto twoFrames = static_cast<std::uint64_t>(2 * flood.frameMs * 1e6);
        late.push_back(double(launched.SwapsBetween(last + twoFrames, SwapLog::NowNs()).size()));
    }
    flood.frames = Median(frames);
    flood.lastMs = Median(lastMs);
    flood.framesAfterLast = Median(after);
    flood.framesLate = Median(late);
    flood.picture = x.Grab(area);
    x.Button(1, false);
    x.Sync();
    if (flood.frames == 0 || flood.picture.empty()) {
        std::fprintf(stderr, "%s: %.0f frames for a flood, %zu pixels read back\n",
                     program.name.c_str(), flood.frames, flood.picture.size());
        return false;
    }
    return true;
}

// The picture of the last flood's last position reached with one move from the press point.
bool ReferencePicture(const Options& options, const Program& program, int rounds,
                      std::vector<std::uint32_t>& picture) {
    LeftDrag drag(options, program);
    if (!drag.ready)
        return false;
    Launched& launched = drag.launched;
    XDriver& x = drag.x;
    const ClientArea& area = drag.area;
    const int cx = drag.cx, cy = drag.cy;
    int px = 0, py = 0;
    FloodPosition(rounds - 1, kFloodEvents - 1, cx, cy, px, py);
    const std::uint64_t before = launched.Swaps();
    x.Move(px, py);
    x.Sync();
    if (!launched.WaitSwaps(before + 1, 2000) || !launched.WaitQuiet(300, 5000)) {
        std::fprintf(stderr, "%s: one move drew no frame\n", program.name.c_str());
        return false;
    }
    picture = x.Grab(area);
    x.Button(1, false);
    x.Sync();
    return !picture.empty();
}

} // namespace

bool FloodFigure(const Options& options, Rows& rows) {
    Flood demo, peer;
    std::vector<std::uint32_t> demoReference, peerReference;
    std::printf("drag under a flood of %d motion events, medians of %d floods\n", kFloodEvents,
                options.quick ? 3 : 9);
    std::fflush(stdout);
    const int rounds = options.quick ? 3 : 9;
    if (!RunFlood(options, options.demo, rounds, demo) ||
        !RunFlood(options, options.peer, rounds, peer) ||
        !ReferencePicture(options, options.demo, rounds, demoReference) ||
        !ReferencePicture(options, options.peer, rounds, peerReference)) {
        std::fprintf(stderr, "flood: could not measure\n");
        return false;
    }
    const bool demoLast = demo.picture == demoReference;
    const bool peerLast = peer.picture == peerReference;
    rows.Add({"one drag event to its picture (frame time)", Format("%.2f ms", demo.frameMs),
              Format("%.2f ms", peer.frameMs), Format("%.3f", demo.frameMs / peer.frameMs),
              "reported", "-"});
    rows.Add({Format("flood of %d events: frames drawn", kFloodEvents), Format("%.0f", demo.frames),
              Format("%.0f", peer.frames), Format("%.3f", demo.frames / peer.frames), "reported",
              "-"});
    const double demoFrames = demo.lastMs / demo.frameMs, peerFrames = peer.lastMs / peer.frameMs;
    rows.Add({"flood: last event to its picture",
              Format("%.2f ms = %.2f frames", demo.lastMs, demoFrames),
              Format("%.2f ms = %.2f frames", peer.lastMs, peerFrames),
              Format("%.3f", demo.lastMs / peer.lastMs), "<= 2 frame times",
              demoFrames <= 2 ? "met" : "MISSED"});
    rows.Add({"flood: frames drawn after the last event", Format("%.0f", demo.framesAfterLast),
              Format("%.0f", peer.framesAfterLast), "-", "reported", "-"});
    rows.Add({"flood: frames later than 2 frame times after it", Format("%.0f", demo.framesLate),
              Format("%.0f", peer.framesLate), "-", "0: nothing queued",
              demo.framesLate == 0 ? "met" : "MISSED"});
    rows.Add({"flood: final picture is the last event's", demoLast ? "yes" : "no",
              peerLast ? "yes" : "no", "-", "yes", demoLast ? "met" : "MISSED"});
    return true;
}
