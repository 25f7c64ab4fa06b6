// Rotation inertia: after a flick the view keeps turning and slows down evenly.
#include "Captions.h"
#include "Scenik.h"

#include <cmath>

int Sign(double x) {
    if (x == 0 || std::isnan(x))
        return 0;
    return x > 0 ? 1 : -1;
}

namespace {

// An angle is kept below 2^22 of its steps, where single precision still adds a step
// as at least two units in the last place. No turn of ordinary use gets that far.
constexpr double kFarSteps = 4194304;

// Takes whole turns off an angle that has grown too far for `step` to advance it; the
// view is the same.
float KeepTurning(float angle, double step) {
    const double magnitude = std::fabs(angle);
    if (step != 0 && std::isfinite(magnitude) && magnitude >= 360 &&
        magnitude >= kFarSteps * std::fabs(step))
        return static_cast<float>(std::fmod(angle, 360.0));
    return angle;
}

} // namespace

void TScenik::InertiaTimerTick(TObject*) {
    const double interval = FInertiaTimer->Interval();
    const double stepPhi = interval * FSpeedPhi * 0.01;
    const double stepTheta = interval * FSpeedTheta * 0.01;
    FCameraPhi = static_cast<float>(KeepTurning(FCameraPhi, stepPhi) + stepPhi);
    FCameraTheta = static_cast<float>(KeepTurning(FCameraTheta, stepTheta) + stepTheta);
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
