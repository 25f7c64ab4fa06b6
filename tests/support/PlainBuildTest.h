// The set-up of the tests that install or package the build without sanitizers: skipped
// when there is no such build (tests/support/Builds.h), each with a temporary folder of its
// own, removed after it.
#pragma once

#include "tests/support/Builds.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>

class PlainBuildTest : public ::testing::Test {
protected:
    // `workName` begins the temporary folder's name.
    explicit PlainBuildTest(std::string workName) : FWorkName(std::move(workName)) {}

    // A fixture's own SetUp calls this first and returns when the test is skipped or failed.
    void SetUp() override {
        FBuild = builds::PlainBuild();
        if (FBuild.empty())
            GTEST_SKIP() << "no build without sanitizers: SCENIK_PLAIN_BUILD names none "
                            "(scripts/run-tests makes one)";
        std::string pattern = ::testing::TempDir() + FWorkName + "-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FWork = pattern;
    }
    void TearDown() override {
        if (!FWork.empty())
            std::filesystem::remove_all(FWork);
    }
    bool SetUpStopped() const { return IsSkipped() || HasFatalFailure(); }

    std::filesystem::path FBuild, FWork;

private:
    std::string FWorkName;
};
