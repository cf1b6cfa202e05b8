/*
 * Converts between assembler source text and the document's levels, leaving the finding and
 * replacing of blocks to read_level_source() and write_level_blocks(). Reading gives each level
 * the line range of its block, and writing hands that range back to say which block the level
 * belongs to, so it must survive in between. The format object keeps no state from one call to the
 * next.
 */
#include "source_format.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/files/byte_view.h"
#include "level_blocks.h"
#include "level_blocks_writer.h"

namespace mazeplot {

namespace {

using common::view_of;

}  // namespace

bool SourceFormat::claims(const QString&, const QByteArray& bytes) const {
    return holds_level_block(view_of(bytes));
}

LevelsRead SourceFormat::read(const QString&, const QByteArray& bytes, Warnings warnings) const {
    LevelsRead read;
    read.writes_back = true;
    SourceRead source = read_level_source(view_of(bytes), warnings);
    read.findings_left_out = source.left_out;
    // A block's errors travel in its level's diagnostics while read.error stays empty, so one
    // faulty block does not hold back the others.
    for (LevelBlock& block : source.blocks) {
        Level level;
        place_field(level.grid, block.cells);
        level.label = QString::fromStdString(block.label);
        // Blocks count lines from 0, levels from 1: first_line 11 with 20 lines becomes {12, 20}.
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
    std::vector<SourceLevel> source_levels;
    source_levels.reserve(levels.size());
    for (const Level& level : levels) {
        // The grid goes by address, so `levels` must outlive the call below. The clamp comes
        // before the cast because a negative int would become a huge size_t.
        source_levels.push_back({&level.grid, level.label.toStdString(),
                                 static_cast<std::size_t>(std::max(level.lines.first, 1)),
                                 static_cast<std::size_t>(std::max(level.lines.count, 0)),
                                 level.as_read});
    }
    const SourceWritten source = write_level_blocks(view_of(bytes), source_levels);
    LevelsWritten written;
    if (!source.error.empty()) {
        written.error = QString::fromStdString(source.error);
        return written;
    }
    written.lines.reserve(source.lines.size());
    for (const BlockLines& lines : source.lines) {
        written.lines.push_back({static_cast<int>(lines.first), static_cast<int>(lines.count)});
    }
    if (source.unchanged) {
        written.bytes = bytes;
        return written;
    }
    // The new text is built once, in the bytes handed back.
    qsizetype size = 0;
    // The pieces only view their text. Their summed size must match the copy below exactly, since
    // the buffer starts uninitialized.
    for (const std::string_view piece : source.pieces) size += static_cast<qsizetype>(piece.size());
    written.bytes = QByteArray(size, Qt::Uninitialized);
    char* out = written.bytes.data();
    for (const std::string_view piece : source.pieces) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    }
    return written;
}

const LevelFormat& source_format() {
    static const SourceFormat format;
    return format;
}

// Text after the last run of digits is kept: "A09_B" splits into "A", "09" and "_B" and gives
// "A10_B". Without a digit both ends reach 0.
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
    // Starting at 2 makes the first appended number "2", while a run of digits grows by n - 1, so
    // by 1 at first. "08" becomes 9, padded back to "09"; if that is taken, n = 3 gives "10".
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
