#include "RatioReporter.h"

#include "../process/Rows.h"

#include <unistd.h>

#include <cstdio>

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

double Microseconds(const benchmark::BenchmarkReporter::Run& run) {
    const double seconds =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    return seconds * 1e6;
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
        const std::string name = run.run_name.function_name;
        if (EndsWith(name, "/ours"))
            FOurs[name.substr(0, name.size() - 5)] = Microseconds(run);
        else if (EndsWith(name, "/peer"))
            FPeer[name.substr(0, name.size() - 5)] = Microseconds(run);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    Rows rows(FRowsPath);
    std::printf("\n%-36s %12s %12s %8s\n", "median real time per step", "ours us", "peer us",
                "ratio");
    for (const auto& [name, ours] : FOurs) {
        const auto peer = FPeer.find(name);
        if (peer == FPeer.end())
            continue;
        const double ratio = ours / peer->second;
        std::printf("%-36s %12.1f %12.1f %8.3f\n", name.c_str(), ours, peer->second, ratio);
        const bool step = name.rfind("drag-step", 0) == 0;
        rows.Add({Label(name), Format("%.1f us", ours), Format("%.1f us", peer->second),
                  Format("%.3f", ratio), "<= 1.05",
                  name.find("designed") == std::string::npos && !step ? "(table)"
                  : ratio <= 1.05                                     ? "met"
                                                                      : "MISSED"});
    }
}
