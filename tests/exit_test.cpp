// A program that ends with exit(0) after Application->Initialize() and never reaches
// Application->Finalize() exits with 0: what the host started on the display (its
// watcher of the connection) is let go at exit too.
#include "tests/support/CapturedProcess.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMs = 30000;

TEST(Exit, ExitWithoutFinalizeAfterInitializeExitsWithZero) {
    // LeakSanitizer would count what Finalize frees as leaks: only the exit code matters.
    CapturedProcess child(SCENIK_EXIT_WITHOUT_FINALIZE, {},
                          CapturedProcess::Environment({{"ASAN_OPTIONS", "detect_leaks=0"}}));
    ASSERT_TRUE(child.Started()) << child.Error();
    const auto exitCode = child.WaitForExit(kTimeoutMs);
    ASSERT_TRUE(exitCode.has_value()) << child.Ending() << "\n" << child.Stderr();
    EXPECT_EQ(*exitCode, 0) << child.Stderr();
}

} // namespace
