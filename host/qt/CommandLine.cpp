// The program's command line on the Qt host, as Win32's GetCommandLine would give it.
#include "CommandLine.h"

#include "../SysUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace scenik::host {

namespace {

// A program with a main() of its own: the arguments the kernel keeps for the process.
std::vector<std::string> ArgumentsOfProcess() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> words;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        words.push_back(all.substr(at, end - at));
        at = end == std::string::npos ? all.size() : end + 1;
    }
    if (!words.empty())
        words.erase(words.begin());
    return words;
}

// The arguments after the program's name.
std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments = ArgumentsOfProcess();
    return arguments;
}

} // namespace

void KeepCommandLine(int argc, char** argv) {
    Arguments().assign(argv + (argc > 0 ? 1 : 0), argv + argc);
}

int ParamCount() {
    return static_cast<int>(Arguments().size());
}

// File names and arguments are taken as UTF-8, the encoding of every Debian locale.
AnsiString ParamStr(int Index) {
    if (Index == 0) {
        std::error_code failed;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
        return failed ? AnsiString() : Utf8ToAnsi(program.string());
    }
    if (Index < 0 || Index > ParamCount())
        return AnsiString();
    return Utf8ToAnsi(Arguments()[static_cast<std::size_t>(Index - 1)]);
}

} // namespace scenik::host
