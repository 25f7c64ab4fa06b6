// What the kernel counts for a running process, read from /proc: CPU clock ticks and
// nanoseconds, voluntary context switches of all its threads, resident memory.
#pragma once

#include <sys/types.h>

#include <cstdint>

struct ProcCounters {
    long cpuTicks = 0; // user + system, all threads
    long voluntarySwitches = 0;
    long threads = 0;
};
ProcCounters ReadCounters(pid_t pid);

// CPU time of all threads of a process in nanoseconds, from the scheduler's own count
// (finer than the clock ticks).
std::uint64_t CpuNs(pid_t pid);

struct ProcMemory {
    long peakKiB = 0;     // VmHWM
    long residentKiB = 0; // VmRSS
};
ProcMemory ReadMemory(pid_t pid);
