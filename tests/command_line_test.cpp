// A program on the supplied entry point sees its command line through ParamCount and
// ParamStr: its own path, then each argument in the forms' code page, Polish letters as
// their Windows-1250 bytes and characters outside it as SUB.
#include "tests/support/ArgumentsReport.h"
#include "tests/support/CapturedProcess.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kTimeoutMs = 30000;

class CommandLine : public ::testing::Test {
protected:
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

    std::string FReport;
};

TEST_F(CommandLine, EachArgumentArrivesInTheFormsCodePage) {
    std::vector<std::string> args;
    for (const auto& c : utf8_cases::kArguments)
        args.push_back(c.utf8);
    const int count = static_cast<int>(std::size(utf8_cases::kArguments));
    EXPECT_EQ(Run(args), std::optional<int>(count));

    EXPECT_EQ(arguments_report::Read(FReport),
              arguments_report::Expected(std::filesystem::canonical(SCENIK_SHOW_ARGUMENTS).string(),
                                         arguments_report::CaseBytes()));
    // Linux has no command-line string: WinMain's is empty, the arguments come by ParamStr.
    EXPECT_EQ(arguments_report::ReadNamed(FReport, "tail"), "");
}

// A program with a main() of its own gets its arguments from what the kernel keeps.
TEST_F(CommandLine, AProgramWithItsOwnMainSeesItsArgumentsToo) {
    std::vector<std::string> args;
    for (const auto& c : utf8_cases::kArguments)
        args.push_back(c.utf8);
    const int count = static_cast<int>(std::size(utf8_cases::kArguments));
    EXPECT_EQ(Run(args, SCENIK_SHOW_ARGUMENTS_OWN_MAIN), std::optional<int>(count));
    EXPECT_EQ(arguments_report::Read(FReport),
              arguments_report::Expected(
                  std::filesystem::canonical(SCENIK_SHOW_ARGUMENTS_OWN_MAIN).string(),
                  arguments_report::CaseBytes()));
}

TEST_F(CommandLine, NoArgumentsLeavesThePathAlone) {
    EXPECT_EQ(Run({}), std::optional<int>(0));
    EXPECT_EQ(
        arguments_report::Read(FReport),
        arguments_report::Expected(std::filesystem::canonical(SCENIK_SHOW_ARGUMENTS).string(), {}));
}

// The program's title is its file's name up to the last dot, as on Windows.
TEST_F(CommandLine, TheTitleIsTheProgramsNameUpToItsLastDot) {
    EXPECT_EQ(Run({}), std::optional<int>(0));
    EXPECT_EQ(arguments_report::ReadNamed(FReport, "title"),
              std::filesystem::path(SCENIK_SHOW_ARGUMENTS).stem().string());

    const std::filesystem::path copy =
        std::filesystem::path(::testing::TempDir()) / "show.the.arguments.bin";
    std::filesystem::copy_file(SCENIK_SHOW_ARGUMENTS, copy,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Run({}, copy.string()), std::optional<int>(0));
    EXPECT_EQ(arguments_report::ReadNamed(FReport, "title"), "show.the.arguments");
    std::filesystem::remove(copy);
}

} // namespace
