// The record a preloaded shim keeps of every presented frame of a process: the times,
// on CLOCK_MONOTONIC, at which each buffer swap returned; for each frame also when it
// started, what it drew and what input the process had read by then. The process being
// measured writes it, the driver reads it through the same shared file.
#pragma once

#include <atomic>
#include <cstdint>

namespace SwapLog {

inline constexpr const char* kPathVariable = "SCENIK_BENCH_SWAPLOG";
inline constexpr std::uint64_t kRingSize = 1 << 16;
inline constexpr std::uint64_t kSceneLookups = 16;

inline constexpr std::uint64_t kFrameRing = 1 << 16;
inline constexpr std::uint64_t kMotionRing = 1 << 16;
// The X input extension's major opcode on the measured server, set by the driver, so that
// the shim knows its pointer motion among the generic events.
inline constexpr const char* kInputOpcodeVariable = "SCENIK_BENCH_XI_OPCODE";

// A pointer motion the process read from its X connection, in root coordinates.
struct Motion {
    std::int32_t x, y;
    std::uint64_t readNs;
};

// One frame, from its first GL call (glClear) to the return of the swap that presents it.
struct Frame {
    std::uint64_t startNs;
    std::uint64_t swapCallNs; // 0 until the frame is swapped (a frame drawn and not shown stays 0)
    std::uint64_t swapNs;
    std::uint64_t cpuNs;    // CPU time of all threads when the swap returned
    std::uint64_t received; // motions read by the start: the newest is motions[received - 1]
    float phi, theta;       // the first rotations about y and about x after the start
    float eyeZ;             // gluLookAt's eye distance
    std::uint32_t seen;     // kSeenPhi | kSeenTheta | kSeenEye
};
inline constexpr std::uint32_t kSeenPhi = 1, kSeenTheta = 2, kSeenEye = 4;

struct Record {
    std::atomic<std::uint64_t> count; // swaps so far; entry i is at times[i % kRingSize]
    std::atomic<std::uint64_t> lastNs;
    std::atomic<std::uint64_t> allocations; // kept only with the allocation shim preloaded too
    // 1 + the index of the first presented frame whose centre showed the cube (blue on
    // black); 0 until one has. Only the first kSceneLookups frames are looked at.
    std::atomic<std::uint64_t> sceneSwap;
    std::atomic<std::uint64_t> sceneCpuNs; // CPU time of all threads when that frame was presented
    std::uint64_t times[kRingSize];
    std::atomic<std::uint64_t> frameCount; // frame i is at frames[i % kFrameRing]
    Frame frames[kFrameRing];
    std::atomic<std::uint64_t> motionCount; // motion i is at motions[i % kMotionRing]
    Motion motions[kMotionRing];
};

std::uint64_t NowNs();
// CPU time of the calling process, all its threads.
std::uint64_t ProcessCpuNs();
// The record named by the environment, mapped; nullptr without one.
Record* OpenRecord();

} // namespace SwapLog
