// Start-up as the user sees it, runs of the demo and the peer alternating, each timed from
// just before the process is spawned: to its window being mapped, as another X client sees
// it; to the first presented frame, and to the first one that shows the cube; then the
// peak resident memory once start-up has settled.
#include "Figures.h"

#include "MapWatch.h"
#include "ProcStats.h"

#include <cstdio>

namespace {

struct Startup {
    std::vector<double> mappedMs, firstFrameMs, sceneMs, sceneCpuMs, peakKiB;
};

bool MeasureStartup(const Options& options, const Program& program, Startup& startup) {
    MapWatch watch; // listening before the process exists
    if (!watch.Connected()) {
        std::fprintf(stderr, "start-up: no connection to the X server\n");
        return false;
    }
    Launched launched(program, options.shim);
    std::uint64_t mappedNs = 0;
    if (!launched.Started() || !watch.WaitMapped(launched.Pid(), 30000, mappedNs)) {
        std::fprintf(stderr, "start-up: %s mapped no window\n", program.name.c_str());
        return false;
    }
    // The first frames after the map, including the one with the scene, come at once.
    if (!launched.WaitSwaps(1, 30000) || !launched.WaitQuiet(300, 10000) ||
        launched.SceneSwap() == 0) {
        std::fprintf(stderr, "start-up: %s presented no frame with the scene (%llu frames)\n",
                     program.name.c_str(), static_cast<unsigned long long>(launched.Swaps()));
        return false;
    }
    const auto since = [&](std::uint64_t ns) { return double(ns - launched.StartNs()) / 1e6; };
    startup.mappedMs.push_back(since(mappedNs));
    startup.firstFrameMs.push_back(since(launched.SwapTime(0)));
    startup.sceneMs.push_back(since(launched.SwapTime(launched.SceneSwap() - 1)));
    startup.sceneCpuMs.push_back(double(launched.SceneCpuNs()) / 1e6);
    startup.peakKiB.push_back(double(ReadMemory(launched.Pid()).peakKiB));
    return true;
}

void AddTimeRow(Rows& rows, const char* figure, const std::vector<double>& ours,
                const std::vector<double>& peer, double limit) {
    const double demo = Median(ours), theirs = Median(peer);
    rows.Add({figure, Format("%.1f ms", demo), Format("%.1f ms", theirs),
              Format("%.3f", demo / theirs), Format("<= %.2f", limit),
              Rows::Within(demo / theirs, limit)});
}

} // namespace

bool StartupFigure(const Options& options, Rows& rows) {
    const int runs = options.quick ? 5 : 21;
    Startup demo, peer;
    for (int run = 0; run < runs; ++run)
        if (!MeasureStartup(options, options.demo, demo) ||
            !MeasureStartup(options, options.peer, peer))
            return false;
    std::printf("start-up, medians of %d alternating runs: window mapped: demo %.1f ms, peer "
                "%.1f ms; frame with the scene: demo %.1f ms, peer %.1f ms\n",
                runs, Median(demo.mappedMs), Median(peer.mappedMs), Median(demo.sceneMs),
                Median(peer.sceneMs));
    AddTimeRow(rows, "start-up to window mapped (seen by X)", demo.mappedMs, peer.mappedMs, 1.05);
    AddTimeRow(rows, "start-up to first frame with the scene", demo.sceneMs, peer.sceneMs, 1.05);
    AddTimeRow(rows, "start-up to first presented frame", demo.firstFrameMs, peer.firstFrameMs,
               1.10);
    // Steadier than real time on a busy machine: what both sides had to compute.
    const double demoCpu = Median(demo.sceneCpuMs), peerCpu = Median(peer.sceneCpuMs);
    rows.Add({"CPU time to it, all threads", Format("%.1f ms", demoCpu), Format("%.1f ms", peerCpu),
              Format("%.3f", demoCpu / peerCpu), "reported", "-"});
    const double ours = Median(demo.peakKiB), theirs = Median(peer.peakKiB);
    // The ratio before the start-up was trimmed; it must not grow.
    rows.Add({"peak RSS at start-up (median)", Format("%.1f MiB", ours / 1024),
              Format("%.1f MiB", theirs / 1024), Format("%.3f", ours / theirs), "<= 1.035",
              Rows::Within(ours / theirs, 1.035)});
    return true;
}
