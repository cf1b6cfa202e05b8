/*
 * Runs the registered Google Benchmark cases through a console reporter that also stores the time
 * of each repetition, then turns the stored samples into figure lines. The arguments are completed
 * first, the library then runs the cases and fills the reporter, and only after that is each
 * figure, with its floor, looked up by case name. The exit status is 2 for an unknown argument, 1
 * for a figure and floor in different units, 3 for a missed target and 0 otherwise.
 */
#include "core_figures.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace bench {

namespace {

// Shows only the aggregates of repeated cases on the console and keeps every repetition's
// real time per iteration, by case, in the case's own time unit.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    explicit CollectingReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                Samples& samples = samples_[run.benchmark_name()];
                samples.unit = benchmark::GetTimeUnitString(run.time_unit);
                samples.values.push_back(run.GetAdjustedRealTime());
            }
            // A case run once has no aggregates, so its single run is shown; otherwise it would
            // vanish from the console.
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    struct Samples {
        std::string unit;
        std::vector<double> values;
    };
    const Samples* find(const std::string& name) const {
        const auto it = samples_.find(name);
        return it == samples_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Samples> samples_;
};

}  // namespace

int run_core_figures(int argc, char** argv, const std::vector<CoreFigure>& figures) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    bool repetitions_given = false;
    for (int i = 1; i < argc; ++i) {
        repetitions_given |= std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    }
    // Goes right after the program name. The vector holds a pointer into the string, so the string
    // must outlive the parsing.
    if (!repetitions_given) args.insert(args.begin() + 1, repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // Initialize takes out the flags it knows and lowers the count, so what is left is unknown to
    // it.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    CollectingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                      : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    print_header();
    bool met = true;
    for (const CoreFigure& figure : figures) {
        const auto* samples = reporter.find(figure.benchmark);
        if (samples == nullptr) continue;  // filtered out on the command line
        const auto* floor =
            figure.floor_benchmark.empty() ? nullptr : reporter.find(figure.floor_benchmark);
        if (floor != nullptr && floor->unit != samples->unit) {
            std::fprintf(stderr, "%s and its floor are timed in different units\n",
                         figure.benchmark.c_str());
            return 1;
        }
        // &= does not short-circuit, so the figures after a missed target are still printed.
        met &= print_figure({figure.name, samples->unit, figure.target, samples->values,
                             floor != nullptr ? floor->values : std::vector<double>{}});
    }
    return met ? 0 : 3;
}

}  // namespace bench
