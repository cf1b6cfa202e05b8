// Feeds any text to the label scan and to both layer passes, stepped one character at a time
// as the load window does, and checks what a load may change.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "level_code_reader.h"
#include "level_grid.h"

namespace {

using namespace mazeplot;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "level code fuzz: %s\n", what);
        std::abort();
    }
}

bool label_character(char c) { return (c >= 'A' && c <= 'z') || (c >= '0' && c <= '9'); }

// One layer pass from `pos`, one character per step; returns the first position not examined.
std::size_t step_layer(LevelGrid& grid, Kind kind, std::u16string_view text, std::size_t pos,
                       int& writes) {
    writes = 0;
    LayerPass pass(grid, kind);
    while (pos <= text.size() && pass.wants_more()) {
        pass.examine(text[pos - 1]);
        ++pos;
    }
    check(writes <= kCellCount, "a pass changed more than 1,160 cells");
    check(grid.cell_kind(kHeadCell) == Kind::Head, "the head cell changed");
    return pos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The pasted text as UTF-16 code units, read in libFuzzer's own buffer so that a read past
    // its end is caught.
    const std::u16string_view text(reinterpret_cast<const char16_t*>(data),
                                   size / sizeof(char16_t));

    const LabelScan scan = read_level_id(text);
    check(scan.stop >= 1 && scan.stop <= text.size() + 1, "label scan stopped outside the text");
    check(scan.label.size() < kLabelLimit, "label longer than 98 characters");
    if (scan.label != "LEVEL_??") {
        for (char c : scan.label) {
            check(label_character(c), "label holds a character of neither class");
        }
    }

    int writes = 0;
    LevelGrid grid{{}, {}};
    grid.set_cell_changed([&](int index, Kind, Kind) {
        check(index != kHeadCell, "a pass wrote the head cell");
        ++writes;
    });
    grid.clear_the_map();
    const std::size_t mine_start = step_layer(grid, Kind::Apple, text, scan.stop, writes);
    for (int i = 1; i <= kCellCount; ++i) {
        const Kind kind = grid.cell_kind(i);
        check(kind == Kind::Empty || kind == Kind::Apple || i == kHeadCell,
              "the apple pass on a cleared field set something but apples");
    }
    LevelGrid after_apples = grid;
    after_apples.set_cell_changed({});
    const std::size_t end = step_layer(grid, Kind::Mine, text, mine_start, writes);
    check(end <= text.size() + 1, "a pass stopped past the text");
    for (int i = 1; i <= kCellCount; ++i) {
        const Kind before = after_apples.cell_kind(i);
        const Kind kind = grid.cell_kind(i);
        check(kind == before || (before == Kind::Empty && kind == Kind::Mine) ||
                  (before == Kind::Apple && kind == Kind::Stone),
              "the mine pass made something but a mine or a stone from an apple");
    }

    // The load without yields must give the same field, label and positions.
    LevelGrid whole{{}, {}};
    check(load_level_code(whole, text) == scan.label, "load gave another label");
    for (int i = 1; i <= kCellCount; ++i) {
        check(whole.cell_kind(i) == grid.cell_kind(i), "load gave another field");
    }
    check(read_layer(whole, Kind::Apple, text, scan.stop) == mine_start,
          "read_layer stopped elsewhere");
    return 0;
}
