// What the window shows: its client area copied from the screen through GDI, after the
// frame was presented (a frame that was never swapped is not there), and the frames as
// OpenGL drew them, read from the back buffer just before each swap.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The demo's cube on black: blue well above the other two channels.
bool IsCubeBlue(Rgb pixel);
bool IsBlack(Rgb pixel);

// A client area's pixels, top row first.
class RgbPicture {
public:
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // From the top left, in client pixels.
    Rgb At(int x, int y) const;
    Rgb Centre() const { return At(FWidth / 2, FHeight / 2); }
    // How many pixels of the row through the centre satisfy `test`.
    int CountInMiddleRow(const std::function<bool(Rgb)>& test) const;
    // How many pixels differ from `other` (of the same size) by more than `tolerance`.
    int DifferingPixels(const RgbPicture& other, int tolerance = 8) const;

protected:
    int FWidth = 0, FHeight = 0;
    std::vector<std::uint32_t> FPixels; // 0x00RRGGBB, top row first

    friend RgbPicture DrawnPicture(const std::function<void()>& draw);
};

class ScreenPicture : public RgbPicture {
public:
    // Copies the client area of `window` as it is on the screen now.
    explicit ScreenPicture(HWND window);
};

// The last frame `draw` presents, as OpenGL drew it: the whole client area read from the
// back buffer just before the swap. Empty when `draw` presents none. Unlike the screen, it
// does not depend on when the system puts the frame on the screen: Wine may present a frame
// drawn right after a resize at the drawable's size before it.
RgbPicture DrawnPicture(const std::function<void()>& draw);

// The centre pixel of the frame in the back buffer of `dc`'s window, as OpenGL drew it; read
// in a swap observer, before the swap.
Rgb BackBufferCentre(HDC dc);

// Counts the frames presented while it lives and keeps the centre pixel of the last one,
// as OpenGL drew it (the back buffer, read before the swap).
class FrameWatch {
public:
    FrameWatch();
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    int Frames() const { return *FFrames; }
    Rgb LastCentre() const { return *FCentre; }
    // Waits until a frame later than the first `frames` was presented.
    bool WaitForFrameAfter(int frames, int timeoutMs = 5000) const;

private:
    int FId;
    std::shared_ptr<int> FFrames = std::make_shared<int>(0);
    std::shared_ptr<Rgb> FCentre = std::make_shared<Rgb>();
};
