// The command line on the Qt host, over the table both hosts share
// (tests/support/CommandLineChecks.h): the arguments program on the supplied entry point,
// started with arguments; and here alone, the same program with a main() of its own.
#include "tests/support/ArgumentsReport.h"
#include "tests/support/CapturedProcess.h"
#include "tests/support/CommandLineCases.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace command_line_checks {

class CommandLineHost : public ::testing::Test {
protected:
    static constexpr bool kOnWin32 = false;
    static constexpr int kTimeoutMs = 30000;

    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "scenik-arguments-XXXXXX";
        const int fd = mkstemp(pattern.data());
        ASSERT_GE(fd, 0);
        close(fd);
        FReport = pattern;
    }
    void TearDown() override { std::filesystem::remove(FReport); }

    // Runs the program with `args`; its exit code, which is its ParamCount.
    std::optional<int> Run(const std::vector<std::string>& args,
                           const std::string& program = SCENIK_SHOW_ARGUMENTS) {
        CapturedProcess child(program, args,
                              CapturedProcess::Environment({{"SCENIK_ARGUMENTS_FILE", FReport}}));
        EXPECT_TRUE(child.Started()) << child.Error();
        const auto exitCode = child.WaitForExit(kTimeoutMs);
        EXPECT_TRUE(exitCode.has_value()) << child.Ending() << "\n" << child.Stderr();
        return exitCode;
    }

    std::optional<int> RunCopy(const std::string& stem) {
        const std::filesystem::path copy =
            std::filesystem::path(::testing::TempDir()) / (stem + ".bin");
        std::filesystem::copy_file(SCENIK_SHOW_ARGUMENTS, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        const std::optional<int> exitCode = Run({}, copy.string());
        std::filesystem::remove(copy);
        return exitCode;
    }

    static std::string ProgramPath(const char* program = SCENIK_SHOW_ARGUMENTS) {
        return std::filesystem::canonical(program).string();
    }
    static std::string ProgramStem() {
        return std::filesystem::path(SCENIK_SHOW_ARGUMENTS).stem().string();
    }
    const std::string& Report() const { return FReport; }

private:
    std::string FReport;
};

} // namespace command_line_checks

#include "tests/support/CommandLineChecks.h"

namespace {

class CommandLineOwnMain : public command_line_checks::CommandLineHost {};

// A program with a main() of its own gets its arguments from what the kernel keeps.
TEST_F(CommandLineOwnMain, AProgramWithItsOwnMainSeesItsArgumentsToo) {
    const std::vector<std::string> args = command_line_cases::Utf8Arguments();
    EXPECT_EQ(Run(args, SCENIK_SHOW_ARGUMENTS_OWN_MAIN),
              std::optional<int>(static_cast<int>(args.size())));
    EXPECT_EQ(arguments_report::Read(Report()),
              arguments_report::Expected(ProgramPath(SCENIK_SHOW_ARGUMENTS_OWN_MAIN),
                                         arguments_report::CaseBytes()));
}

} // namespace
