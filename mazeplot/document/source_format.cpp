#include "source_format.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/asm/source_lines.h"
#include "common/files/byte_view.h"
#include "level_blocks.h"
#include "level_code_writer.h"

namespace mazeplot {

namespace {

using common::view_of;

// One change to the text: lines [first, first + count) become `code`, which is the block of
// level `level`, after an empty line when `blank` is set.
struct Edit {
    std::size_t first = 0;
    std::size_t count = 0;
    std::string code;
    std::size_t level = 0;
    bool blank = false;
    // The lines of `code`.
    long added = 0;
};

}  // namespace

bool SourceFormat::claims(const QString&, const QByteArray& bytes) const {
    return holds_level_block(view_of(bytes));
}

LevelsRead SourceFormat::read(const QString&, const QByteArray& bytes, Warnings warnings) const {
    LevelsRead read;
    read.writes_back = true;
    SourceRead source = read_level_source(view_of(bytes), warnings);
    read.findings_left_out = source.left_out;
    for (LevelBlock& block : source.blocks) {
        Level level;
        place_field(level.grid, block.cells);
        level.label = QString::fromStdString(block.label);
        level.lines = {static_cast<int>(block.first_line) + 1, static_cast<int>(block.line_count)};
        level.report.label = block.label;
        level.report.apple_digits = kCellCount;
        level.report.mine_digits = kCellCount;
        level.label_column = static_cast<int>(block.label_column);
        level.diagnostics = std::move(block.diagnostics);
        level.scope = std::move(block.scope);
        read.levels.push_back(std::move(level));
    }
    return read;
}

LevelsWritten SourceFormat::write(const QString&, const QByteArray& bytes,
                                  const std::vector<Level>& levels) const {
    const std::string_view text = view_of(bytes);
    // One pass over the text finds its lines and where every block begins and ends.
    std::vector<std::size_t> asked;
    const auto first_of = [](const Level& level) {
        return static_cast<std::size_t>(std::max(level.lines.first, 1) - 1);
    };
    for (const Level& level : levels) {
        if (level.lines.count > 0) {
            asked.push_back(first_of(level));
            asked.push_back(first_of(level) + static_cast<std::size_t>(level.lines.count));
        }
    }
    const common::LineScan scan = common::scan_lines(text, std::move(asked));
    LevelsWritten written;
    written.lines.resize(levels.size());
    std::vector<Edit> edits;
    // The levels whose blocks stay as they are, each with its first line.
    std::vector<std::pair<std::size_t, std::size_t>> kept;
    // Where the block of the level before ends, in the old lines.
    std::size_t after_old = scan.line_count;
    bool any_before = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const std::string label = level.label.toStdString();
        const std::size_t first = first_of(level);
        const auto count = static_cast<std::size_t>(std::max(level.lines.count, 0));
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
            Edit edit{after_old, 0, any_before ? "\n" : "", i, any_before};
            edit.code += level_code(level.grid, label);
            edit.added = static_cast<long>(common::split_lines(edit.code).size());
            edits.push_back(std::move(edit));
            any_before = true;
            continue;
        }
        after_old = first + count;
        any_before = true;
        const bool unchanged = level.as_read || (!own[0].has_errors() && own[0].label == label &&
                                                 own[0].cells == field_of(level.grid));
        if (unchanged) {
            written.lines[i].count = static_cast<int>(count);
            kept.emplace_back(i, first);
            continue;
        }
        // The label keeps the ":" that the block's line wrote.
        const std::string name = own[0].written_label == label + ":" ? own[0].written_label : label;
        Edit edit{first, count, level_code(level.grid, name), i, false};
        edit.added = static_cast<long>(common::split_lines(edit.code).size());
        edits.push_back(std::move(edit));
    }
    if (edits.empty()) {
        for (const auto& [i, first] : kept) written.lines[i].first = static_cast<int>(first) + 1;
        written.bytes = bytes;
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
            written.error = QStringLiteral("two levels take the same lines of the file");
            written.lines.clear();
            return written;
        }
        ends.push_back(edit.first + edit.count);
        shift_before.push_back(shift_before.back() + edit.added - static_cast<long>(edit.count));
        const long at = static_cast<long>(edit.first) + shift_before[k];
        written.lines[edit.level] = {static_cast<int>(at + (edit.blank ? 2 : 1)),
                                     static_cast<int>(edit.added - (edit.blank ? 1 : 0))};
    }
    for (const auto& [i, first] : kept) {
        // Every edit that ends at or before the block's first line moves it.
        const auto before = std::upper_bound(ends.begin(), ends.end(), first) - ends.begin();
        written.lines[i].first =
            static_cast<int>(static_cast<long>(first) + shift_before[before] + 1);
    }
    std::vector<common::LineEdit> line_edits;
    line_edits.reserve(edits.size());
    for (const Edit& edit : edits) line_edits.push_back({edit.first, edit.count, edit.code});
    // The new text is built once, in the bytes handed back.
    const std::vector<std::string_view> pieces = common::replaced_pieces(text, scan, line_edits);
    qsizetype size = 0;
    for (const std::string_view piece : pieces) size += static_cast<qsizetype>(piece.size());
    written.bytes = QByteArray(size, Qt::Uninitialized);
    char* out = written.bytes.data();
    for (const std::string_view piece : pieces) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    }
    return written;
}

const LevelFormat& source_format() {
    static const SourceFormat format;
    return format;
}

QString next_free_label(const QString& label, const std::vector<QString>& taken) {
    qsizetype digits_end = label.size();
    while (digits_end > 0 && !label[digits_end - 1].isDigit()) {
        --digits_end;
    }
    qsizetype digits_begin = digits_end;
    while (digits_begin > 0 && label[digits_begin - 1].isDigit()) {
        --digits_begin;
    }
    QString candidate;
    for (qulonglong n = 2;; ++n) {
        if (digits_begin == digits_end) {
            candidate = label + QString::number(n);
        } else {
            const QString number = label.mid(digits_begin, digits_end - digits_begin);
            const qulonglong next = number.toULongLong() + (n - 1);
            QString spelled = QString::number(next);
            if (spelled.size() < number.size()) {
                spelled = spelled.rightJustified(number.size(), QLatin1Char('0'));
            }
            candidate = label.left(digits_begin) + spelled + label.mid(digits_end);
        }
        if (std::find(taken.begin(), taken.end(), candidate) == taken.end()) {
            return candidate;
        }
    }
}

}  // namespace mazeplot
