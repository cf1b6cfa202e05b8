// Medians and the one line per figure that every bench program prints, so that the figures of
// all programs read as one table.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

// The median of `values` (the mean of the two middle ones for an even count); 0 when empty.
double median(std::vector<double> values);

// How a figure is judged: its median against a bound, or its ratio to its floor against one.
struct Target {
    enum class Kind { Report, AtMost, RatioAtMost };
    Kind kind = Kind::Report;
    double bound = 0;

    static Target report_only() { return {}; }
    static Target at_most(double limit) { return {Kind::AtMost, limit}; }
    static Target ratio_at_most(double limit) { return {Kind::RatioAtMost, limit}; }
};

struct Figure {
    Figure(std::string figure_name, std::string figure_unit, Target figure_target,
           std::vector<double> runs = {}, std::vector<double> floor_runs = {})
        : name(std::move(figure_name)),
          unit(std::move(figure_unit)),
          target(figure_target),
          samples(std::move(runs)),
          floor_samples(std::move(floor_runs)) {}

    std::string name;
    std::string unit;
    Target target;
    std::vector<double> samples;        // one per run
    std::vector<double> floor_samples;  // the floor, measured in the same runs
};

// The column heads of the figure lines.
void print_header();
// One line: name, median, floor median, ratio, runs, target and whether it is met.
// Returns false when the figure misses its target. With $BENCH_WHERE set, the line names that
// place.
bool print_figure(const Figure& figure);

}  // namespace bench
