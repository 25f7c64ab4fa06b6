// Reading back what OpenGL holds: state queries and the pixels of the frame drawn.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

std::array<float, 4> GetFloat4(GLenum pname);
std::array<float, 16> GetMatrix(GLenum pname); // column-major, as GL returns it
std::array<float, 4> GetLight4(GLenum light, GLenum pname);
float GetLight1(GLenum light, GLenum pname);
std::array<float, 4> GetFog4(GLenum pname);
float GetFloat1(GLenum pname);
int GetInteger1(GLenum pname);
bool IsEnabled(GLenum capability);

struct Rgba {
    int r, g, b, a;
};

// Grabs the back buffer of every frame just before it is swapped.
class FrameGrab {
public:
    FrameGrab();
    ~FrameGrab();
    FrameGrab(const FrameGrab&) = delete;
    FrameGrab& operator=(const FrameGrab&) = delete;

    int Frames() const { return FFrames; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // A pixel of the last frame, x from the left and y from the top of the client area.
    Rgba At(int x, int y) const;

private:
    int FObserver = 0;
    int FFrames = 0;
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint8_t> FPixels;
};
