#include "Figures.h"

#include <cstdio>

bool Ready(const Program& program, Launched& launched, XDriver& x, ClientArea& area) {
    if (!launched.Started() || !launched.WaitSwaps(1, 30000)) {
        std::fprintf(stderr, "%s presented no frame\n", program.name.c_str());
        return false;
    }
    if (!x.FindWindow(launched.Pid(), area, 10000)) {
        std::fprintf(stderr, "%s has no window on the X server\n", program.name.c_str());
        return false;
    }
    // The end of the first move or size loop comes a moment after the window shows.
    SleepMs(500);
    if (!launched.WaitQuiet(500, 10000)) {
        std::fprintf(stderr, "%s does not settle after start-up\n", program.name.c_str());
        return false;
    }
    // The pointer rests inside, so that keys go to the window.
    x.Move(area.x + area.width / 2, area.y + area.height / 2);
    x.Sync();
    SleepMs(100);
    return true;
}
