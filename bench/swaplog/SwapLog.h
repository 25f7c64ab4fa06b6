// The record a preloaded shim keeps of every presented frame of a process: the times,
// on CLOCK_MONOTONIC, at which each buffer swap returned. The process being measured
// writes it, the driver reads it through the same shared file.
#pragma once

#include <atomic>
#include <cstdint>

namespace SwapLog {

inline constexpr const char* kPathVariable = "SCENIK_BENCH_SWAPLOG";
inline constexpr std::uint64_t kRingSize = 1 << 16;
inline constexpr std::uint64_t kSceneLookups = 16;

struct Record {
    std::atomic<std::uint64_t> count; // swaps so far; entry i is at times[i % kRingSize]
    std::atomic<std::uint64_t> lastNs;
    std::atomic<std::uint64_t> allocations; // kept only with the allocation shim preloaded too
    // 1 + the index of the first presented frame whose centre showed the cube (blue on
    // black); 0 until one has. Only the first kSceneLookups frames are looked at.
    std::atomic<std::uint64_t> sceneSwap;
    std::atomic<std::uint64_t> sceneCpuNs; // CPU time of all threads when that frame was presented
    std::uint64_t times[kRingSize];
};

std::uint64_t NowNs();
// CPU time of the calling process, all its threads.
std::uint64_t ProcessCpuNs();
// The record named by the environment, mapped; nullptr without one.
Record* OpenRecord();

} // namespace SwapLog
