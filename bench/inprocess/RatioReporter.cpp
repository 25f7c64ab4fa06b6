/*
 * Collects the median real and CPU time of finished benchmarks and sets ours against the peer's at
 * the end. ReportRuns files each median under the benchmark's name without its side, so both sides
 * share one key; Finalize then joins the maps on that key, prints the table and adds a row with a
 * verdict to the figures file. The maps stay filled afterwards, so a caller can read them once the
 * run is over.
 */
#include "RatioReporter.h"

#include "../process/Rows.h"

#include <unistd.h>

#include <cstdio>

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The multiplier is the number of units in a second: 2.5 ms gives 2.5 / 1000 * 1e6 = 2500 us.
double Microseconds(double adjusted, benchmark::TimeUnit unit) {
    return adjusted / benchmark::GetTimeUnitMultiplier(unit) * 1e6;
}

// "frame start-up 870x500" from "frame/start-up/870x500".
std::string Label(const std::string& name) {
    std::string label = name;
    for (char& c : label)
        if (c == '/')
            c = ' ';
    return label;
}

} // namespace

RatioReporter::RatioReporter(std::string rowsPath)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None),
      FRowsPath(std::move(rowsPath)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        // The function name alone, without the run settings the library appends to the full name;
        // with those the ending tests below would fail.
        const std::string name = run.run_name.function_name;
        const double real = Microseconds(run.GetAdjustedRealTime(), run.time_unit);
        const double cpu = Microseconds(run.GetAdjustedCPUTime(), run.time_unit);
        if (EndsWith(name, "/ours")) {
            FOurs[name.substr(0, name.size() - 5)] = real;
            FOursCpu[name.substr(0, name.size() - 5)] = cpu;
        } else if (EndsWith(name, "/peer")) {
            FPeer[name.substr(0, name.size() - 5)] = real;
            FPeerCpu[name.substr(0, name.size() - 5)] = cpu;
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    Rows rows(FRowsPath);
    std::printf("\n%-42s %10s %10s %7s %10s %10s %7s\n", "median per step", "ours us", "peer us",
                "ratio", "ours cpu", "peer cpu", "ratio");
    for (const auto& [name, ours] : FOurs) {
        const auto peer = FPeer.find(name);
        // A filter can leave one side out; a benchmark without its partner gets no row.
        if (peer == FPeer.end())
            continue;
        const double ratio = ours / peer->second;
        const double oursCpu = FOursCpu[name], peerCpu = FPeerCpu[name];
        const double cpuRatio = peerCpu > 0 ? oursCpu / peerCpu : 0;
        std::printf("%-42s %10.1f %10.1f %7.3f %10.1f %10.1f %7.3f\n", name.c_str(), ours,
                    peer->second, ratio, oursCpu, peerCpu, cpuRatio);
        const bool step = name.rfind("drag-step", 0) == 0;
        // Only the designed size and the drag step are held to the limit: 104 us against 100 gives
        // 1.040, "met", and 106 gives "MISSED". Other sizes are marked "(table)".
        rows.Add({Label(name), Format("%.1f us", ours), Format("%.1f us", peer->second),
                  Format("%.3f (cpu %.3f)", ratio, cpuRatio), "<= 1.05",
                  name.find("designed") == std::string::npos && !step ? "(table)"
                  : ratio <= 1.05                                     ? "met"
                                                                      : "MISSED"});
    }
}
