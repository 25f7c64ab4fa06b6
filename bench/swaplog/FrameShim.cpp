// Part of the swap-log shim: notes each frame's start (its first GL call, glClearColor),
// the drag angles it draws (the first rotations about y and x after the start), the eye
// distance (gluLookAt) and how many pointer motions the process had read by the start.
// Both the demo and the peer start each frame with glClearColor and turn the camera with
// these calls; the wrappers forward to the real functions.
#include "ShimRecord.h"

namespace {

// Only the thread that draws writes a frame; the driver reads the record after the
// frames have come to rest.
SwapLog::Frame* gCurrent = nullptr;

SwapLog::Frame* Current() {
    return gCurrent;
}

} // namespace

void FrameSwapCalled(std::uint64_t nowNs) {
    if (SwapLog::Frame* const frame = Current())
        frame->swapCallNs = nowNs;
}

void FrameSwapped(std::uint64_t nowNs) {
    SwapLog::Frame* const frame = Current();
    if (!frame)
        return;
    frame->cpuNs = SwapLog::ProcessCpuNs();
    frame->swapNs = nowNs;
    gCurrent = nullptr;
}

extern "C" {

void glClearColor(float red, float green, float blue, float alpha) {
    using Real = void (*)(float, float, float, float);
    static const Real real = NextSymbol<Real>("glClearColor");
    if (SwapLog::Record* const record = ShimRecord()) {
        const std::uint64_t index = record->frameCount.load(std::memory_order_relaxed);
        SwapLog::Frame& frame = record->frames[index % SwapLog::kFrameRing];
        frame = SwapLog::Frame{};
        frame.startNs = SwapLog::NowNs();
        frame.received = record->motionCount.load(std::memory_order_acquire);
        gCurrent = &frame;
        record->frameCount.store(index + 1, std::memory_order_release);
    }
    if (real)
        real(red, green, blue, alpha);
}

void glRotatef(float angle, float x, float y, float z) {
    using Real = void (*)(float, float, float, float);
    static const Real real = NextSymbol<Real>("glRotatef");
    if (SwapLog::Frame* const frame = Current()) {
        if (x == 0 && y == 1 && z == 0 && !(frame->seen & SwapLog::kSeenPhi)) {
            frame->phi = angle;
            frame->seen |= SwapLog::kSeenPhi;
        } else if (x == 1 && y == 0 && z == 0 && !(frame->seen & SwapLog::kSeenTheta)) {
            frame->theta = angle;
            frame->seen |= SwapLog::kSeenTheta;
        }
    }
    if (real)
        real(angle, x, y, z);
}

void gluLookAt(double eyeX, double eyeY, double eyeZ, double centreX, double centreY,
               double centreZ, double upX, double upY, double upZ) {
    using Real = void (*)(double, double, double, double, double, double, double, double, double);
    static const Real real = NextSymbol<Real>("gluLookAt");
    if (SwapLog::Frame* const frame = Current()) {
        frame->eyeZ = static_cast<float>(eyeZ);
        frame->seen |= SwapLog::kSeenEye;
    }
    if (real)
        real(eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ);
}

} // extern "C"
