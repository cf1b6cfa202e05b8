// Feeds any text to the level code reader, stepped one character at a time as the load window
// does, and checks what a load may change and what it reports.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/asm/asm_syntax.h"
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

bool label_character(char c) {
    return common::in_class(c, common::kLoaderLetter) || common::in_class(c, common::kDecimalDigit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The pasted text as UTF-16 code units, read in libFuzzer's own buffer so that a read past
    // its end is caught.
    const std::u16string_view text(reinterpret_cast<const char16_t*>(data),
                                   size / sizeof(char16_t));

    int writes = 0;
    LevelGrid grid;
    LevelCodeReader reader(grid);
    grid.set_cell_changed([&](int index, Kind, Kind) {
        check(index != kHeadCell, "a pass wrote the head cell");
        ++writes;
    });
    const std::string label = reader.read_label(text);
    const LoadReport at_start = reader.report();
    check(at_start.stop >= 1 && at_start.stop <= text.size() + 1,
          "label scan stopped outside the text");
    check(label.size() < kLabelLimit, "label longer than 98 characters");
    if (label != "LEVEL_??") {
        for (char c : label) {
            check(label_character(c), "label holds a character of neither class");
        }
    }

    // The apple pass on a cleared field sets only apples; the mine pass turns empty cells into
    // mines and apples into stones, and nothing else.
    LevelGrid after_apples;
    std::size_t steps = 0;
    for (;;) {
        const std::size_t before = reader.report().stop;
        const Examined did = reader.examine_next(text);
        if (did == Examined::Nothing) {
            check(reader.report().stop == before, "a step that did nothing moved on");
            break;
        }
        ++steps;
        check(reader.report().stop == before + 1, "a step examined other than one character");
        const char16_t c = text[before - 1];
        check(did == (c == u'1'   ? Examined::One
                      : c == u'0' ? Examined::Zero
                                  : Examined::PassedOver),
              "a step misreported what it examined");
        if (reader.report().apple_digits == kCellCount && reader.report().mine_digits == 0 &&
            did != Examined::PassedOver) {
            after_apples = grid;  // the step that made the apple layer whole
            after_apples.set_cell_changed({});
        }
    }
    check(reader.done(), "the reader stopped without being done");
    check(reader.examine_next(text) == Examined::Nothing, "a step after the end did something");
    const LoadReport& report = reader.report();
    check(report.stop == at_start.stop + steps, "the steps do not add up to the position");
    check(report.apple_digits >= 0 && report.apple_digits <= kCellCount, "apple digit count");
    check(report.mine_digits >= 0 && report.mine_digits <= kCellCount, "mine digit count");
    check(report.mine_digits == 0 || report.apple_digits == kCellCount,
          "the mine pass began before the apple layer was whole");
    check(writes <= 2 * kCellCount, "the passes changed more than 2,320 cells");
    check(grid.cell_kind(kHeadCell) == Kind::Head, "the head cell changed");
    for (int i = 1; i <= kCellCount; ++i) {
        const Kind kind = grid.cell_kind(i);
        if (report.apple_digits < kCellCount) {
            check(kind == Kind::Empty || kind == Kind::Apple || i == kHeadCell,
                  "the apple pass on a cleared field set something but apples");
            continue;
        }
        const Kind before = after_apples.cell_kind(i);
        check(kind == before || (before == Kind::Empty && kind == Kind::Mine) ||
                  (before == Kind::Apple && kind == Kind::Stone),
              "the mine pass made something but a mine or a stone from an apple");
    }

    // The load without yields must give the same field and report.
    LevelGrid whole;
    whole.place_kind(1, Kind::Stone);
    const LoadReport again = load_level_code(whole, text);
    check(again.label == report.label && again.stop == report.stop &&
              again.apple_digits == report.apple_digits &&
              again.mine_digits == report.mine_digits &&
              again.label_reached_limit == report.label_reached_limit,
          "load gave another report");
    for (int i = 1; i <= kCellCount; ++i) {
        check(whole.cell_kind(i) == grid.cell_kind(i), "load gave another field");
    }
    return 0;
}
