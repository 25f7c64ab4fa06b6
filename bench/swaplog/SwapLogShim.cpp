// Preloaded into a program to note when it presents a frame: wraps glXSwapBuffers and
// eglSwapBuffers, forwards to the real ones and stamps the time after each returns
// (FrameShim.cpp and InputShim.cpp note what each frame draws and the input read).
// Until a frame has shown the scene, it also reads the centre pixel of the back buffer
// before the swap, so that the driver can tell the first frame with the cube in it. With
// SCENIK_BENCH_EXIT_AT_SCENE set, the process ends right after that frame, so that the
// whole start-up can be counted by tools that time a process to its end (perf stat).
#include "ShimRecord.h"

#include <stdlib.h>
#include <unistd.h>

namespace {

constexpr unsigned kViewport = 0x0BA2;     // GL_VIEWPORT
constexpr unsigned kRgba = 0x1908;         // GL_RGBA
constexpr unsigned kUnsignedByte = 0x1401; // GL_UNSIGNED_BYTE

template <class Function> Function Loaded(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// The cube is blue (0, 0, 150) under lights that only scale it, on a black background,
// centred in the view: its centre pixel is blue and nothing else.
bool CentreShowsScene() {
    using GetIntegerv = void (*)(unsigned, int*);
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    static const auto getIntegerv = Loaded<GetIntegerv>("glGetIntegerv");
    static const auto readPixels = Loaded<ReadPixels>("glReadPixels");
    if (!getIntegerv || !readPixels)
        return false;
    int viewport[4] = {};
    getIntegerv(kViewport, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return false;
    unsigned char pixel[4] = {};
    readPixels(viewport[0] + viewport[2] / 2, viewport[1] + viewport[3] / 2, 1, 1, kRgba,
               kUnsignedByte, pixel);
    return pixel[2] >= 32 && pixel[0] < 16 && pixel[1] < 16;
}

// True when the frame about to be presented is the first with the scene.
bool LookForScene() {
    static std::uint64_t looked = 0;
    static bool found = false;
    if (found || looked >= SwapLog::kSceneLookups)
        return false;
    const std::uint64_t index = looked++;
    if (!CentreShowsScene())
        return false;
    found = true;
    if (SwapLog::Record* const record = ShimRecord())
        record->sceneSwap.store(index + 1, std::memory_order_relaxed);
    return true;
}

// After the frame with the scene has been presented.
void SceneShown(bool scene) {
    if (!scene)
        return;
    if (SwapLog::Record* const record = ShimRecord())
        record->sceneCpuNs.store(SwapLog::ProcessCpuNs(), std::memory_order_relaxed);
    static const bool exitAtScene = getenv("SCENIK_BENCH_EXIT_AT_SCENE") != nullptr;
    if (exitAtScene)
        _exit(0);
}

// Notes the swap that has just returned; its time.
std::uint64_t Stamp() {
    const std::uint64_t now = SwapLog::NowNs();
    SwapLog::Record* const record = ShimRecord();
    if (!record)
        return now;
    const std::uint64_t index = record->count.load(std::memory_order_relaxed);
    record->times[index % SwapLog::kRingSize] = now;
    record->lastNs.store(now, std::memory_order_relaxed);
    record->count.store(index + 1, std::memory_order_release);
    return now;
}

} // namespace

SwapLog::Record* ShimRecord() {
    static SwapLog::Record* const record = SwapLog::OpenRecord();
    return record;
}

extern "C" {

void glXSwapBuffers(void* display, unsigned long drawable) {
    using Real = void (*)(void*, unsigned long);
    static const Real real = NextSymbol<Real>("glXSwapBuffers");
    const bool scene = LookForScene();
    FrameSwapCalled(SwapLog::NowNs());
    if (real)
        real(display, drawable);
    FrameSwapped(Stamp());
    SceneShown(scene);
}

unsigned eglSwapBuffers(void* display, void* surface) {
    using Real = unsigned (*)(void*, void*);
    static const Real real = NextSymbol<Real>("eglSwapBuffers");
    const bool scene = LookForScene();
    FrameSwapCalled(SwapLog::NowNs());
    const unsigned result = real ? real(display, surface) : 0;
    FrameSwapped(Stamp());
    SceneShown(scene);
    return result;
}

} // extern "C"
