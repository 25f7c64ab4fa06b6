/*
 * Captures a window's pixels for tests to classify, count and compare. One route copies the client
 * area from the window's device context through GDI; the other reads OpenGL's back buffer inside a
 * swap observer, so it runs once a frame has been drawn. Both store pixels as 0x00RRGGBB with the
 * top row first, so the same lookup and comparison code serves either.
 */
#include "Picture.h"

#include "host/internal/Testing.h"

#include <GL/gl.h>

#include <cstdlib>

// Blue must lead both other channels by more than 40, so grey and white fail however bright: (20,
// 20, 61) passes, (21, 20, 61) does not.
bool IsCubeBlue(Rgb pixel) {
    return pixel.b > 60 && pixel.b > pixel.r + 40 && pixel.b > pixel.g + 40;
}

bool IsBlack(Rgb pixel) {
    return pixel.r < 8 && pixel.g < 8 && pixel.b < 8;
}

ScreenPicture::ScreenPicture(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    FWidth = client.right;
    FHeight = client.bottom;
    FPixels.assign(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), 0);
    // An empty client area leaves an empty picture, and returning here comes before any GDI object
    // is acquired.
    if (FPixels.empty())
        return;
    const HDC windowDc = GetDC(window);
    const HDC memoryDc = CreateCompatibleDC(windowDc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = FWidth;
    info.bmiHeader.biHeight = -FHeight; // top-down
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows have no padding, so the whole bitmap can be copied as one run.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memoryDc, bitmap);
    BitBlt(memoryDc, 0, 0, FWidth, FHeight, windowDc, 0, 0, SRCCOPY);
    // GDI may batch the blit; the bits may be read directly only after a flush.
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    // Copied now because deleting the bitmap frees the memory behind `bits`.
    FPixels.assign(source, source + FPixels.size());
    SelectObject(memoryDc, previous);
    DeleteObject(bitmap);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
}

Rgb RgbPicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return {};
    const std::uint32_t pixel = FPixels[static_cast<std::size_t>(y) * FWidth + x];
    return {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
}

int RgbPicture::CountInMiddleRow(const std::function<bool(Rgb)>& test) const {
    int count = 0;
    for (int x = 0; x < FWidth; ++x)
        count += test(At(x, FHeight / 2)) ? 1 : 0;
    return count;
}

int RgbPicture::DifferingPixels(const RgbPicture& other, int tolerance) const {
    if (other.FWidth != FWidth || other.FHeight != FHeight)
        return FWidth * FHeight;
    int count = 0;
    for (int y = 0; y < FHeight; ++y) {
        for (int x = 0; x < FWidth; ++x) {
            const Rgb a = At(x, y), b = other.At(x, y);
            // One channel beyond the tolerance is enough: with 8, a difference of 8 is equal and 9
            // counts.
            if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
                std::abs(a.b - b.b) > tolerance)
                ++count;
        }
    }
    return count;
}

RgbPicture DrawnPicture(const std::function<void()>& draw) {
    RgbPicture picture;
    // The observer writes to a local, so it has to be removed before returning. If `draw` swaps
    // more than once the last frame remains; without a swap the picture stays empty.
    const int observer = HostTesting::AddSwapObserver([&picture](HDC dc) {
        RECT client{};
        GetClientRect(WindowFromDC(dc), &client);
        picture.FWidth = client.right;
        picture.FHeight = client.bottom;
        std::vector<std::uint32_t> rows(static_cast<std::size_t>(client.right) *
                                        static_cast<std::size_t>(client.bottom));
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, client.right, client.bottom, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // GL's rows run from the bottom, its bytes R, G, B, A.
        picture.FPixels.resize(rows.size());
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                const auto* rgba = reinterpret_cast<const unsigned char*>(
                    &rows[static_cast<std::size_t>(client.bottom - 1 - y) * client.right + x]);
                picture.FPixels[static_cast<std::size_t>(y) * client.right + x] =
                    std::uint32_t(rgba[0]) << 16 | std::uint32_t(rgba[1]) << 8 | rgba[2];
            }
        }
    });
    draw();
    HostTesting::RemoveSwapObserver(observer);
    return picture;
}

Rgb BackBufferCentre(HDC dc) {
    RECT client{};
    GetClientRect(WindowFromDC(dc), &client);
    unsigned char pixel[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(client.right / 2, client.bottom - 1 - client.bottom / 2, 1, 1, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
}

FrameWatch::FrameWatch() {
    FId = HostTesting::AddSwapObserver([frames = FFrames, centre = FCentre](HDC dc) {
        *centre = BackBufferCentre(dc);
        // Counted after the centre is stored, so whoever sees the new count finds that frame's
        // colour.
        ++*frames;
    });
}

FrameWatch::~FrameWatch() {
    HostTesting::RemoveSwapObserver(FId);
}

// Take `frames` before the action that draws: with 7 passed in, the wait succeeds once the count
// reaches 8.
bool FrameWatch::WaitForFrameAfter(int frames, int timeoutMs) const {
    return HostTesting::WaitUntil([&] { return Frames() > frames; }, timeoutMs);
}
