// Runs a program on a Wine desktop of its own and exits with the program's code, so that
// test programs side by side share no foreground window or keyboard focus (the pointer is
// still one for all of Wine's desktops).
// Usage: own_desktop.exe WIDTHxHEIGHT PROGRAM [ARG...]
// The desktop is a Wine virtual desktop of that size, with its own explorer.exe as its
// shell (and its own X window); the program starts on it and so do the processes it starts.
#include <windows.h>

#include <cstdio>
#include <cwctype>
#include <string>

namespace {

// The rest of a command line after its first argument, as the system splits arguments.
const wchar_t* AfterArgument(const wchar_t* line) {
    bool quoted = false;
    for (; *line && (quoted || !std::iswspace(*line)); ++line) {
        if (*line == L'\\' && line[1] == L'"')
            ++line;
        else if (*line == L'"')
            quoted = !quoted;
    }
    while (*line && std::iswspace(*line))
        ++line;
    return line;
}

bool IsSize(const std::wstring& text) {
    const std::size_t x = text.find(L'x');
    return x != 0 && x != std::wstring::npos && x + 1 < text.size() &&
           text.find_first_not_of(L"0123456789x") == std::wstring::npos &&
           text.find(L'x', x + 1) == std::wstring::npos;
}

// Starts `commandLine` on `desktop` with the given standard handles; returns its process.
HANDLE Start(std::wstring commandLine, std::wstring desktop, HANDLE in, HANDLE out, HANDLE err) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.data();
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "own_desktop: cannot start %ls: error %lu\n", commandLine.c_str(),
                     GetLastError());
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

} // namespace

int main() {
    const wchar_t* const size = AfterArgument(GetCommandLineW());
    const wchar_t* const command = AfterArgument(size);
    std::wstring sizeText(size, static_cast<std::size_t>(command - size));
    sizeText.erase(sizeText.find_last_not_of(L" \t") + 1);
    if (!IsSize(sizeText) || !*command) {
        std::fputs("usage: own_desktop.exe WIDTHxHEIGHT PROGRAM [ARG...]\n", stderr);
        return 2;
    }

    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const std::wstring name =
        L"scenik-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(now.QuadPart);
    // The desktop's shell gets no handles of ours: it may outlive the program by a moment,
    // and it would keep whoever reads the program's output (ctest) waiting for it.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    const HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, 0, &inheritable,
                                       OPEN_EXISTING, 0, nullptr);
    const HANDLE shell =
        Start(L"explorer.exe /desktop=" + name + L"," + sizeText, name, nothing, nothing, nothing);
    if (!shell)
        return 1;
    // The desktop window exists once its shell waits for messages; a program that came
    // first would start a shell of its own, without the size.
    WaitForInputIdle(shell, 20000);

    DWORD code = 1;
    if (const HANDLE program =
            Start(command, name, GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                  GetStdHandle(STD_ERROR_HANDLE))) {
        WaitForSingleObject(program, INFINITE);
        GetExitCodeProcess(program, &code);
        CloseHandle(program);
    }

    // The shell ends when asked to close its desktop window.
    if (const HDESK desktop = OpenDesktopW(name.c_str(), 0, FALSE, GENERIC_ALL)) {
        if (SetThreadDesktop(desktop))
            PostMessageW(GetDesktopWindow(), WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(shell, 10000) != WAIT_OBJECT_0)
        TerminateProcess(shell, 1);
    CloseHandle(shell);
    return static_cast<int>(code);
}
