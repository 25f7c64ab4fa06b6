// The pointer motion this process takes from libxcb, as Qt's event reader takes it: each
// motion event's root position and when it was taken, whether Qt then draws it or not.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace xcbmotion {

struct Received {
    std::chrono::steady_clock::time_point at;
    int rootX = 0, rootY = 0;
};

// Starts writing down motion events from the named display's server; false when it
// cannot be reached.
bool Start(const std::string& display);
void Stop();
// What was received up to now, in order.
std::vector<Received> Log();

} // namespace xcbmotion
