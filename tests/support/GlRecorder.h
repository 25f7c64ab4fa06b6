// Records the GL calls the forms actually make, in order, while a recorder is alive.
// The entry points are interposed in the test executable and forwarded to Mesa, so
// the calls still take effect. Each call reads like source: "glEnable(GL_LIGHTING)".
// The host's context calls (wglMakeCurrent, ReleaseDC, ...) and PostQuitMessage are
// recorded among them, as the host reports them, and so is every SwapBuffers.
#pragma once

#include <string>
#include <vector>

class GlRecorder {
public:
    GlRecorder();
    ~GlRecorder();
    GlRecorder(const GlRecorder&) = delete;
    GlRecorder& operator=(const GlRecorder&) = delete;

    const std::vector<std::string>& Calls() const { return FCalls; }
    void Clear() { FCalls.clear(); }
    // The calls from the first one starting with `first` up to and including the next
    // one starting with `last`; empty when there is no such run.
    std::vector<std::string> Between(const std::string& first, const std::string& last) const;
    // How many recorded calls start with `prefix`.
    int Count(const std::string& prefix) const;

    void Record(std::string call) { FCalls.push_back(std::move(call)); }

private:
    std::vector<std::string> FCalls;
    int FSwapObserver = 0;
    int FCallObserver = 0;
};
