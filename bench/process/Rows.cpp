/*
 * Appends result rows to a text file and holds the formatting and median helpers. The file is
 * opened and closed for each row, so earlier rows outlast a run that fails later.
 */
#include "Rows.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

void Rows::Add(const Row& row) {
    if (FPath.empty())
        return;
    FILE* file = std::fopen(FPath.c_str(), "a");
    if (!file)
        return;
    std::fprintf(file, "%s\t%s\t%s\t%s\t%s\t%s\n", row.figure.c_str(), row.ours.c_str(),
                 row.peer.c_str(), row.ratio.c_str(), row.goal.c_str(), row.verdict.c_str());
    std::fclose(file);
}

std::string Rows::Within(double ratio, double limit) {
    return ratio <= limit ? "met" : "MISSED";
}

std::string Format(const char* format, ...) {
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    // Longer text is cut to 255 characters.
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the middle two: 1, 2, 4, 10 gives 3.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
