// Feeds any bytes to the level block writer as a source text: every block read from it is
// written back, some changed, some relabelled, and a new level added; reading the new text, each
// level must stand at the lines the writer names, and each kept block must stand there as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/asm/asm_syntax.h"
#include "common/asm/source_lines.h"
#include "level_blocks.h"
#include "level_blocks_writer.h"

namespace {

using namespace mazeplot;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "level blocks write fuzz: %s\n", what);
        std::abort();
    }
}

// Lines [first, first + count) (0-based) of `text`, line ends included.
std::string_view lines_of(std::string_view text, const std::vector<common::SourceLine>& lines,
                          std::size_t first, std::size_t count) {
    const std::size_t begin = lines[first].begin;
    return text.substr(begin, lines[first + count - 1].next() - begin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The source in libFuzzer's own buffer, so that a read past its end is caught.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<LevelBlock> blocks = read_level_blocks(text, Warnings::Skipped);
    const std::vector<common::SourceLine> old_lines = common::split_lines(text);

    std::vector<LevelGrid> grids(blocks.size() + 1);
    std::vector<SourceLevel> levels;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const LevelBlock& block = blocks[i];
        place_field(grids[i], block.cells);
        SourceLevel level{&grids[i], block.label, block.first_line + 1, block.line_count, false};
        // Which of the levels change, and how, comes from the bytes themselves.
        const auto pick = static_cast<unsigned char>(text[block.first_line % size]) + i;
        if (pick % 3 == 1) {
            const int cell = static_cast<int>(pick % kCellCount) + 1;
            if (cell != kHeadCell) grids[i].place_kind(cell, Kind::Stone);
        } else if (pick % 3 == 2) {
            level.label += "_B";
        }
        levels.push_back(level);
    }
    grids.back().place_kind(1, Kind::Apple);
    levels.push_back({&grids.back(), "LEVEL_ADDED", 0, 0, false});

    const SourceWritten written = write_level_blocks(text, levels);
    check(written.error.empty(), "blocks read from one text cannot be written back");
    check(written.lines.size() == levels.size(), "a level without its lines");
    const std::string out = written.text();
    const std::vector<common::SourceLine> new_lines = common::split_lines(out);
    // The new text read as a whole, as the next open reads it: each block by its first line.
    std::map<std::size_t, LevelBlock> read_back;
    for (LevelBlock& block : read_level_blocks(out, Warnings::Skipped)) {
        read_back.emplace(block.first_line, std::move(block));
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const BlockLines& at = written.lines[i];
        check(at.first >= 1 && at.count >= 1 && at.first - 1 + at.count <= new_lines.size(),
              "a level's lines lie outside the new text");
        // A label that is no assembler label (a block kept for its errors) makes no block.
        if (!common::is_label(levels[i].label)) {
            continue;
        }
        const auto found = read_back.find(at.first - 1);
        check(found != read_back.end() && found->second.line_count == at.count,
              "the lines of a level hold no block of theirs");
        const LevelBlock& back = found->second;
        check(back.label == levels[i].label, "a level reads back with another label");
        check(back.has_errors() || back.cells == field_of(*levels[i].grid),
              "a level reads back with other cells");
        // A block read without errors and given back as it was stays byte for byte.
        if (i < blocks.size() && !blocks[i].has_errors() && back.cells == blocks[i].cells &&
            levels[i].label == blocks[i].label) {
            check(lines_of(out, new_lines, at.first - 1, at.count) ==
                      lines_of(text, old_lines, blocks[i].first_line, blocks[i].line_count),
                  "an unchanged block was written anew");
        }
    }
    return 0;
}
