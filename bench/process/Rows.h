// The figures of a run as rows of tab-separated text (figure, ours, peer, ratio, goal,
// verdict), appended to one file that the run script prints as a table at the end.
#pragma once

#include <string>
#include <vector>

struct Row {
    std::string figure, ours, peer, ratio, goal, verdict;
};

class Rows {
public:
    // An empty path keeps the rows to itself.
    explicit Rows(std::string path) : FPath(std::move(path)) {}
    void Add(const Row& row);
    // Verdict for "ours within `limit` times the peer's".
    static std::string Within(double ratio, double limit);

private:
    std::string FPath;
};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
double Median(std::vector<double> values);
