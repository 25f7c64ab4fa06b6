// The checks of the command line over the shared table, for the suites of both hosts: a
// program on the supplied entry point sees its own path as ParamStr(0), then each argument
// in the forms' code page, and nothing below 0 or past the last; its title is its file's
// name up to the last dot.
//
// A host's suite defines command_line_checks::CommandLineHost before including this: a
// fixture with
//   std::optional<int> Run(args);   starts the program with `args`; its exit code
//   std::optional<int> RunCopy(stem);  the same for a copy named `stem` and the host's
//                                      extension, without arguments
//   std::string ProgramPath();      what ParamStr(0) gives the program
//   std::string ProgramStem();      the program's file name up to its last dot
//   std::string Report();           the file the program wrote
//   static constexpr bool kOnWin32; whether the host is the Win32 one
#pragma once

#include "tests/support/ArgumentsReport.h"
#include "tests/support/CommandLineCases.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace command_line_checks {

using command_line_cases::Case;

class CommandLineCase : public CommandLineHost, public ::testing::WithParamInterface<Case> {};

// The exit code is the program's ParamCount.
TEST_P(CommandLineCase, ParamStrGivesEachArgument) {
    const Case& c = GetParam();
    EXPECT_EQ(Run(c.arguments), std::optional<int>(static_cast<int>(c.bytes.size())));
    EXPECT_EQ(arguments_report::Read(Report()), arguments_report::Expected(ProgramPath(), c.bytes));
    const std::optional<std::string>& tail = kOnWin32 ? c.win32Tail : c.qtTail;
    if (tail) {
        EXPECT_EQ(arguments_report::ReadNamed(Report(), "tail"), *tail);
    }
}

INSTANTIATE_TEST_SUITE_P(EachCommandLine, CommandLineCase,
                         ::testing::ValuesIn(command_line_cases::kCases),
                         command_line_cases::CaseName);

class CommandLine : public CommandLineHost {};

TEST_F(CommandLine, TheTitleIsTheProgramsNameUpToItsLastDot) {
    EXPECT_EQ(Run({}), std::optional<int>(0));
    EXPECT_EQ(arguments_report::ReadNamed(Report(), "title"), ProgramStem());
    EXPECT_EQ(RunCopy("show.the.arguments"), std::optional<int>(0));
    EXPECT_EQ(arguments_report::ReadNamed(Report(), "title"), "show.the.arguments");
}

} // namespace command_line_checks
