/*
 * Reads OpenGL state and pixels back for assertions. The query helpers start from zeros, so a
 * query that GL rejects gives zeros instead of garbage; they need a current context. FrameGrab
 * copies the back buffer inside a swap observer, and At reads only that copy.
 */
#include "GlState.h"

#include "host/internal/Testing.h"

std::array<float, 4> GetFloat4(GLenum pname) {
    std::array<float, 4> values{};
    glGetFloatv(pname, values.data());
    return values;
}

std::array<float, 16> GetMatrix(GLenum pname) {
    std::array<float, 16> values{};
    glGetFloatv(pname, values.data());
    return values;
}

std::array<float, 4> GetLight4(GLenum light, GLenum pname) {
    std::array<float, 4> values{};
    glGetLightfv(light, pname, values.data());
    return values;
}

float GetLight1(GLenum light, GLenum pname) {
    float value = 0;
    glGetLightfv(light, pname, &value);
    return value;
}

std::array<float, 4> GetFog4(GLenum pname) {
    return GetFloat4(pname);
}

float GetFloat1(GLenum pname) {
    float value = 0;
    glGetFloatv(pname, &value);
    return value;
}

int GetInteger1(GLenum pname) {
    GLint value = 0;
    glGetIntegerv(pname, &value);
    return value;
}

bool IsEnabled(GLenum capability) {
    return glIsEnabled(capability) == GL_TRUE;
}

FrameGrab::FrameGrab() {
    FObserver = HostTesting::AddSwapObserver([this](HDC) {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        FWidth = viewport[2];
        FHeight = viewport[3];
        FPixels.assign(static_cast<std::size_t>(FWidth) * FHeight * 4, 0);
        glReadBuffer(GL_BACK);
        // Rows must lie back to back for the index in At; an alignment of 8 would pad rows of odd
        // width.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, FWidth, FHeight, GL_RGBA, GL_UNSIGNED_BYTE, FPixels.data());
        ++FFrames;
    });
}

FrameGrab::~FrameGrab() {
    HostTesting::RemoveSwapObserver(FObserver);
}

Rgba FrameGrab::At(int x, int y) const {
    // Before the first grab both sizes are 0, so any point gives -1s, which no byte can equal.
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return {-1, -1, -1, -1};
    // GL stores the bottom row first: with a height of 100, y = 0 reads row 99.
    const std::size_t row = static_cast<std::size_t>(FHeight - 1 - y);
    const std::uint8_t* p = &FPixels[(row * FWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
