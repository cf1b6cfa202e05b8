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
    return !read_level_blocks(view_of(bytes)).empty();
}

LevelsRead SourceFormat::read(const QString&, const QByteArray& bytes) const {
    LevelsRead read;
    read.writes_back = true;
    for (LevelBlock& block : read_level_blocks(view_of(bytes))) {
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
    const std::vector<LevelBlock> blocks = read_level_blocks(text);
    std::vector<Edit> edits;
    std::size_t after_previous = common::split_lines(text).size();
    bool any_before = false;
    for (const Level& level : levels) {
        const std::string label = level.label.toStdString();
        // A level stands where its line range says; a level without one is new.
        const auto found = std::find_if(blocks.begin(), blocks.end(), [&](const LevelBlock& b) {
            return level.lines.count > 0 &&
                   b.first_line + 1 == static_cast<std::size_t>(level.lines.first) &&
                   b.line_count == static_cast<std::size_t>(level.lines.count);
        });
        if (found == blocks.end()) {
            // After the block of the level before it, one empty line between.
            edits.push_back(
                {after_previous, 0, (any_before ? "\n" : "") + level_code(level.grid, label)});
            any_before = true;
            continue;
        }
        const LevelBlock& block = *found;
        after_previous = block.first_line + block.line_count;
        any_before = true;
        if (!block.has_errors() && block.label == label && block.cells == field_of(level.grid)) {
            continue;  // unchanged: its bytes stay as they are
        }
        // The label keeps the ":" that the block's line wrote.
        const std::string written =
            block.written_label == label + ":" ? block.written_label : label;
        edits.push_back({block.first_line, block.line_count, level_code(level.grid, written)});
    }
    // From the last edit to the first, so that every earlier line number still holds.
    // Levels added at one place go in their order: the later one is put in first.
    std::reverse(edits.begin(), edits.end());
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.first > b.first; });
    std::string result(text);
    for (const Edit& edit : edits) {
        result = common::replace_lines(result, edit.first, edit.count, edit.code);
    }
    LevelsWritten written;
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
