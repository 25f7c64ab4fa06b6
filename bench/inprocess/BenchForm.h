// The demo form as the program builds it, with the state the benchmarks set opened up.
#pragma once

#include "demo/Unit1.h"

class BenchForm : public TForm1 {
public:
    using TForm1::TForm1;

    using TForm1::FCameraPhi;
    using TForm1::FCameraR;
    using TForm1::FCameraTheta;
    using TForm1::FCameraX;
    using TForm1::FCameraY;
    using TForm1::FDC;
    using TForm1::FDragPhi;
    using TForm1::FDragTheta;
    using TForm1::FDragX;
    using TForm1::FDragY;
    using TForm1::FInertiaTimer;
    using TForm1::FRC;
    using TForm1::FShowAxes;
    using TForm1::FSpeedPhi;
    using TForm1::FSpeedTheta;

    // Camera and drag back to their start-up values, the turn stopped.
    void ResetCamera() {
        FInertiaTimer->SetEnabled(false);
        FCameraR = 10;
        FCameraPhi = FCameraTheta = FDragPhi = FDragTheta = 0;
        FCameraX = FCameraY = FDragX = FDragY = 0;
        FSpeedPhi = FSpeedTheta = 0;
    }
};
