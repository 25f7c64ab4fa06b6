// Google Benchmark's console output plus, at the end, a table of ratios: for every pair
// of benchmarks named ".../ours" and ".../peer", the median real time of ours divided by
// the peer's. Rows also go to the figures file the run script prints.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string rowsPath);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // The median real times in microseconds, by name without the "/ours" or "/peer" ending.
    const std::map<std::string, double>& Ours() const { return FOurs; }
    const std::map<std::string, double>& Peer() const { return FPeer; }

private:
    std::string FRowsPath;
    std::map<std::string, double> FOurs, FPeer;
    std::map<std::string, double> FOursCpu, FPeerCpu; // process CPU time, microseconds
};
