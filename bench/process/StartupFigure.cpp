// Process start to the first presented frame, whole process, runs of the demo and the
// peer alternating.
#include "Figures.h"

#include <cstdio>

namespace {

bool StartupMs(const Options& options, const Program& program, double& ms) {
    Launched launched(program, options.shim);
    if (!launched.Started() || !launched.WaitSwaps(1, 30000)) {
        std::fprintf(stderr, "start-up: %s presented no frame\n", program.name.c_str());
        return false;
    }
    ms = double(launched.SwapTime(0) - launched.StartNs()) / 1e6;
    return true;
}

} // namespace

bool StartupFigure(const Options& options, Rows& rows) {
    const int runs = options.quick ? 3 : 9;
    std::vector<double> demo, peer;
    for (int run = 0; run < runs; ++run) {
        double ms = 0;
        if (!StartupMs(options, options.demo, ms))
            return false;
        demo.push_back(ms);
        if (!StartupMs(options, options.peer, ms))
            return false;
        peer.push_back(ms);
    }
    const double ours = Median(demo), theirs = Median(peer);
    std::printf("start-up to first presented frame, median of %d: demo %.1f ms, peer %.1f ms\n",
                runs, ours, theirs);
    rows.Add({"start-up to first presented frame", Format("%.1f ms", ours),
              Format("%.1f ms", theirs), Format("%.3f", ours / theirs), "<= 1.10",
              Rows::Within(ours / theirs, 1.10)});
    return true;
}
