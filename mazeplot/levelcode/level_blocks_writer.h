// Writing levels back into a source that holds their blocks: each changed level in place of its
// own block, a new one after the block of the level before it, every other byte as it stands.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "level_grid.h"

namespace mazeplot {

// A level to write into a source: its field, its label, and the lines its block took when the
// source was last read.
struct SourceLevel {
    const LevelGrid* grid = nullptr;
    std::string label;
    std::size_t first_line = 0;  // 1-based; 0 with line_count 0 for a level the source lacks
    std::size_t line_count = 0;
    bool as_read = false;  // its block holds it as read: kept without reading it again
};

// Where a level's block stands in the new text: 1-based first line and line count.
struct BlockLines {
    std::size_t first = 1;
    std::size_t count = 0;
};

// The new text as the pieces that make it, in order: views into the source and into `codes`,
// so that the caller builds it once.
struct SourceWritten {
    SourceWritten() = default;
    // The pieces point into the codes: it moves, and is never copied.
    SourceWritten(SourceWritten&&) = default;
    SourceWritten& operator=(SourceWritten&&) = default;
    SourceWritten(const SourceWritten&) = delete;
    SourceWritten& operator=(const SourceWritten&) = delete;

    std::vector<std::string> codes;  // the blocks written, which pieces refer to
    std::vector<std::string_view> pieces;
    bool unchanged = false;         // no block changed: the new text is the source
    std::vector<BlockLines> lines;  // per level, in the order given
    std::string error;              // why it cannot be written; nothing else is set then

    // The whole new text, for callers that want it in one string.
    std::string text() const;
};

// Writes `levels` into `text`: a level whose block still stands at its lines and holds it (or
// that is `as_read`) keeps those bytes; a changed one replaces its block, its label keeping the
// ":" the block wrote; one without its block goes after the block of the level before it, an
// empty line between, or at the end. The source's own line ends are kept.
SourceWritten write_level_blocks(std::string_view text, const std::vector<SourceLevel>& levels);

}  // namespace mazeplot
