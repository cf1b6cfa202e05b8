#include "source_format.h"

#include <algorithm>
#include <string_view>

#include "common/asm/source_lines.h"
#include "level_blocks.h"
#include "level_code_writer.h"

namespace mazeplot {

namespace {

std::string_view view_of(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// One change to the text: lines [first, first + count) become `code`.
struct Edit {
    std::size_t first = 0;
    std::size_t count = 0;
    std::string code;
};

}  // namespace

bool SourceFormat::claims(const QString&, const QByteArray& bytes) const {
    return holds_level_block(view_of(bytes));
}

LevelsRead SourceFormat::read(const QString&, const QByteArray& bytes, Warnings warnings) const {
    LevelsRead read;
    read.writes_back = true;
    for (LevelBlock& block : read_level_blocks(view_of(bytes), warnings)) {
        Level level;
        place_field(level.grid, block.cells);
        level.label = QString::fromStdString(block.label);
        level.lines = {static_cast<int>(block.first_line) + 1, static_cast<int>(block.line_count)};
        level.report.label = block.label;
        level.report.apple_digits = kCellCount;
        level.report.mine_digits = kCellCount;
        level.label_column = static_cast<int>(block.label_column);
        level.diagnostics = std::move(block.diagnostics);
        read.levels.push_back(std::move(level));
    }
    return read;
}

LevelsWritten SourceFormat::write(const QString&, const QByteArray& bytes,
                                  const std::vector<Level>& levels) const {
    const std::string_view text = view_of(bytes);
    const std::vector<common::SourceLine> lines = common::split_lines(text);
    LevelsWritten written;
    std::vector<Edit> edits;
    // Where the block of the level before stands, in the old lines and in the new ones.
    std::size_t after_old = lines.size();
    long shift = 0;
    bool any_before = false;
    for (const Level& level : levels) {
        const std::string label = level.label.toStdString();
        const auto first = static_cast<std::size_t>(std::max(level.lines.first, 1) - 1);
        const auto count = static_cast<std::size_t>(std::max(level.lines.count, 0));
        const bool has_range = count > 0 && first + count <= lines.size();
        // Only the lines of its own block are read again, and only when the level may differ.
        std::vector<LevelBlock> own;
        if (has_range && !level.as_read) {
            const std::size_t begin = lines[first].begin;
            own = read_level_blocks(text.substr(begin, lines[first + count - 1].next() - begin),
                                    Warnings::Skipped);
        }
        const bool found =
            has_range && (level.as_read || (own.size() == 1 && own[0].first_line == 0 &&
                                            own[0].line_count == count));
        if (!found) {
            // A new level: after the block of the level before it, one empty line between.
            const std::string code = (any_before ? "\n" : "") + level_code(level.grid, label);
            const auto added = static_cast<long>(common::split_lines(code).size());
            edits.push_back({after_old, 0, code});
            written.lines.push_back(
                {static_cast<int>(static_cast<long>(after_old) + shift + (any_before ? 2 : 1)),
                 static_cast<int>(added - (any_before ? 1 : 0))});
            shift += added;
            any_before = true;
            continue;
        }
        after_old = first + count;
        any_before = true;
        const bool unchanged = level.as_read || (!own[0].has_errors() && own[0].label == label &&
                                                 own[0].cells == field_of(level.grid));
        if (unchanged) {
            written.lines.push_back(
                {static_cast<int>(static_cast<long>(first) + shift + 1), static_cast<int>(count)});
            continue;
        }
        // The label keeps the ":" that the block's line wrote.
        const std::string name = own[0].written_label == label + ":" ? own[0].written_label : label;
        const std::string code = level_code(level.grid, name);
        const auto added = static_cast<long>(common::split_lines(code).size());
        edits.push_back({first, count, code});
        written.lines.push_back(
            {static_cast<int>(static_cast<long>(first) + shift + 1), static_cast<int>(added)});
        shift += added - static_cast<long>(count);
    }
    // From the last edit to the first, so that every earlier line number still holds.
    // Levels added at one place go in their order: the later one is put in first.
    std::reverse(edits.begin(), edits.end());
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& x, const Edit& y) { return x.first > y.first; });
    // The first edit reads the old bytes themselves: no copy of a large text before it.
    if (edits.empty()) {
        written.bytes = bytes;
        return written;
    }
    std::string result = common::replace_lines(text, edits[0].first, edits[0].count, edits[0].code);
    for (std::size_t i = 1; i < edits.size(); ++i) {
        result = common::replace_lines(result, edits[i].first, edits[i].count, edits[i].code);
    }
    written.bytes = QByteArray::fromStdString(result);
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
