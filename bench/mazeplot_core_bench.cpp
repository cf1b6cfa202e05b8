// The editor's core without windows: writing the level code of a painted field and reading it
// back, so that the window figures can be split into what the core costs and what Qt costs.
#include <benchmark/benchmark.h>

#include <string>

#include "core_figures.h"
#include "level_code_reader.h"
#include "level_code_writer.h"
#include "level_grid.h"
#include "mazeplot_fixture.h"

namespace {

using mazeplot::Kind;
using mazeplot::LevelGrid;

LevelGrid make_grid() { return LevelGrid(); }

std::u16string widen(const std::string& text) { return {text.begin(), text.end()}; }

void BM_level_code(benchmark::State& state) {
    LevelGrid grid = make_grid();
    bench::paint_mixed_field(grid);
    for (auto _ : state) {
        std::string code = mazeplot::level_code(grid, "LEVEL_");
        benchmark::DoNotOptimize(code.data());
    }
}
BENCHMARK(BM_level_code)->Unit(benchmark::kMicrosecond);

void BM_load_level_code(benchmark::State& state) {
    LevelGrid source = make_grid();
    bench::paint_mixed_field(source);
    const std::u16string text = widen(mazeplot::level_code(source, "LEVEL_"));
    LevelGrid grid = make_grid();
    for (auto _ : state) {
        std::string label = mazeplot::load_level_code(grid, text).label;
        benchmark::DoNotOptimize(label.data());
    }
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_load_level_code)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    using bench::Target;
    return bench::run_core_figures(
        argc, argv,
        {{"BM_level_code", "mazeplot core: level_code of a painted field", "",
          Target::report_only()},
         {"BM_load_level_code", "mazeplot core: load_level_code of that code (3,332 chars)", "",
          Target::report_only()}});
}
