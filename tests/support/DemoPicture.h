// What the demo's unmoved cube looks like, worked out from the fixed-function lighting
// model rather than taken from a picture: the front face faces the eye at distance 9,
// lit per vertex and shaded smoothly between its corners.
#pragma once

#include <algorithm>
#include <cmath>

namespace demo_picture {

constexpr double kMaterialBlue = 150.0 / 255; // glColor3ub(0, 0, 150), ambient and diffuse
constexpr double kGlobalAmbient = 0.5;        // the demo's ambient level
constexpr double kLight1Diffuse = 0.5;        // grey, directional along the view axis
constexpr double kLight4Diffuse = 0.3;        // spot at eye (0, -10, 0) into the screen
constexpr double kLight4CutOffDegrees = 60;
constexpr double kFaceZ = -9; // the front face in eye coordinates, corners at x, y = ±1

// Blue (0 to 255) at the centre of the front face, for a choice of the two lights that
// add to a pure blue material. Lights 2 and 3 (yellow and green) have no blue, and lie in
// the face's plane besides, so they add nothing.
inline double FrontFaceCentreBlue(bool light1 = true, bool light4 = true) {
    const double pi = std::acos(-1.0);
    double sum = 0;
    for (double x : {-1.0, 1.0}) {
        for (double y : {-1.0, 1.0}) {
            // From the corner to light 4; the normal is (0, 0, 1).
            const double lx = 0 - x, ly = -10 - y, lz = 0 - kFaceZ;
            const double length = std::sqrt(lx * lx + ly * ly + lz * lz);
            const double normalDotLight = std::max(0.0, lz / length);
            // The spot direction (0, 0, -1) against the direction from light to corner.
            const double spotCos = (-lz) * -1 / length;
            const bool inCone = spotCos >= std::cos(kLight4CutOffDegrees * pi / 180);
            double intensity = kGlobalAmbient;
            if (light1)
                intensity += kLight1Diffuse * 1.0; // N.L = 1
            if (light4 && inCone)
                intensity += kLight4Diffuse * normalDotLight;
            sum += std::min(1.0, kMaterialBlue * intensity);
        }
    }
    // At the centre the smooth shading gives the mean of the corners.
    return 255 * sum / 4;
}

// Where the front face lands in a client area of the given size, in pixels from the
// top left: the frustum is 0.1 wide on each side at the near distance 0.3, and its
// height follows the window's shape.
struct ScreenBox {
    double left, right, top, bottom;
};

inline ScreenBox FrontFaceOnScreen(int width, int height) {
    const double aspect = static_cast<double>(
        static_cast<float>(static_cast<long double>(height) / static_cast<long double>(width)));
    const double ndcX = (0.3 / 0.1) * 1 / -kFaceZ;
    const double ndcY = (0.3 / (0.1 * aspect)) * 1 / -kFaceZ;
    return {(1 - ndcX) / 2 * width, (1 + ndcX) / 2 * width, (1 - ndcY) / 2 * height,
            (1 + ndcY) / 2 * height};
}

} // namespace demo_picture
