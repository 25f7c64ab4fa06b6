// A whole frame of a FrameGrab, to compare two pictures pixel by pixel.
#pragma once

#include "GlState.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels; // top row first
};

inline FramePixels Pixels(const FrameGrab& grab) {
    FramePixels frame{grab.Width(), grab.Height(), {}};
    frame.pixels.reserve(static_cast<std::size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.pixels.push_back(grab.At(x, y));
    return frame;
}

// How many pixels differ in a colour channel by more than `tolerance`; all of them when
// the sizes differ.
inline int DifferentPixels(const FramePixels& a, const FramePixels& b, int tolerance = 0) {
    if (a.width != b.width || a.height != b.height)
        return std::max(a.width * a.height, b.width * b.height) + 1;
    int different = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Rgba& p = a.pixels[i];
        const Rgba& q = b.pixels[i];
        different += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                     std::abs(p.b - q.b) > tolerance;
    }
    return different;
}
