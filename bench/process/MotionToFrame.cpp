#include "Figures.h"

#include <cstdio>

bool MedianMotionToFrame(const Program& program, Launched& launched, XDriver& x, int cx, int cy,
                         int count, double& medianMs) {
    std::vector<double> latencies;
    for (int i = 1; i <= count; ++i) {
        const std::uint64_t before = launched.Swaps();
        // Timed from the send: the frame can be on screen before the driver's round trip
        // returns to it.
        const std::uint64_t sent = SwapLog::NowNs();
        x.Move(cx + 3 * i, cy + (i % 2));
        x.Sync();
        if (!launched.WaitSwaps(before + 1, 2000)) {
            std::fprintf(stderr, "%s: a motion drew no frame\n", program.name.c_str());
            return false;
        }
        latencies.push_back((double(launched.SwapTime(before)) - double(sent)) / 1e6);
        SleepMs(30);
    }
    medianMs = Median(latencies);
    return true;
}
