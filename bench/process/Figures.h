// The whole-process figures, each measured on the demo and on the peer program in turn
// under the same X server and environment. Each returns false when it could not measure.
#pragma once

#include "Launch.h"
#include "Rows.h"
#include "XDriver.h"

struct Options {
    bool quick = false;
    int fastMouseRuns = 0; // runs of each program and rate; 0: 3, or 1 when quick
    std::string shim;      // the swap log
    std::string allocShim; // the allocation counter, for the long sessions
    Program demo{"demo", ""};
    Program peer{"peer", ""};
};

bool StartupFigure(const Options& options, Rows& rows);
bool SessionFigures(const Options& options, Rows& rows); // idle, timer rate, memory
bool FloodFigure(const Options& options, Rows& rows);
// Fast drags, single motions and wheel notches, maximised on the server's screen.
bool FastMouseFigure(const Options& options, Rows& rows);

// Started, on screen with its first frame presented and settled; false with a message.
bool Ready(const Program& program, Launched& launched, XDriver& x, ClientArea& area);

// With the left button held at (cx, cy), sends `count` single motions, each once the one
// before is on screen, and gives the median time from a motion's send to the swap that
// shows it; false with a message when a motion drew no frame.
bool MedianMotionToFrame(const Program& program, Launched& launched, XDriver& x, int cx, int cy,
                         int count, double& medianMs);
