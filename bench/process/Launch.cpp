/*
 * Creates a temporary file, maps it shared as a SwapLog::Record and spawns the program with the
 * file's path in its environment, so that what is counted there can be read without a call between
 * the processes. The constructor reports no error: a failure leaves FPid or FRecord unset, and the
 * plain counters then read 0. The two Wait methods poll the record and give up early once the
 * child is gone. The destructor ends the child first, then removes the mapping and the file.
 */
#include "Launch.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

void SleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

Launched::Launched(const Program& program, const std::string& shims) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/scenik-swaplog.XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    const int fd = mkstemp(path.data());
    if (fd < 0)
        return;
    FLogPath = path.data();
    // mkstemp leaves an empty file, and touching a mapped page beyond the end of a file raises
    // SIGBUS. The added bytes read as zero, so the counters start at 0.
    if (ftruncate(fd, sizeof(SwapLog::Record)) == 0) {
        void* mapped =
            mmap(nullptr, sizeof(SwapLog::Record), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (mapped != MAP_FAILED)
            FRecord = static_cast<SwapLog::Record*>(mapped);
    }
    // The mapping stays valid without the descriptor.
    close(fd);
    if (!FRecord)
        return;

    std::vector<std::string> variables;
    std::string preload = "LD_PRELOAD=" + shims;
    for (char** entry = environ; *entry; ++entry) {
        // An inherited LD_PRELOAD goes behind the shims, as in "LD_PRELOAD=shim.so other.so"; 11
        // is the length of "LD_PRELOAD=". An inherited log path is dropped, so that the child gets
        // just the one added below.
        if (std::strncmp(*entry, "LD_PRELOAD=", 11) == 0)
            preload += std::string(" ") + (*entry + 11);
        else if (std::strncmp(*entry, SwapLog::kPathVariable, std::strlen(SwapLog::kPathVariable)))
            variables.emplace_back(*entry);
    }
    variables.push_back(preload);
    variables.push_back(std::string(SwapLog::kPathVariable) + "=" + FLogPath);
    // These pointers lead into the strings of `variables`, so that vector must be complete by now:
    // growing it later could move them.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string binary = program.path;
    char* argv[] = {binary.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!std::getenv("SCENIK_BENCH_VERBOSE")) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    FStartNs = SwapLog::NowNs();
    pid_t pid = -1;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data()) == 0)
        FPid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

Launched::~Launched() {
    if (FPid > 0) {
        kill(FPid, SIGTERM);
        int status = 0;
        // Up to 200 polls of 10 ms give the child about 2 s to leave after SIGTERM.
        for (int i = 0; i < 200 && waitpid(FPid, &status, WNOHANG) == 0; ++i)
            SleepMs(10);
        // Once the loop has reaped the child, this call returns -1, not 0, and SIGKILL is skipped.
        if (waitpid(FPid, &status, WNOHANG) == 0) {
            kill(FPid, SIGKILL);
            waitpid(FPid, &status, 0);
        }
    }
    if (FRecord)
        munmap(FRecord, sizeof(SwapLog::Record));
    if (!FLogPath.empty())
        unlink(FLogPath.c_str());
}

bool Launched::Alive() const {
    // The call that first finds the child ended also reaps it; later ones get -1 from waitpid and
    // still answer false.
    return FPid > 0 && waitpid(FPid, nullptr, WNOHANG) == 0;
}

std::uint64_t Launched::Swaps() const {
    return FRecord ? FRecord->count.load(std::memory_order_acquire) : 0;
}

std::uint64_t Launched::Allocations() const {
    return FRecord ? FRecord->allocations.load(std::memory_order_relaxed) : 0;
}

std::uint64_t Launched::SceneSwap() const {
    return FRecord ? FRecord->sceneSwap.load(std::memory_order_relaxed) : 0;
}

std::uint64_t Launched::SceneCpuNs() const {
    return FRecord ? FRecord->sceneCpuNs.load(std::memory_order_relaxed) : 0;
}

std::uint64_t Launched::SwapTime(std::uint64_t index) const {
    // The ring reuses its slots: index kRingSize lands in slot 0 again. Needs a mapped record,
    // unlike the counters.
    return FRecord->times[index % SwapLog::kRingSize];
}

std::uint64_t Launched::Frames() const {
    return FRecord ? FRecord->frameCount.load(std::memory_order_acquire) : 0;
}

const SwapLog::Frame& Launched::FrameAt(std::uint64_t index) const {
    return FRecord->frames[index % SwapLog::kFrameRing];
}

std::uint64_t Launched::Motions() const {
    return FRecord ? FRecord->motionCount.load(std::memory_order_acquire) : 0;
}

const SwapLog::Motion& Launched::MotionAt(std::uint64_t index) const {
    return FRecord->motions[index % SwapLog::kMotionRing];
}

std::uint64_t Launched::LastSwapNs() const {
    return FRecord ? FRecord->lastNs.load(std::memory_order_relaxed) : 0;
}

bool Launched::WaitSwaps(std::uint64_t count, int timeoutMs) const {
    const std::uint64_t deadline = SwapLog::NowNs() + std::uint64_t(timeoutMs) * 1000000;
    while (Swaps() < count) {
        // The count is read again because the awaited frame may have come since the loop's test.
        if (SwapLog::NowNs() > deadline || !Alive())
            return Swaps() >= count;
        SleepMs(1);
    }
    return true;
}

bool Launched::WaitQuiet(int quietMs, int timeoutMs) const {
    const std::uint64_t deadline = SwapLog::NowNs() + std::uint64_t(timeoutMs) * 1000000;
    const std::uint64_t quiet = std::uint64_t(quietMs) * 1000000;
    const std::uint64_t called = SwapLog::NowNs();
    while (true) {
        const std::uint64_t now = SwapLog::NowNs();
        // With quietMs 200 and a last frame 500 ms old, the wait still takes 200 ms from the call.
        const std::uint64_t last = std::max(LastSwapNs(), called);
        if (now - last >= quiet)
            return true;
        if (now > deadline || !Alive())
            return false;
        SleepMs(2);
    }
}

std::vector<std::uint64_t> Launched::SwapsBetween(std::uint64_t fromNs, std::uint64_t toNs) const {
    std::vector<std::uint64_t> times;
    const std::uint64_t count = Swaps();
    // Older times have been overwritten. With a ring of 4 and a count of 10, indices 6 to 9 would
    // remain.
    const std::uint64_t first = count > SwapLog::kRingSize ? count - SwapLog::kRingSize : 0;
    for (std::uint64_t i = first; i < count; ++i) {
        const std::uint64_t t = SwapTime(i);
        if (t >= fromNs && t <= toNs)
            times.push_back(t);
    }
    return times;
}
