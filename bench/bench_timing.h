// Timing of one call, and runs of a piece of work interleaved with its floor so that drift in
// the machine's load falls on both alike.
#pragma once

#include <chrono>
#include <cstdlib>

#include "bench_stats.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// `normal`, or the count in $BENCH_RUNS when it is set: one run under callgrind is enough.
inline int run_count(int normal) {
    const char* runs = std::getenv("BENCH_RUNS");
    return runs != nullptr && std::atoi(runs) > 0 ? std::atoi(runs) : normal;
}

// Milliseconds that `work` takes.
template <typename Work>
double time_ms(Work&& work) {
    const auto start = Clock::now();
    work();
    return ms_between(start, Clock::now());
}

// `runs` rounds (see run_count) of `real` and `floor`, each returning its own figure; the order
// turns every round. The figures land in the samples of `figure`.
template <typename Real, typename Floor>
void interleave(int runs, Figure& figure, Real&& real, Floor&& floor) {
    runs = run_count(runs);
    for (int round = 0; round < runs; ++round) {
        if (round % 2 == 0) {
            figure.samples.push_back(real());
            figure.floor_samples.push_back(floor());
        } else {
            figure.floor_samples.push_back(floor());
            figure.samples.push_back(real());
        }
    }
}

}  // namespace bench
