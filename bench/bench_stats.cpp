/*
 * Reduces the runs of a benchmark to their median and prints it as one fixed-width table row, with
 * the floor's median, their ratio and a verdict. The row goes to stdout and, when BENCH_FIGURES
 * names a file, is appended there too. The returned bool lets a caller fold several verdicts into
 * one result.
 */
#include "bench_stats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

// Takes its own copy, so sorting leaves the caller's samples in run order. For 4, 1, 3, 2 the
// sorted middle pair is 2 and 3, giving 2.5.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    if (values.size() % 2 == 1) return values[mid];
    return (values[mid - 1] + values[mid]) / 2;
}

namespace {

// These column widths must match the row format in print_figure, or heads and figures drift apart.
std::string header_line() {
    char line[256];
    std::snprintf(line, sizeof line, "%-76s %12s %12s %8s %5s  %-16s %s\n", "figure", "median",
                  "floor", "ratio", "runs", "target", "verdict");
    return line;
}

}  // namespace

void print_header() { std::fputs(header_line().c_str(), stdout); }

bool print_figure(const Figure& given) {
    Figure figure = given;
    // The same figure taken elsewhere (the window benchmarks under Xvfb, say) says where in its
    // name, and is judged against the same target.
    if (const char* where = std::getenv("BENCH_WHERE"); where != nullptr && *where != '\0') {
        figure.name += std::string(" [") + where + "]";
    }
    const double value = median(figure.samples);
    const bool has_floor = !figure.floor_samples.empty();
    const double floor = median(figure.floor_samples);
    // Stays 0 without a floor or with a floor median of 0, which avoids dividing by zero.
    const double ratio = has_floor && floor > 0 ? value / floor : 0;

    char value_text[32];
    char floor_text[32] = "-";
    char ratio_text[32] = "-";
    std::snprintf(value_text, sizeof value_text, "%.3f %s", value, figure.unit.c_str());
    if (has_floor) {
        std::snprintf(floor_text, sizeof floor_text, "%.3f %s", floor, figure.unit.c_str());
        // Three decimals, so that a ratio just over its bound (1.052 against 1.05) does not read
        // as equal to it.
        std::snprintf(ratio_text, sizeof ratio_text, "%.3f", ratio);
    }

    char target_text[48] = "-";
    bool met = true;
    switch (figure.target.kind) {
        case Target::Kind::Report:
            break;
        case Target::Kind::AtMost:
            std::snprintf(target_text, sizeof target_text, "<= %g %s", figure.target.bound,
                          figure.unit.c_str());
            // Compares the unrounded median: 2.0004 against a bound of 2 is missed although it
            // prints as 2.000.
            met = value <= figure.target.bound;
            break;
        case Target::Kind::RatioAtMost:
            std::snprintf(target_text, sizeof target_text, "ratio <= %g", figure.target.bound);
            // Without has_floor, a figure lacking floor samples would pass on its placeholder
            // ratio of 0.
            met = has_floor && ratio <= figure.target.bound;
            break;
    }
    const char* verdict =
        figure.target.kind == Target::Kind::Report ? "" : (met ? "met" : "MISSED");
    char line[512];
    std::snprintf(line, sizeof line, "%-76s %12s %12s %8s %5zu  %-16s %s\n", figure.name.c_str(),
                  value_text, floor_text, ratio_text, figure.samples.size(), target_text, verdict);
    std::fputs(line, stdout);
    // Shows the row at once even when stdout is a buffered pipe.
    std::fflush(stdout);
    // tools/bench.sh gathers the lines of every program here for its closing table.
    if (const char* path = std::getenv("BENCH_FIGURES"); path != nullptr && *path != '\0') {
        if (std::FILE* file = std::fopen(path, "a")) {
            if (std::ftell(file) == 0) std::fputs(header_line().c_str(), file);
            std::fputs(line, file);
            std::fclose(file);
        }
    }
    return met;
}

}  // namespace bench
