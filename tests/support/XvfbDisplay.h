// Picking and awaiting the display of a test's own Xvfb. A random number rather than
// the lowest free one: a number another server has only just given up can still have
// its old socket unlinked under the new server. Start the server with -noreset: by
// default it resets when its last client leaves, and turns away whoever connects then.
#pragma once

#include "tests/support/PollUntil.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

inline int RandomDisplayNumber() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(1000, 30999)(generator);
}

// The DISPLAY value of display `number`, ":N".
inline std::string DisplayName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, ":%d", number);
    return name;
}

// The screen a test's own server gets unless the test needs one of its own:
// SCENIK_XVFB_SCREEN (WIDTHxHEIGHTxDEPTH, as scripts/with-xvfb takes it) when set.
inline std::string DefaultScreen() {
    const char* screen = std::getenv("SCENIK_XVFB_SCREEN");
    return screen && *screen ? screen : "1280x1024x24";
}

// The process that holds display `number`, from the server's lock file; -1 when none does.
inline pid_t XServerHolding(int number) {
    char path[32];
    std::snprintf(path, sizeof path, "/tmp/.X%d-lock", number);
    FILE* lock = std::fopen(path, "r");
    if (!lock)
        return -1;
    long holder = -1;
    if (std::fscanf(lock, "%ld", &holder) != 1)
        holder = -1;
    std::fclose(lock);
    return static_cast<pid_t>(holder);
}

// Waits until the server `pid` accepts connections on display `number`; false when it
// ended first (the number was taken) or did not answer in time. The socket alone does not
// tell: another suite's server that holds the number answers on it too, until its owner
// ends it, so the lock file must name this server.
inline bool AwaitXServer(int number, pid_t pid, int timeoutMs = 10000) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%d", number);
    bool up = false;
    PollUntil(
        [&] {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return true; // the server ended: it will not come up
            const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            up = probe >= 0 &&
                 connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 XServerHolding(number) == pid;
            if (probe >= 0)
                close(probe);
            return up;
        },
        timeoutMs);
    return up;
}
