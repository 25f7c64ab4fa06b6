// Rotation inertia: after a flick the view keeps turning and slows down evenly.
#include "Captions.h"
#include "Scenik.h"

#include <cmath>

int Sign(double x) {
    if (x == 0 || std::isnan(x))
        return 0;
    return x > 0 ? 1 : -1;
}

void TScenik::InertiaTimerTick(TObject*) {
    const double interval = FInertiaTimer->Interval();
    FCameraPhi = static_cast<float>(FCameraPhi + interval * FSpeedPhi * 0.01);
    FCameraTheta = static_cast<float>(FCameraTheta + interval * FSpeedTheta * 0.01);
    RenderFrame();
    if (!(FFriction > 0))
        return;
    auto dPhi = static_cast<float>(Sign(FSpeedPhi) * double(FFriction) * interval * 0.01);
    auto dTheta = static_cast<float>(Sign(FSpeedTheta) * double(FFriction) * interval * 0.01);
    // A speed never crosses zero.
    if (std::fabs(FSpeedPhi) < std::fabs(dPhi))
        dPhi = FSpeedPhi;
    if (std::fabs(FSpeedTheta) < std::fabs(dTheta))
        dTheta = FSpeedTheta;
    FSpeedPhi = FSpeedPhi - dPhi;
    FSpeedTheta = FSpeedTheta - dTheta;
    if (std::fabs(double(FSpeedPhi)) < 0.01 && std::fabs(double(FSpeedTheta)) < 0.01) {
        FSpeedPhi = 0;
        FSpeedTheta = 0;
        FInertiaTimer->SetEnabled(false);
    }
    if (FShowInfo)
        SetCaption(SpeedText(FSpeedPhi, FSpeedTheta));
}
