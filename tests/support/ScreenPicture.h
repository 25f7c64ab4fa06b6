// A picture of the demo's window as the screen shows it, and what tests read from it:
// where the lit cube lies on the black background, and how far two pictures differ.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // Pixels where the picture is not black: the lit cube on its black background.
    struct Shape {
        int area = 0;
        double cx = 0, cy = 0;
        int left = 0, right = -1, top = 0, bottom = -1;
    };
    Shape Cube() const {
        Shape s;
        s.left = width;
        s.top = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                if (p[0] + p[1] + p[2] < 30)
                    continue;
                ++s.area;
                s.cx += x;
                s.cy += y;
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x);
                s.top = std::min(s.top, y);
                s.bottom = std::max(s.bottom, y);
            }
        if (s.area > 0) {
            s.cx /= s.area;
            s.cy /= s.area;
        }
        return s;
    }
};

// A picture from ImageMagick's `import ... -depth 8 ppm:-`; empty when it is no such picture.
inline Picture FromPpm(const std::string& ppm) {
    Picture picture;
    std::istringstream in(ppm);
    std::string magic;
    int maxValue = 0;
    in >> magic >> picture.width >> picture.height >> maxValue;
    if (magic != "P6" || maxValue != 255 || picture.width <= 0 || picture.height <= 0)
        return {};
    in.get();
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
    return in.gcount() == static_cast<std::streamsize>(picture.rgb.size()) ? picture : Picture{};
}

// Pixels that differ clearly between two pictures of the same size.
inline int Difference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height + 1;
    int count = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
        const int d = std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                      std::abs(a.rgb[i + 2] - b.rgb[i + 2]);
        count += d > 24;
    }
    return count;
}

inline constexpr int kDifferent = 200; // pixels; a turned or moved cube changes thousands
