// Fast mouse input to one program, maximised on the screen it runs on: a left drag with
// motions sent at a fixed rate, single motions, and fast wheel notches. What each frame
// drew and what the program had read by its start come from the swap-log shim.
#pragma once

#include "Figures.h"

struct DragFigures {
    double sentRate = 0;    // motions per second the driver managed to send
    double fps = 0;         // frames presented per second while the motions came
    double staleShare = 0;  // frames that start on a position older than the newest read
    double staleByUs = 0;   // median over those: how long a newer position had been read
    double ageMedianMs = 0; // from a motion's send to the first frame that shows it
    double ageP95Ms = 0;
    double frameMs = 0;             // median, a frame's start to its swap's return
    double swapMs = 0;              // median, the swap call to its return
    double lastToFinalMs = -1;      // the last motion to the frame that shows it; -1: never shown
    double backlog = 0;             // frames presented after that frame
    double cpuPerFrameMs = 0;       // the program's, all threads
    double serverCpuPerFrameMs = 0; // the X server's
};

// One drag at `rate` motions per second for `seconds`, in a program of its own.
bool FastDrag(const Options& options, const Program& program, int rate, double seconds,
              DragFigures& figures);

struct WheelFigures {
    double frames = 0;
    bool finalZoom = false;    // the last frame shows the distance all the notches give
    double lastToFinalMs = -1; // the last notch to the first frame with that distance
};

struct SingleFigures {
    double restoredMs = 0, maximisedMs = 0; // one motion to its frame, medians
    WheelFigures restoredWheel, maximisedWheel;
};

// Single motions of a left drag and then 50 wheel notches at once, at the designed size
// and maximised, in one program.
bool SinglesAndWheel(const Options& options, const Program& program, SingleFigures& figures);
