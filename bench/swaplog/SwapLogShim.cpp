// Preloaded into a program to note when it presents a frame: wraps glXSwapBuffers and
// eglSwapBuffers, forwards to the real ones and stamps the time after each returns.
#include "SwapLog.h"

#include <dlfcn.h>

namespace {

void Stamp() {
    static SwapLog::Record* const record = SwapLog::OpenRecord();
    if (!record)
        return;
    const std::uint64_t now = SwapLog::NowNs();
    const std::uint64_t index = record->count.load(std::memory_order_relaxed);
    record->times[index % SwapLog::kRingSize] = now;
    record->lastNs.store(now, std::memory_order_relaxed);
    record->count.store(index + 1, std::memory_order_release);
}

template <class Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

void glXSwapBuffers(void* display, unsigned long drawable) {
    using Real = void (*)(void*, unsigned long);
    static const Real real = Next<Real>("glXSwapBuffers");
    if (real)
        real(display, drawable);
    Stamp();
}

unsigned eglSwapBuffers(void* display, void* surface) {
    using Real = unsigned (*)(void*, void*);
    static const Real real = Next<Real>("eglSwapBuffers");
    const unsigned result = real ? real(display, surface) : 0;
    Stamp();
    return result;
}

} // extern "C"
