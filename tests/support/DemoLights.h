// Where the demo's lights 2-4 are in eye coordinates once the camera at its start (10 units
// out on z) has placed them: the demo's (-2, 0, 1), (2, 0, 1) and (0, -10, 10), each moved
// 10 back. On Windows, include it after <windows.h>, which GL's header needs.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace demo_lights {

struct EyeLight {
    GLenum light;
    GLfloat position[4];
};

inline constexpr EyeLight kAtStart[] = {
    {GL_LIGHT2, {-2, 0, -9, 1}}, {GL_LIGHT3, {2, 0, -9, 1}}, {GL_LIGHT4, {0, -10, 0, 1}}};

// In the form's context, which must be current (it is after a frame).
inline void ExpectWhereTheStartPutsThem() {
    for (const EyeLight& expected : kAtStart) {
        GLfloat position[4] = {};
        glGetLightfv(expected.light, GL_POSITION, position);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(position[i], expected.position[i], 1e-4)
                << "light " << expected.light - GL_LIGHT0 << ", coordinate " << i;
    }
}

} // namespace demo_lights
