// Preloaded next to the swap-log shim to count the heap allocations of a process
// (malloc, calloc, realloc) into the same record, so that allocations per frame can be
// compared. Forwards to glibc's own entry points; counts from the record's opening on.
#include "SwapLog.h"

#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
}

namespace {

SwapLog::Record* gRecord = nullptr;

__attribute__((constructor)) void Open() {
    gRecord = SwapLog::OpenRecord();
}

void Count() {
    if (gRecord)
        gRecord->allocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

extern "C" {

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, std::size_t size) {
    Count();
    return __libc_realloc(pointer, size);
}

} // extern "C"
