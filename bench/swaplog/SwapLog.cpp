/*
 * Supplies the clocks and the shared mapping of the record; the monotonic clock is system-wide, so
 * times taken in different processes can be subtracted.
 */
#include "SwapLog.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

std::uint64_t SwapLog::NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 1000000000u + std::uint64_t(now.tv_nsec);
}

std::uint64_t SwapLog::ProcessCpuNs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return std::uint64_t(used.tv_sec) * 1000000000u + std::uint64_t(used.tv_nsec);
}

SwapLog::Record* SwapLog::OpenRecord() {
    const char* path = getenv(kPathVariable);
    if (!path || !*path)
        return nullptr;
    const int fd = open(path, O_RDWR);
    if (fd < 0)
        return nullptr;
    // The file must already hold a whole Record: mapping does not enlarge it. The mapping outlives
    // the descriptor closed next.
    void* mapped = mmap(nullptr, sizeof(Record), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return mapped == MAP_FAILED ? nullptr : static_cast<Record*>(mapped);
}
