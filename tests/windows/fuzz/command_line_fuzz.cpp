// ParamCount and ParamStr on the Win32 host over any command line. They read the process's
// own command line, so each line needs a process of its own: this program starts itself
// with CreateProcessW for every line, and the child (SCENIK_COMMAND_LINE_CHILD set) reports,
// each as hex, the line it was given, the C runtime's split of it (__argc and __wargv from
// mingw's start-up, the oracle), the system's (CommandLineToArgvW) and ParamCount and
// ParamStr(i) for i from -1 to ParamCount() + 1 and the ends of int. The parent checks that
// the child saw the line as sent and ended normally, that ParamCount and ParamStr give the
// runtime's words after the program's own, each in Windows-1250 (Cp1250Oracle.h), that
// ParamStr(0) is the program's path and that every other index gives "". Where the runtime
// and CommandLineToArgvW split a line otherwise, the host gives the latter's words: such a
// line is counted and saved apart, and fails only if the host gives neither split.
//
// Usage: command_line_fuzz [--corpus DIR] [--seed N] [--count N | --seconds N] [--jobs N]
//        [--findings DIR]
// The corpus's files are whole command lines as UTF-16LE (up to a NUL unit), run first; then
// --count lines made from --seed (GeneratedLines.h), or as many as --seconds allow, --jobs
// children at a time (default 4). Each line that fails is saved into --findings, and each
// split otherwise into its split\ folder, as UTF-16LE. Exits 1 when a line failed.
#include "tests/windows/fuzz/Cp1250Oracle.h"
#include "tests/windows/fuzz/GeneratedLines.h"

#include "host/SysUtils.h"

#include <windows.h>

#include <shellapi.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// No wildcard expansion of the words in the runtime's start-up: its split is the oracle.
int _dowildcard = 0;

namespace {

constexpr wchar_t kChildVariable[] = L"SCENIK_COMMAND_LINE_CHILD";
constexpr int kIndexes[] = {INT_MIN, -1, INT_MAX};

std::string Hex(const std::wstring& units) {
    std::string hex;
    char digits[8];
    for (const wchar_t unit : units) {
        std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(unit));
        hex += digits;
    }
    return hex;
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    char digits[4];
    for (const char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(byte));
        hex += digits;
    }
    return hex;
}

// Where a child writes its report: a file named after its process, so that children run
// side by side and inherit no handle.
std::wstring ReportPath(DWORD process) {
    wchar_t folder[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder, length) + L"scenik-command-line-" + std::to_wstring(process) +
           L".txt";
}

std::string ReadAndDelete(const std::wstring& path) {
    std::string text;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    DeleteFileW(path.c_str());
    return text;
}

// The child: one line per fact, "name [index] hex".
int ReportAsChild() {
    std::ostringstream out;
    out << "line " << Hex(std::wstring(GetCommandLineW())) << "\n";
    out << "crt-count " << __argc << "\n";
    for (int i = 0; i < __argc; ++i)
        out << "crt " << i << " " << Hex(std::wstring(__wargv[i])) << "\n";
    int shellCount = 0;
    if (LPWSTR* shell = CommandLineToArgvW(GetCommandLineW(), &shellCount)) {
        for (int i = 0; i < shellCount; ++i)
            out << "shell " << i << " " << Hex(std::wstring(shell[i])) << "\n";
        LocalFree(shell);
    }
    const int count = scenik::host::ParamCount();
    out << "count " << count << "\n";
    std::vector<int> indexes(std::begin(kIndexes), std::end(kIndexes));
    for (int i = 0; i <= count + 1; ++i)
        indexes.push_back(i);
    for (const int i : indexes)
        out << "param " << i << " " << Hex(scenik::host::ParamStr(i).Bytes()) << "\n";
    out << "end\n";
    const std::string text = out.str();
    HANDLE file = CreateFileW(ReportPath(GetCurrentProcessId()).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    DWORD written = 0;
    const BOOL wrote =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return wrote && written == text.size() ? 0 : 2;
}

// What a child reported.
struct Report {
    std::wstring line;
    int crtCount = -1;
    std::map<int, std::wstring> crt, shell;
    int count = INT_MIN;
    std::map<int, std::string> params;
    bool complete = false;
};

std::wstring WideFromHex(const std::string& hex) {
    std::wstring units;
    for (std::size_t i = 0; i + 4 <= hex.size(); i += 4)
        units += static_cast<wchar_t>(std::stoul(hex.substr(i, 4), nullptr, 16));
    return units;
}

std::string BytesFromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 2 <= hex.size(); i += 2)
        bytes += static_cast<char>(std::stoul(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

Report Parse(const std::string& text) {
    Report report;
    std::istringstream in(text);
    std::string name;
    while (in >> name) {
        int index = 0;
        std::string hex;
        if (name == "end") {
            report.complete = true;
        } else if (name == "line") {
            std::getline(in, hex);
            report.line = WideFromHex(hex.substr(hex.empty() ? 0 : 1));
        } else if (name == "crt-count") {
            in >> report.crtCount;
        } else if (name == "count") {
            in >> report.count;
        } else if (in >> index) {
            std::getline(in, hex);
            hex = hex.substr(hex.empty() ? 0 : 1);
            if (name == "crt")
                report.crt[index] = WideFromHex(hex);
            else if (name == "shell")
                report.shell[index] = WideFromHex(hex);
            else if (name == "param")
                report.params[index] = BytesFromHex(hex);
        }
    }
    return report;
}

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// Starts this program on `line` and reads what it reports; false with `problem` set when
// it could not start, did not end or ended otherwise than normally.
bool RunChild(const std::wstring& program, const std::wstring& line, std::string& output,
              std::string& problem) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring writable = line;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process)) {
        problem = "CreateProcessW failed: error " + std::to_string(GetLastError());
        return false;
    }
    DWORD code = 0;
    const bool ended = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process.hProcess, &code);
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    output = ReadAndDelete(ReportPath(process.dwProcessId));
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    if (!ended) {
        problem = "the child did not end";
        return false;
    }
    if (code != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "the child ended with code 0x%08lx",
                      static_cast<unsigned long>(code));
        problem = text;
        return false;
    }
    return true;
}

// A word for a message: its units in hex, cut short past 64.
std::string Shown(const std::wstring& units) {
    if (units.size() <= 64)
        return Hex(units);
    return Hex(units.substr(0, 64)) + "... (" + std::to_string(units.size()) + " units)";
}

std::string Shown(const std::map<int, std::wstring>& words) {
    std::string text;
    for (const auto& [index, word] : words)
        text += " [" + std::to_string(index) + "] " + Shown(word);
    return text.empty() ? " (none)" : text;
}

// The words after the program's own.
std::vector<std::wstring> Arguments(const std::map<int, std::wstring>& split) {
    std::vector<std::wstring> words;
    for (const auto& [index, word] : split)
        if (index > 0)
            words.push_back(word);
    return words;
}

// Whether ParamCount and ParamStr gave exactly `words`, each in Windows-1250.
bool Gave(const Report& report, const std::vector<std::wstring>& words) {
    if (report.count != static_cast<int>(words.size()))
        return false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto param = report.params.find(static_cast<int>(i + 1));
        if (param == report.params.end() || param->second != AnsiOf(words[i]))
            return false;
    }
    return true;
}

struct Verdict {
    std::string failures;      // what is wrong whichever split is taken
    bool splitsDiffer = false; // the runtime and CommandLineToArgvW split the line otherwise
    std::string splits;        // both, for the message
};

Verdict Judge(const std::wstring& line, const Report& report, const std::string& path) {
    Verdict verdict;
    auto fail = [&](const std::string& what) { verdict.failures += "  " + what + "\n"; };
    if (!report.complete) {
        fail("the report is cut short");
        return verdict;
    }
    // Wine starts a program given an empty command line with its quoted path instead.
    if (report.line != line && !line.empty())
        fail("the child saw the line " + Shown(report.line));
    if (report.crtCount < 0 || static_cast<std::size_t>(report.crtCount) != report.crt.size())
        fail("the runtime's split is incomplete");
    if (report.count < 0)
        fail("ParamCount() is " + std::to_string(report.count));
    const std::vector<std::wstring> runtime = Arguments(report.crt);
    const std::vector<std::wstring> system = Arguments(report.shell);
    verdict.splitsDiffer = runtime != system;
    verdict.splits = "  the runtime's split:" + Shown(report.crt) +
                     "\n  CommandLineToArgvW's:" + Shown(report.shell) + "\n";
    // The words after the program's own as the C runtime splits them for main(); where the
    // system splits the line otherwise, its words are the host's, and the difference is
    // reported on its own.
    if (!Gave(report, runtime) && !(verdict.splitsDiffer && Gave(report, system))) {
        std::string given;
        for (int i = 1; i <= report.count && i <= 64; ++i) {
            const auto param = report.params.find(i);
            given += " [" + std::to_string(i) + "] " +
                     (param == report.params.end() ? "missing" : Hex(param->second));
        }
        fail("ParamCount() " + std::to_string(report.count) + " and ParamStr gave" +
             (given.empty() ? " nothing" : given) + ", not the runtime's " +
             std::to_string(runtime.size()) + " word(s) in Windows-1250");
    }
    if (report.params.count(0) == 0 || report.params.at(0) != path)
        fail("ParamStr(0) is not the program's path");
    std::vector<int> outside(std::begin(kIndexes), std::end(kIndexes));
    outside.push_back(report.count + 1);
    for (const int i : outside) {
        const auto param = report.params.find(i);
        if (param == report.params.end() || !param->second.empty())
            fail("ParamStr(" + std::to_string(i) + ") is not empty");
    }
    return verdict;
}

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

// A Unix path as Windows names it: Wine's drive Z: is the Unix root.
std::wstring WindowsPath(const std::string& path) {
    if (path.empty() || path[0] != '/')
        return Widen(path);
    std::wstring windows = L"Z:" + Widen(path);
    std::replace(windows.begin(), windows.end(), L'/', L'\\');
    return windows;
}

// The corpus's lines, by file name: each file's UTF-16LE units up to a NUL.
std::vector<std::pair<std::wstring, std::wstring>> CorpusLines(const std::wstring& folder) {
    std::vector<std::pair<std::wstring, std::wstring>> lines;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return lines;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::wstring name = found.cFileName;
        HANDLE file = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        std::string bytes(found.nFileSizeLow, '\0');
        DWORD got = 0;
        ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr);
        CloseHandle(file);
        bytes.resize(got);
        std::wstring line;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto unit = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                                   static_cast<unsigned char>(bytes[i + 1]) << 8);
            if (unit == 0)
                break;
            line += unit;
        }
        lines.emplace_back(name, line);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(lines.begin(), lines.end());
    return lines;
}

void Save(const std::wstring& folder, const std::wstring& name, const std::wstring& line) {
    CreateDirectoryW(folder.c_str(), nullptr);
    HANDLE file = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string bytes;
    for (const wchar_t unit : line) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

struct Options {
    std::wstring corpus, findings;
    std::uint64_t seed = 1;
    long count = 0;
    long seconds = 0;
    long jobs = 4;
};

bool ParseOptions(int argc, wchar_t** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring name = argv[i];
        const std::wstring value = argv[i + 1];
        try {
            if (name == L"--corpus")
                options.corpus = value;
            else if (name == L"--findings")
                options.findings = value;
            else if (name == L"--seed")
                options.seed = std::stoull(value);
            else if (name == L"--count")
                options.count = std::stol(value);
            else if (name == L"--seconds")
                options.seconds = std::stol(value);
            else if (name == L"--jobs")
                options.jobs = std::max(1L, std::stol(value));
            else
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return argc % 2 == 1;
}

// A line to run, and what came of it.
struct Case {
    Case(std::wstring name, std::wstring line) : name(std::move(name)), line(std::move(line)) {}
    std::wstring name, line;
    bool ran = false;
    Verdict verdict;
};

// Runs the cases on `jobs` threads, each starting one child at a time; with `seconds`, cases
// are added from `generator` until the time is up.
void RunAll(std::deque<Case>& cases, long jobs, long seconds, LineGenerator& generator,
            std::uint64_t seed, const std::wstring& program, const std::string& path) {
    std::mutex lock;
    std::size_t next = 0;
    const auto start = std::chrono::steady_clock::now();
    auto take = [&]() -> Case* {
        const std::lock_guard<std::mutex> held(lock);
        if (next == cases.size() && seconds > 0 &&
            std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds))
            cases.push_back(
                {L"seed" + std::to_wstring(seed) + L"-line" + std::to_wstring(cases.size()),
                 generator.Next()});
        // The cases of a timed run live in a deque-like way: reserved ahead, never moved.
        return next < cases.size() ? &cases[next++] : nullptr;
    };
    std::vector<std::thread> workers;
    for (long j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            while (Case* each = take()) {
                std::string output, problem;
                if (RunChild(program, each->line, output, problem))
                    each->verdict = Judge(each->line, Parse(output), path);
                else
                    each->verdict.failures = "  " + problem + "\n";
                each->ran = true;
            }
        });
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (GetEnvironmentVariableW(kChildVariable, nullptr, 0) > 0)
        return ReportAsChild();
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: command_line_fuzz [--corpus DIR] [--seed N] [--count N] "
                             "[--seconds N] [--jobs N] [--findings DIR]\n");
        return 2;
    }
    SetEnvironmentVariableW(kChildVariable, L"1");
    const std::wstring program = ProgramPath();
    const std::string path = AnsiOf(program);
    const std::wstring findings = WindowsPath(Narrow(options.findings));

    std::deque<Case> cases;
    if (!options.corpus.empty()) {
        const auto lines = CorpusLines(WindowsPath(Narrow(options.corpus)));
        if (lines.empty()) {
            std::fprintf(stderr, "no lines in %s\n", Narrow(options.corpus).c_str());
            return 2;
        }
        for (const auto& [name, line] : lines)
            cases.emplace_back(name, line);
    }
    LineGenerator generator(options.seed);
    if (options.seconds == 0)
        for (long i = 0; i < options.count; ++i)
            cases.emplace_back(L"seed" + std::to_wstring(options.seed) + L"-line" +
                                   std::to_wstring(i),
                               generator.Next());
    const auto start = std::chrono::steady_clock::now();
    RunAll(cases, options.jobs, options.seconds, generator, options.seed, program, path);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    long failed = 0, differ = 0;
    for (const Case& each : cases) {
        if (!each.ran)
            continue;
        const Verdict& verdict = each.verdict;
        if (!verdict.failures.empty()) {
            ++failed;
            std::fprintf(stderr, "%s (%zu units) %s:\n%s%s", Narrow(each.name).c_str(),
                         each.line.size(), Shown(each.line).c_str(), verdict.failures.c_str(),
                         verdict.splits.c_str());
            if (!findings.empty())
                Save(findings, each.name, each.line);
        } else if (verdict.splitsDiffer) {
            // Shown for the first few; every one saved.
            if (++differ <= 5)
                std::fprintf(stderr,
                             "%s (%zu units) %s: the runtime and CommandLineToArgvW split it "
                             "otherwise, ParamStr gives the latter's words:\n%s",
                             Narrow(each.name).c_str(), each.line.size(), Shown(each.line).c_str(),
                             verdict.splits.c_str());
            if (!findings.empty())
                Save(findings + L"\\split", each.name, each.line);
        }
    }
    long run = 0;
    for (const Case& each : cases)
        run += each.ran ? 1 : 0;
    std::printf("%ld command lines in %.1f s (%.1f a second, %ld at a time): %ld failed, %ld split "
                "otherwise by the runtime and CommandLineToArgvW (seed %llu)\n",
                run, took, took > 0 ? run / took : 0.0, options.jobs, failed, differ,
                static_cast<unsigned long long>(options.seed));
    return failed == 0 ? 0 : 1;
}
