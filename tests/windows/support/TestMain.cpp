// The entry of every Windows test program: failures of the C runtime and of the system
// are reported on stderr, never in a box that would wait for a click until the timeout.
// (A console program's abort() already writes to stderr and exits with code 3.)
#include <windows.h>

#include <gtest/gtest.h>

#include <stdlib.h>

int main(int argc, char** argv) {
    _set_error_mode(_OUT_TO_STDERR);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
