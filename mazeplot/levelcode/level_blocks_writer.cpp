#include "level_blocks_writer.h"

#include <algorithm>
#include <utility>

#include "common/asm/source_lines.h"
#include "level_blocks.h"
#include "level_code_writer.h"

namespace mazeplot {

namespace {

// One change to the text: lines [first, first + count) become `code`, which is the block of
// level `level`, after an empty line when `blank` is set.
struct Edit {
    std::size_t first = 0;
    std::size_t count = 0;
    std::string code;
    std::size_t level = 0;
    bool blank = false;
    // The lines of `code`.
    std::size_t added = 0;
};

Edit block_edit(std::size_t first, std::size_t count, std::string code, std::size_t level,
                bool blank) {
    Edit edit{first, count, std::move(code), level, blank, 0};
    edit.added = common::split_lines(edit.code).size();
    return edit;
}

}  // namespace

std::string SourceWritten::text() const {
    std::string out;
    for (const std::string_view piece : pieces) out += piece;
    return out;
}

SourceWritten write_level_blocks(std::string_view text, const std::vector<SourceLevel>& levels) {
    // One pass over the text finds its lines and where every block begins and ends.
    std::vector<std::size_t> asked;
    const auto first_of = [](const SourceLevel& level) {
        return level.first_line > 0 ? level.first_line - 1 : 0;
    };
    for (const SourceLevel& level : levels) {
        if (level.line_count > 0) {
            asked.push_back(first_of(level));
            asked.push_back(first_of(level) + level.line_count);
        }
    }
    const common::LineScan scan = common::scan_lines(text, std::move(asked));
    SourceWritten written;
    written.lines.resize(levels.size());
    std::vector<Edit> edits;
    // The levels whose blocks stay as they are, each with its first line.
    std::vector<std::pair<std::size_t, std::size_t>> kept;
    // Where the block of the level before ends, in the old lines.
    std::size_t after_old = scan.line_count;
    bool any_before = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const SourceLevel& level = levels[i];
        const std::size_t first = first_of(level);
        const std::size_t count = level.line_count;
        const bool has_range = count > 0 && first + count <= scan.line_count;
        // Only the lines of its own block are read again, and only when the level may differ.
        std::vector<LevelBlock> own;
        if (has_range && !level.as_read) {
            const std::size_t begin = scan.begin_of(first);
            own = read_level_blocks(text.substr(begin, scan.begin_of(first + count) - begin),
                                    Warnings::Skipped);
        }
        const bool found =
            has_range && (level.as_read || (own.size() == 1 && own[0].first_line == 0 &&
                                            own[0].line_count == count));
        if (!found) {
            // A new level: after the block of the level before it, one empty line between.
            edits.push_back(block_edit(
                after_old, 0, (any_before ? "\n" : "") + level_code(*level.grid, level.label), i,
                any_before));
            any_before = true;
            continue;
        }
        after_old = first + count;
        any_before = true;
        const bool unchanged =
            level.as_read || (!own[0].has_errors() && own[0].label == level.label &&
                              own[0].cells == field_of(*level.grid));
        if (unchanged) {
            written.lines[i].count = count;
            kept.emplace_back(i, first);
            continue;
        }
        // The label keeps the ":" that the block's line wrote.
        const std::string name =
            own[0].written_label == level.label + ":" ? own[0].written_label : level.label;
        edits.push_back(block_edit(first, count, level_code(*level.grid, name), i, false));
    }
    if (edits.empty()) {
        for (const auto& [i, first] : kept) written.lines[i].first = first + 1;
        written.unchanged = true;
        written.pieces.push_back(text);
        return written;
    }
    // In the order of the text; levels added at one place in their own order, before a block
    // that starts there.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& x, const Edit& y) {
        return x.first != y.first ? x.first < y.first : x.count == 0 && y.count > 0;
    });
    // How far each edit moves the lines after it, summed up to each edit's end.
    std::vector<std::size_t> ends;
    std::vector<long> shift_before{0};
    for (std::size_t k = 0; k < edits.size(); ++k) {
        const Edit& edit = edits[k];
        if (k > 0 && edit.first < ends.back()) {
            SourceWritten refused;
            refused.error = "two levels take the same lines of the file";
            return refused;
        }
        ends.push_back(edit.first + edit.count);
        shift_before.push_back(shift_before.back() + static_cast<long>(edit.added) -
                               static_cast<long>(edit.count));
        const long at = static_cast<long>(edit.first) + shift_before[k];
        written.lines[edit.level] = {static_cast<std::size_t>(at + (edit.blank ? 2 : 1)),
                                     edit.added - (edit.blank ? 1 : 0)};
    }
    for (const auto& [i, first] : kept) {
        // Every edit that ends at or before the block's first line moves it.
        const auto before = std::upper_bound(ends.begin(), ends.end(), first) - ends.begin();
        written.lines[i].first =
            static_cast<std::size_t>(static_cast<long>(first) + shift_before[before] + 1);
    }
    // The pieces refer to the codes, which stay where they are from here on.
    written.codes.reserve(edits.size());
    std::vector<common::LineEdit> line_edits;
    line_edits.reserve(edits.size());
    for (Edit& edit : edits) {
        written.codes.push_back(std::move(edit.code));
        line_edits.push_back({edit.first, edit.count, written.codes.back()});
    }
    written.pieces = common::replaced_pieces(text, scan, line_edits);
    return written;
}

}  // namespace mazeplot
