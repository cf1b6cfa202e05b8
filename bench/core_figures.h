// Runs the Google Benchmark cases of a core benchmark program and prints each chosen case as a
// figure line: the median over the repetitions, with its floor case beside it where it has one.
#pragma once

#include <string>
#include <vector>

#include "bench_stats.h"

namespace bench {

struct CoreFigure {
    std::string benchmark;        // the case's name, as BENCHMARK registered it
    std::string name;             // the figure's name in the table
    std::string floor_benchmark;  // the case that is its floor, or empty
    Target target;
};

// Runs the registered cases (15 repetitions unless the command line says otherwise), shows
// their aggregates on the console, then prints `figures`. Returns the exit status.
int run_core_figures(int argc, char** argv, const std::vector<CoreFigure>& figures);

}  // namespace bench
