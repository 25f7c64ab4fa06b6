// A measured program started as a child process with the swap-log shim preloaded, so
// that the driver sees the time of every frame it presents.
#pragma once

#include "../swaplog/SwapLog.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct Program {
    std::string name; // "demo" or "peer"
    std::string path;
};

class Launched {
public:
    // `shims`: the libraries to preload, separated by spaces.
    Launched(const Program& program, const std::string& shims);
    ~Launched(); // ends the process
    Launched(const Launched&) = delete;
    Launched& operator=(const Launched&) = delete;

    bool Started() const { return FPid > 0 && FRecord; }
    bool Alive() const;
    pid_t Pid() const { return FPid; }
    // CLOCK_MONOTONIC just before the process was spawned.
    std::uint64_t StartNs() const { return FStartNs; }

    std::uint64_t Swaps() const;
    // Heap allocations so far, when the allocation shim is preloaded.
    std::uint64_t Allocations() const;
    std::uint64_t SwapTime(std::uint64_t index) const;
    std::uint64_t LastSwapNs() const;
    // 1 + the index of the first presented frame that showed the scene; 0 until then.
    std::uint64_t SceneSwap() const;
    // The process's CPU time, all threads, once that frame was presented; 0 until then.
    std::uint64_t SceneCpuNs() const;
    // Waits until at least `count` frames have been presented.
    bool WaitSwaps(std::uint64_t count, int timeoutMs) const;
    // Waits until no frame has been presented for `quietMs`, counted from the call at the
    // earliest, so that frames still on their way are waited for.
    bool WaitQuiet(int quietMs, int timeoutMs) const;
    // The frames begun so far and the pointer motions read so far, with what the shim
    // noted of each (the newest kFrameRing and kMotionRing of them are kept).
    std::uint64_t Frames() const;
    const SwapLog::Frame& FrameAt(std::uint64_t index) const;
    std::uint64_t Motions() const;
    const SwapLog::Motion& MotionAt(std::uint64_t index) const;
    // Times of the frames presented within [fromNs, toNs].
    std::vector<std::uint64_t> SwapsBetween(std::uint64_t fromNs, std::uint64_t toNs) const;

private:
    pid_t FPid = -1;
    std::uint64_t FStartNs = 0;
    std::string FLogPath;
    SwapLog::Record* FRecord = nullptr;
};

void SleepMs(int milliseconds);
