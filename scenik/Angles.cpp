/*
 * Adds a rotation step to an angle, dropping whole turns first once the angle dwarfs the step.
 */
#include "Angles.h"

#include <cmath>

float AdvanceEndlessly(float angle, double step) {
    constexpr double kFarSteps = 4194304;
    const double magnitude = std::fabs(angle);
    // With a step of 0.0001 the cut begins at about 419.43.
    if (step != 0 && std::isfinite(magnitude) && magnitude >= 360 &&
        magnitude >= kFarSteps * std::fabs(step))
        angle = static_cast<float>(std::fmod(angle, 360.0));
    return static_cast<float>(angle + step);
}
