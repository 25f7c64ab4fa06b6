/*
 * Reads a process's counters from the text files under /proc. ReadCounters and CpuNs walk the task
 * directory, one entry per thread, and add up what they find; ReadMemory uses the process-wide
 * status file. Files that cannot be opened add 0, so a process that is gone reads as zeros and not
 * as an error. Sums over threads cover those alive at the read, and can fall when a thread ends.
 */
#include "ProcStats.h"

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

long StatusField(const std::string& path, const std::string& field) {
    std::ifstream status(path);
    std::string line;
    // The colon test rejects longer names that begin with `field`. For "VmRSS:   2048 kB", stol
    // skips the blanks, stops at the unit and gives 2048.
    while (std::getline(status, line))
        if (line.compare(0, field.size(), field) == 0 && line.size() > field.size() &&
            line[field.size()] == ':')
            return std::stol(line.substr(field.size() + 1));
    return 0;
}

} // namespace

ProcCounters ReadCounters(pid_t pid) {
    ProcCounters counters;
    const std::string base = "/proc/" + std::to_string(pid);
    std::ifstream stat(base + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which may hold spaces, start at state (3).
    const std::size_t close = text.rfind(')');
    if (close != std::string::npos) {
        // Skips the parenthesis and the space: "7 (a b) S 1" leaves "S 1".
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int index = 3; fields >> field; ++index) {
            if (index == 14)
                utime = std::stol(field);
            else if (index == 15) {
                stime = std::stol(field);
                break;
            }
        }
        counters.cpuTicks = utime + stime;
    }
    if (DIR* tasks = opendir((base + "/task").c_str())) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            counters.voluntarySwitches +=
                StatusField(base + "/task/" + entry->d_name + "/status", "voluntary_ctxt_switches");
            ++counters.threads;
        }
        closedir(tasks);
    }
    return counters;
}

std::uint64_t CpuNs(pid_t pid) {
    const std::string base = "/proc/" + std::to_string(pid) + "/task";
    std::uint64_t total = 0;
    if (DIR* tasks = opendir(base.c_str())) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(base + "/" + entry->d_name + "/schedstat");
            std::uint64_t onCpu = 0;
            // The first number is the time on the CPU; a thread that ended since readdir fails
            // here and is left out.
            if (schedstat >> onCpu)
                total += onCpu;
        }
        closedir(tasks);
    }
    return total;
}

ProcMemory ReadMemory(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    return {StatusField(path, "VmHWM"), StatusField(path, "VmRSS")};
}
