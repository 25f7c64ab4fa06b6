/*
 * Finds the local Xvfb by walking /proc and comparing each process's command line with DISPLAY.
 * Arguments splits the line, and XServerPid stops at the first match.
 */
#include "XServerCpu.h"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A process that has gone, or has no command line, gives an empty list, which the caller skips.
std::vector<std::string> Arguments(const std::string& pid) {
    std::ifstream file("/proc/" + pid + "/cmdline");
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::string::size_type from = 0;
    // Each argument ends in a NUL: "Xvfb\0:99\0" gives "Xvfb" and ":99", with no empty entry after
    // the last NUL.
    while (from < text.size()) {
        const std::string::size_type end = text.find('\0', from);
        arguments.push_back(text.substr(from, end - from));
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return arguments;
}

} // namespace

pid_t XServerPid() {
    const char* display = std::getenv("DISPLAY");
    if (!display || display[0] != ':')
        return 0;
    // ":N" or ":N.S": the server was started as "Xvfb :N ...".
    std::string number = display;
    // ":1.0" becomes ":1"; without a dot, find returns npos and the whole string stays.
    number = number.substr(0, number.find('.'));
    pid_t found = 0;
    if (DIR* processes = opendir("/proc")) {
        while (const dirent* entry = readdir(processes)) {
            if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
                continue;
            const std::vector<std::string> arguments = Arguments(entry->d_name);
            if (arguments.size() < 2 || arguments[1] != number)
                continue;
            const std::string& program = arguments[0];
            // Without a slash, rfind returns npos and adding 1 wraps to 0, so a bare "Xvfb" is
            // kept whole.
            const std::string name = program.substr(program.rfind('/') + 1);
            if (name == "Xvfb") {
                found = static_cast<pid_t>(std::atol(entry->d_name));
                break;
            }
        }
        closedir(processes);
    }
    return found;
}
