// Rotation inertia: after a flick the view keeps turning and slows down evenly.
#include "Angles.h"
#include "Captions.h"
#include "Scenik.h"

#include <cmath>

namespace {

// `speed` less `by`, in single precision. A step below half a unit in the last place of a
// fast speed would round back to the speed itself, and a weak friction would never end the
// turn: the speed then comes down by that one unit.
float Slowed(float speed, float by) {
    const float slowed = speed - by;
    if (slowed == speed && by != 0)
        return std::nextafter(speed, 0.0f);
    return slowed;
}

} // namespace

int scenik::Sign(double x) {
    if (x == 0 || std::isnan(x))
        return 0;
    return x > 0 ? 1 : -1;
}

void TScenik::InertiaTimerTick(TObject*) {
    const double interval = FInertiaTimer->Interval();
    const double stepPhi = interval * FSpeedPhi * 0.01;
    const double stepTheta = interval * FSpeedTheta * 0.01;
    if (FFriction > 0) {
        FCameraPhi = static_cast<float>(FCameraPhi + stepPhi);
        FCameraTheta = static_cast<float>(FCameraTheta + stepTheta);
    } else {
        // Without friction the turn never ends: keep the angles where a step still counts.
        FCameraPhi = AdvanceEndlessly(FCameraPhi, stepPhi);
        FCameraTheta = AdvanceEndlessly(FCameraTheta, stepTheta);
    }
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
    FSpeedPhi = Slowed(FSpeedPhi, dPhi);
    FSpeedTheta = Slowed(FSpeedTheta, dTheta);
    if (std::fabs(double(FSpeedPhi)) < 0.01 && std::fabs(double(FSpeedTheta)) < 0.01) {
        FSpeedPhi = 0;
        FSpeedTheta = 0;
        FInertiaTimer->SetEnabled(false);
    }
    if (FShowInfo)
        SetCaption(SpeedText(FSpeedPhi, FSpeedTheta));
}
