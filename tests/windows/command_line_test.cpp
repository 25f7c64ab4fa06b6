// A program on the supplied entry point, started by CreateProcessW with arguments, sees
// them through ParamCount and ParamStr: its own path, then each argument in the forms' code
// page, Polish letters as their Windows-1250 bytes and characters outside it as SUB.
#include "tests/support/ArgumentsReport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A Unix path as Windows names it: Wine's drive Z: is the Unix root.
std::wstring WindowsPath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* c = unixPath; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[MAX_PATH];
        char file[MAX_PATH];
        ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
        ASSERT_NE(GetTempFileNameA(folder, "arg", 0, file), 0u);
        FReport = file;
        SetEnvironmentVariableA("SCENIK_ARGUMENTS_FILE", file);
    }
    void TearDown() override { DeleteFileA(FReport.c_str()); }

    // Runs the program with `args`, each quoted; its exit code, which is its ParamCount.
    int Run(const std::vector<std::string>& args,
            const std::wstring& program = WindowsPath(SCENIK_SHOW_ARGUMENTS)) {
        std::wstring commandLine = L"\"" + program + L"\"";
        for (const std::string& arg : args)
            commandLine += L" \"" + Wide(arg) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, nullptr, &startup, &process)) {
            ADD_FAILURE() << "cannot start the program: error " << GetLastError();
            return -1;
        }
        DWORD code = 0;
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        return static_cast<int>(code);
    }

    // The program's path as ParamStr(0) gives it: ASCII here, so the same bytes.
    static std::string ProgramPath() {
        std::string path;
        for (const wchar_t c : WindowsPath(SCENIK_SHOW_ARGUMENTS))
            path += static_cast<char>(c);
        return path;
    }

    std::string FReport;
};

TEST_F(CommandLine, EachArgumentArrivesInTheFormsCodePage) {
    std::vector<std::string> args;
    for (const auto& c : utf8_cases::kArguments)
        args.push_back(c.utf8);
    const int count = static_cast<int>(std::size(utf8_cases::kArguments));
    EXPECT_EQ(Run(args), count);

    EXPECT_EQ(arguments_report::Read(FReport),
              arguments_report::Expected(ProgramPath(), arguments_report::CaseBytes()));
}

TEST_F(CommandLine, NoArgumentsLeavesThePathAlone) {
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(arguments_report::Read(FReport), arguments_report::Expected(ProgramPath(), {}));
    EXPECT_EQ(arguments_report::ReadNamed(FReport, "tail"), "");
}

// WinMain gets the command line after the program's quoted path, as it was written.
TEST_F(CommandLine, WinMainGetsWhatFollowsTheProgram) {
    EXPECT_EQ(Run({"plain", "two words"}), 2);
    EXPECT_EQ(arguments_report::ReadNamed(FReport, "tail"), "\"plain\" \"two words\"");
}

// The program's title is its file's name up to the last dot.
TEST_F(CommandLine, TheTitleIsTheProgramsNameUpToItsLastDot) {
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(arguments_report::ReadNamed(FReport, "title"),
              std::filesystem::path(SCENIK_SHOW_ARGUMENTS).stem().string());

    wchar_t folder[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
    const std::wstring copy = std::wstring(folder) + L"show.the.arguments.exe";
    ASSERT_TRUE(CopyFileW(WindowsPath(SCENIK_SHOW_ARGUMENTS).c_str(), copy.c_str(), FALSE));
    EXPECT_EQ(Run({}, copy), 0);
    EXPECT_EQ(arguments_report::ReadNamed(FReport, "title"), "show.the.arguments");
    DeleteFileW(copy.c_str());
}

} // namespace
