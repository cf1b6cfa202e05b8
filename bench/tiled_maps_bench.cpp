// Tiled maps padded to 16 MB with what a map reader steps over: empty elements and arrays,
// groups nested deep around them, empty tiles. `mazeplot --check` of each runs as a whole
// process, and its peak resident memory is printed against the file's size: at most ten times.
//
// usage: bench_tiled_maps MAZEPLOT
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench_stats.h"
#include "level_grid.h"
#include "level_map.h"

namespace {

using bench::Figure;
using bench::Target;
using mazeplot::MapFormat;

constexpr std::size_t kMapBytes = 16'000'000;
constexpr int kRuns = 3;
constexpr double kAtMostTimesTheFile = 10;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "bench_tiled_maps: %s\n", message.c_str());
    std::exit(1);
}

// `map` with `head`, then `unit` repeated, then `tail` put in just after the first `after`,
// as long as keeps the file within kMapBytes.
std::string padded(const std::string& map, const std::string& after, const std::string& head,
                   const std::string& unit, const std::string& tail) {
    const std::size_t at = map.find(after);
    if (at == std::string::npos) fail("the map holds no " + after);
    const std::size_t fixed = map.size() + head.size() + tail.size();
    const std::size_t count = (kMapBytes - fixed) / unit.size();
    std::string pad = head;
    pad.reserve(kMapBytes);
    for (std::size_t i = 0; i < count; ++i) pad += unit;
    pad += tail;
    std::string text = map;
    return text.insert(at + after.size(), pad);
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The peak resident memory of `mazeplot --check path`, in KiB; the check must pass.
double check_peak_kib(const std::string& mazeplot, const std::string& path) {
    const pid_t child = fork();
    if (child < 0) fail("cannot start a process");
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        execl(mazeplot.c_str(), mazeplot.c_str(), "--check", path.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        fail("mazeplot --check " + path + " did not pass");
    }
    return static_cast<double>(usage.ru_maxrss);
}

struct Case {
    const char* name;
    MapFormat format;
    std::function<std::string(const std::string&)> pad;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_tiled_maps MAZEPLOT\n");
        return 2;
    }
    const std::string mazeplot = argv[1];
    char folder_template[] = "/tmp/bench_tiled_maps.XXXXXX";
    const char* folder = mkdtemp(folder_template);
    if (folder == nullptr) fail("cannot make a temporary folder");

    mazeplot::LevelGrid grid;
    grid.place_kind(1, mazeplot::Kind::Apple);
    grid.place_kind(40, mazeplot::Kind::Stone);
    const std::string tmx = mazeplot::write_level_map(grid, "LEVEL_1", MapFormat::Tmx);
    const std::string tmj = mazeplot::write_level_map(grid, "LEVEL_1", MapFormat::Json);
    const std::string groups_tmx = repeated("<group name=\"g\">", 190);
    const std::string groups_tmj = repeated("{\"type\":\"group\",\"name\":\"g\",\"layers\":[", 98);
    const std::vector<Case> cases = {
        {"TMX, <a/> after <map>", MapFormat::Tmx,
         [&](const std::string& map) {
             return padded(map, "nextobjectid=\"1\">", "", "<a/>", "");
         }},
        {"TMX, <a/> in 190 nested groups", MapFormat::Tmx,
         [&](const std::string& map) {
             return padded(map, "nextobjectid=\"1\">", groups_tmx, "<a/>",
                           repeated("</group>", 190));
         }},
        {"TMX, empty <tile/> in the tileset", MapFormat::Tmx,
         [&](const std::string& map) { return padded(map, "columns=\"5\">", "", "<tile/>", ""); }},
        {"JSON, [] in a member", MapFormat::Json,
         [&](const std::string& map) { return padded(map, "{", "\"pad\":[", "[],", "[]],"); }},
        {"JSON, layers in 98 nested groups", MapFormat::Json,
         [&](const std::string& map) {
             return padded(map, "\"layers\":[", groups_tmj, "{\"type\":\"x\"},",
                           "{\"type\":\"x\"}" + repeated("]}", 98) + ",");
         }},
        {"JSON, empty tiles in the tileset", MapFormat::Json,
         [&](const std::string& map) { return padded(map, "\"tiles\":[", "", "{},", ""); }},
    };

    // Every map is written before any is measured, so that the process the checks start from
    // holds none of them: a child's peak counts what it took over from its parent.
    std::vector<std::pair<std::string, std::size_t>> files;
    for (const Case& c : cases) {
        const std::string text = c.pad(c.format == MapFormat::Tmx ? tmx : tmj);
        const std::string path = std::string(folder) + "/map" + std::to_string(files.size() + 1) +
                                 (c.format == MapFormat::Tmx ? ".tmx" : ".tmj");
        std::ofstream(path, std::ios::binary) << text;
        files.emplace_back(path, text.size());
    }
    bench::print_header();
    std::fflush(stdout);
    bool met = true;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [path, size] = files[i];
        std::vector<double> ratios;
        for (int run = 0; run < kRuns; ++run) {
            ratios.push_back(check_peak_kib(mazeplot, path) * 1024.0 / static_cast<double>(size));
        }
        std::remove(path.c_str());
        met = bench::print_figure(Figure(
                  "--check of a 16 MB map, peak memory / file: " + std::string(cases[i].name), "x",
                  Target::at_most(kAtMostTimesTheFile), ratios)) &&
              met;
        std::fflush(stdout);
    }
    rmdir(folder);
    return met ? 0 : 3;
}
