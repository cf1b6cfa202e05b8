// Writes small game sources with level blocks into a folder, to start the fuzzer's corpus.
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "level_code_writer.h"
#include "level_grid.h"

namespace {

using namespace mazeplot;

void write_seed(const std::string& folder, const std::string& name, const std::string& text) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << text;
    // One test after the write is enough: a failed open leaves the stream in a failed state too,
    // so a missing folder ends here.
    if (!out) {
        std::fprintf(stderr, "make_block_seeds: cannot write %s/%s\n", folder.c_str(),
                     name.c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    LevelGrid grid;
    const std::string empty = level_code(grid, "LEVEL_1");
    // The engine's sequence for a given seed is fixed by the standard, and the plain % 4 below
    // keeps it so, where a library's distribution could differ. Each run thus writes the same
    // field.
    std::mt19937 random(1);
    const Kind kinds[] = {Kind::Empty, Kind::Apple, Kind::Mine, Kind::Stone};
    for (int i = 1; i <= kCellCount; ++i) {
        if (i != kHeadCell) grid.place_kind(i, kinds[random() % 4]);
    }
    const std::string full = level_code(grid, "LEVEL_2:");
    write_seed(folder, "one_level", empty);
    // Both blocks stand among other code: a db line that is no level comes before them, a comment
    // between them, and a db line of mixed number forms right after the second.
    write_seed(folder, "game",
               "segment CODE_SEG\nstart:\tmov ax, bx\n\tret\nhero:\tdb 1,2,3\n" + empty +
                   "\n; room 10\n" + full + "\tdb 0h,16,0b1_0,7q,0\n");
    std::string lf = full;
    // The search resumes at the erased position, since the next character has moved into it.
    for (std::size_t at = lf.find('\r'); at != std::string::npos; at = lf.find('\r', at)) {
        lf.erase(at, 1);
    }
    write_seed(folder, "lf_lines", lf + lf.substr(0, lf.size() / 2));
    return 0;
}
