// The real program, scenik.exe, started as a user starts it: its window, its cube, and Esc
// ending it with exit code 0, Alt+Space opening its window menu.
#include "support/Input.h"
#include "support/Picture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

// The program's path as Windows names it: Wine's drive Z: is the Unix root.
std::wstring ProgramPath() {
    const char* unixPath = std::getenv("SCENIK_EXE");
    if (!unixPath)
        return {};
    std::wstring path = L"Z:";
    for (const char* c = unixPath; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}

std::wstring TextOf(HWND window) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return name;
}

// A visible top-level window of the process that `wanted` accepts, or nullptr.
HWND VisibleWindowOf(DWORD process, const std::function<bool(HWND)>& wanted) {
    struct Search {
        DWORD process;
        const std::function<bool(HWND)>& wanted;
        HWND found = nullptr;
    } search{process, wanted};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.process && IsWindowVisible(window) && s.wanted(window)) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring path = ProgramPath();
        ASSERT_FALSE(path.empty()) << "SCENIK_EXE names no program";
        std::wstring commandLine = L"\"" + path + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &FProcess))
            << "cannot start the program: error " << GetLastError();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!FWindow && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            FWindow = VisibleWindowOf(FProcess.dwProcessId, [](HWND window) {
                return TextOf(window).starts_with(L"Scenik, OpenGL ");
            });
        }
        ASSERT_NE(FWindow, nullptr) << "the program's window never showed";
    }
    void TearDown() override {
        if (FProcess.hProcess) {
            if (WaitForSingleObject(FProcess.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(FProcess.hProcess, 99);
            CloseHandle(FProcess.hProcess);
            CloseHandle(FProcess.hThread);
        }
    }
    // Waits for the program to end and returns its exit code, or -1 when it did not end.
    int ExitCode(DWORD timeoutMs = 10000) {
        if (WaitForSingleObject(FProcess.hProcess, timeoutMs) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(FProcess.hProcess, &code);
        return static_cast<int>(code);
    }

    // In the foreground, with the program's own thread idle and its window active and
    // holding the keyboard: keys typed then reach the window, not the program's start-up.
    bool BroughtToFront() {
        WaitForInputIdle(FProcess.hProcess, 10000);
        SetForegroundWindow(FWindow);
        return Eventually([&] {
            GUITHREADINFO thread{};
            thread.cbSize = sizeof thread;
            return GetForegroundWindow() == FWindow &&
                   GetGUIThreadInfo(FProcess.dwThreadId, &thread) && thread.hwndActive == FWindow &&
                   thread.hwndFocus == FWindow;
        });
    }
    static bool Eventually(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    }
    // A popup menu (#32768) of the program is on the screen.
    bool MenuOpen() {
        return VisibleWindowOf(FProcess.dwProcessId,
                               [](HWND window) { return ClassOf(window) == L"#32768"; }) != nullptr;
    }

    PROCESS_INFORMATION FProcess{};
    HWND FWindow = nullptr;
};

TEST_F(Program, ShowsTheCubeWhereDesigned) {
    RECT outer{};
    GetWindowRect(FWindow, &outer);
    EXPECT_EQ(outer.left, 193);
    EXPECT_EQ(outer.top, 169);
    EXPECT_EQ(outer.right - outer.left, 870);
    EXPECT_EQ(outer.bottom - outer.top, 500);
    // Its first frames may still be on their way to the screen.
    EXPECT_TRUE(Eventually([&] { return IsCubeBlue(ScreenPicture(FWindow).Centre()); }))
        << "no blue cube at the window's centre";
    EXPECT_TRUE(IsBlack(ScreenPicture(FWindow).At(3, 3)));
}

TEST_F(Program, EscEndsItWithCodeZero) {
    ASSERT_TRUE(BroughtToFront());
    input::Tap(VK_ESCAPE);
    EXPECT_EQ(ExitCode(), 0);
}

// Alt+Space opens the window menu, as the program's own message loop turns the key into
// the character the system acts on; Esc closes the menu again, and the program goes on.
TEST_F(Program, AltSpaceOpensTheWindowMenu) {
    ASSERT_TRUE(BroughtToFront());
    input::Tap(VK_SPACE, {VK_MENU});
    ASSERT_TRUE(Eventually([&] { return MenuOpen(); })) << "no window menu opened";
    input::Tap(VK_ESCAPE);
    EXPECT_TRUE(Eventually([&] { return !MenuOpen(); })) << "Esc did not close the menu";
    // A second Alt+Space is the marker: once its menu opens, the program has handled
    // every key before it, Esc included, and Esc did not end it.
    input::Tap(VK_SPACE, {VK_MENU});
    EXPECT_TRUE(Eventually([&] { return MenuOpen(); })) << "the program took no key after the menu";
    input::Tap(VK_ESCAPE);
    EXPECT_TRUE(Eventually([&] { return !MenuOpen(); })) << "Esc did not close the second menu";
    EXPECT_EQ(ExitCode(0), -1) << "the program ended";
    EXPECT_TRUE(IsWindowVisible(FWindow));
}

TEST_F(Program, ClosingTheWindowEndsItWithCodeZero) {
    PostMessageW(FWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCode(), 0);
}

} // namespace
