// Waiting on what another process brings about in its own time: a server coming up, a
// window being mapped, a child ending.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Asks `done` every `stepMs` until it answers true (true), or until `timeoutMs` have passed
// (false).
inline bool PollUntil(const std::function<bool()>& done, int timeoutMs, int stepMs = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
    return true;
}
