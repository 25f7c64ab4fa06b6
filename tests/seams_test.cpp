// What is installed and packaged carries none of the host's test seams: no fault names, no
// SCENIK_HOST_FAULTS, no HostTesting functions in the archives or the program, and the
// program started with SCENIK_HOST_FAULTS set opens its window as always.
#include "tests/support/CapturedProcess.h"
#include "tests/support/DemoPicture.h"
#include "tests/support/PlainBuildTest.h"
#include "tests/support/PollUntil.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/Shell.h"
#include "tests/support/XWindowTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using shell::Quoted;

constexpr int kTimeoutMs = 30000;

class InstalledFiles : public PlainBuildTest {
protected:
    InstalledFiles() : PlainBuildTest("scenik-seams") {}
    void SetUp() override {
        PlainBuildTest::SetUp();
        if (SetUpStopped())
            return;
        FPrefix = FWork / "installed";
        const shell::Output install =
            shell::Run("cmake --install " + Quoted(FBuild) + " --prefix " + Quoted(FPrefix));
        ASSERT_EQ(install.status, 0) << install.text;
    }
    // The installed archives and the program.
    std::vector<fs::path> Binaries() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(FPrefix))
            if (entry.is_regular_file() &&
                (entry.path().extension() == ".a" || entry.path().filename() == "scenik"))
                found.push_back(entry.path());
        return found;
    }

    fs::path FPrefix;
};

// What a seam leaves in a binary: the variable's name, the names of the faults it reads, and
// the seam functions.
const char* const kSeamStrings[] = {"SCENIK_HOST_FAULTS", "pixel-format", "create-context",
                                    "foreign-exception"};

TEST_F(InstalledFiles, HoldNoSeamStringOrSymbol) {
    if (SetUpStopped())
        return;
    const auto binaries = Binaries();
    ASSERT_GE(binaries.size(), 4u) << "the program and three archives under " << FPrefix;
    for (const fs::path& binary : binaries) {
        SCOPED_TRACE(binary.string());
        const shell::Output text = shell::Run("strings -a " + Quoted(binary));
        ASSERT_EQ(text.status, 0) << text.text;
        for (const char* seam : kSeamStrings)
            EXPECT_EQ(text.text.find(seam), std::string::npos) << seam;
        const shell::Output symbols = shell::Run("nm -C " + Quoted(binary));
        ASSERT_EQ(symbols.status, 0) << symbols.text;
        for (const char* seam : {"HostTesting", "NotifyCall", "NotifySwap", "RaiseArmedFormFault"})
            EXPECT_EQ(symbols.text.find(seam), std::string::npos) << seam;
    }
}

// A fault name in the user's environment changes nothing: the window opens with the cube.
TEST_F(InstalledFiles, ProgramIgnoresTheFaultVariable) {
    if (SetUpStopped())
        return;
    PrivateXServer x;
    ASSERT_TRUE(x.Ready()) << "could not start a private Xvfb";
    CapturedProcess child(
        (FPrefix / "bin" / "scenik").string(), {},
        CapturedProcess::Environment(
            {{"DISPLAY", x.Name()}, {"SCENIK_HOST_FAULTS", "pixel-format,form-exception"}}));
    ASSERT_TRUE(child.Started()) << child.Error();

    unsigned long window = 0;
    PollUntil(
        [&] {
            if (!child.Running())
                return true;
            for (unsigned long w : xtools::ViewableTopLevels(x.Connection()))
                if (xtools::Utf8Name(x.Connection(), w).rfind("Scenik, OpenGL ", 0) == 0)
                    window = w;
            return window != 0;
        },
        kTimeoutMs);
    ASSERT_NE(window, 0u) << "no main window; " << child.Ending() << "\n" << child.Stderr();
    EXPECT_EQ(xtools::ViewableTopLevels(x.Connection()).size(), 1u) << "no box beside it";
    xtools::Rgb centre;
    PollUntil(
        [&] {
            centre = xtools::PixelAt(x.Connection(), window, 435, 250);
            return centre.b > 0;
        },
        kTimeoutMs);
    EXPECT_NEAR(centre.b, demo_picture::FrontFaceCentreBlue(), 1.0) << "the lit cube";

    xtools::SendKey(x.Connection(), window, "Escape");
    EXPECT_EQ(child.WaitForExit(kTimeoutMs), std::optional<int>(0)) << child.Stderr();
}

} // namespace
