// The command line on the Win32 host, over the table both hosts share
// (tests/support/CommandLineChecks.h): the arguments program on the supplied entry point,
// started by CreateProcessW with each argument quoted.
#include "tests/support/ArgumentsReport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace command_line_checks {

// Each test gets a temporary report file of its own, whose path reaches the started program
// through the environment. Run and RunCopy both end in RunProgram, which builds the quoted command
// line, waits for the program and hands back its exit code, or nullopt after recording a test
// failure.
class CommandLineHost : public ::testing::Test {
protected:
    static constexpr bool kOnWin32 = true;

    void SetUp() override {
        char folder[MAX_PATH];
        char file[MAX_PATH];
        ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
        // With 0 as the unique number the call also creates the file, so an empty report exists
        // before the program runs and TearDown has a file to delete.
        ASSERT_NE(GetTempFileNameA(folder, "arg", 0, file), 0u);
        FReport = file;
        // RunProgram passes no environment block, so the child inherits this variable; it has to
        // be set before the program starts.
        SetEnvironmentVariableA("SCENIK_ARGUMENTS_FILE", file);
    }
    void TearDown() override { DeleteFileA(FReport.c_str()); }

    // Runs the program with `args`, each quoted; its exit code, which is its ParamCount.
    std::optional<int> Run(const std::vector<std::string>& args) {
        return RunProgram(WindowsPath(SCENIK_SHOW_ARGUMENTS), args);
    }

    std::optional<int> RunCopy(const std::string& stem) {
        wchar_t folder[MAX_PATH];
        if (GetTempPathW(MAX_PATH, folder) == 0) {
            ADD_FAILURE() << "no temporary folder: error " << GetLastError();
            return std::nullopt;
        }
        // GetTempPathW ends the folder with a backslash, so the stem follows directly.
        const std::wstring copy = std::wstring(folder) + Wide(stem) + L".exe";
        if (!CopyFileW(WindowsPath(SCENIK_SHOW_ARGUMENTS).c_str(), copy.c_str(), FALSE)) {
            ADD_FAILURE() << "cannot copy the program: error " << GetLastError();
            return std::nullopt;
        }
        const std::optional<int> exitCode = RunProgram(copy, {});
        // Windows refuses to delete the file of a running program, so this comes after RunProgram
        // has waited.
        DeleteFileW(copy.c_str());
        return exitCode;
    }

    // The program's path as ParamStr(0) gives it: ASCII here, so the same bytes.
    static std::string ProgramPath() {
        std::string path;
        for (const wchar_t c : WindowsPath(SCENIK_SHOW_ARGUMENTS))
            path += static_cast<char>(c);
        return path;
    }
    static std::string ProgramStem() {
        return std::filesystem::path(SCENIK_SHOW_ARGUMENTS).stem().string();
    }
    const std::string& Report() const { return FReport; }

private:
    // A Unix path as Windows names it: Wine's drive Z: is the Unix root.
    static std::wstring WindowsPath(const char* unixPath) {
        // For example, /tmp/show.exe becomes Z:\tmp\show.exe.
        std::wstring path = L"Z:";
        for (const char* c = unixPath; *c; ++c)
            path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
        return path;
    }

    static std::wstring Wide(const std::string& utf8) {
        if (utf8.empty())
            return {};
        // The first call only measures. With an explicit size no NUL is counted: the two bytes C5
        // BC give a length of 1.
        const int length =
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
        return wide;
    }

    static std::optional<int> RunProgram(const std::wstring& program,
                                         const std::vector<std::string>& args) {
        // Program p with arguments "a b" and "" gives "p" "a b" "", so an empty argument still
        // arrives as a word.
        std::wstring commandLine = L"\"" + program + L"\"";
        for (const std::string& arg : args)
            commandLine += L" \"" + Wide(arg) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        // CreateProcessW may write into the command line, hence the mutable buffer.
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, nullptr, &startup, &process)) {
            ADD_FAILURE() << "cannot start the program: error " << GetLastError();
            return std::nullopt;
        }
        std::optional<int> exitCode;
        DWORD code = 0;
        // The exit code is read only once the process has ended; before that it would be
        // STILL_ACTIVE (259).
        if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(process.hProcess, &code))
            exitCode = static_cast<int>(code);
        EXPECT_TRUE(exitCode.has_value()) << "the program did not end";
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        return exitCode;
    }

    std::string FReport;
};

} // namespace command_line_checks

#include "tests/support/CommandLineChecks.h"
