// An X server of the test binary's own, for tests whose real input or keyboard layout
// must touch no other test: started at the first call (whose screen counts), it lives
// until the process exits, after the application has let go of it.
#pragma once

#include "tests/support/PrivateX.h"
#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <string>

inline const std::string& OwnDisplay(const std::string& screen = DefaultScreen()) {
    static PrivateXServer server(screen);
    return server.Name();
}

// A GuiTest whose application runs on that server.
class OwnServerTest : public GuiTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(OwnDisplay().empty()) << "Xvfb did not start";
        setenv("DISPLAY", OwnDisplay().c_str(), 1);
        GuiTest::SetUp();
    }
};
