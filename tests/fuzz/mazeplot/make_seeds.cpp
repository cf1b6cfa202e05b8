// Writes generated level code into a folder as UTF-16 text, to start the fuzzer's corpus.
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
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended where char is
    // signed: 0xE9 becomes 0x00E9, not 0xFFE9.
    for (unsigned char c : text) {
        const char16_t unit = c;
        // Units go out in the machine's own byte order, without a byte order mark, because the
        // fuzzer reads its buffer directly as char16_t. On a little-endian machine '1' is written
        // as 31 00.
        out.write(reinterpret_cast<const char*>(&unit), sizeof unit);
    }
    if (!out) {
        std::fprintf(stderr, "make_seeds: cannot write %s/%s\n", folder.c_str(), name.c_str());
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
    // Must come before the loop below, which fills this same grid.
    write_seed(folder, "empty_field", level_code(grid, "LEVEL_"));

    std::mt19937 random(1);
    const Kind kinds[] = {Kind::Empty, Kind::Apple, Kind::Mine, Kind::Stone};
    for (int i = 1; i <= kCellCount; ++i) {
        if (i != kHeadCell) {
            grid.place_kind(i, kinds[random() % 4]);
        }
    }
    write_seed(folder, "random_field", level_code(grid, "LEVEL_10"));
    const std::string code = level_code(grid, "");
    write_seed(folder, "no_label", code);
    // The cut is made in characters, before write_seed widens them, so no unit is split.
    write_seed(folder, "half", code.substr(0, code.size() / 2));
    write_seed(folder, "short", "db\t0101\r\n1x1");
    return 0;
}
