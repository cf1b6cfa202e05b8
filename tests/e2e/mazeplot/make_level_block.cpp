// Writes the level code of a random field to standard output, for the end-to-end tests to
// paste into the editor. usage: make_level_block SEED LABEL
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "level_code_writer.h"
#include "level_grid.h"
#include "test_fields.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_level_block SEED LABEL\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long seed = std::strtoul(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0') {
        std::fprintf(stderr, "make_level_block: the seed \"%s\" is not a number\n", argv[1]);
        return 2;
    }
    mazeplot::LevelGrid grid = mazeplot::LevelGrid();
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    mazeplot::testing::fill_randomly(grid, random);
    const std::string code = mazeplot::level_code(grid, argv[2]);
    return std::fwrite(code.data(), 1, code.size(), stdout) == code.size() ? 0 : 1;
}
