// A desktop of the test program's own for the cases that need a window manager: a private
// Xvfb with openbox on it, set as DISPLAY for the whole program, and shell commands run there.
#pragma once

#include "tests/support/PollUntil.h"
#include "tests/support/PrivateX.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The output of a shell command run on the test's display.
inline std::string Run(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

class ManagedDisplay : public ::testing::Environment {
public:
    explicit ManagedDisplay(std::string screen) : FScreen(std::move(screen)) {}

    void SetUp() override {
        static PrivateXServer server(FScreen);
        ASSERT_FALSE(server.Name().empty()) << "no Xvfb of the test's own";
        setenv("DISPLAY", server.Name().c_str(), 1);
        static ChildProcess windowManager({"openbox"}, {{"DISPLAY", server.Name()}});
        ASSERT_TRUE(PollUntil(
            [] {
                return Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                       std::string::npos;
            },
            10000))
            << "openbox did not start";
    }

private:
    std::string FScreen;
};
