/*
 * Splits an assembler text into lines, finds the level blocks among them and gives each block its
 * cells and findings. Control runs from read_level_source through BlockReader::read_all, which
 * visits the lines in order and lets read_block_at take over wherever a block may open. The rows
 * taken there become 290 bytes, and the bytes become a Field. For a block without errors a second
 * reading by load_level_code may follow, and any difference becomes a warning placed at a byte of
 * the text. The remaining functions check labels across a whole source, copy fields to and from a
 * LevelGrid and turn UTF-8 into UTF-16.
 */
#include "level_blocks.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "common/asm/asm_syntax.h"
#include "common/asm/source_lines.h"
#include "level_code_reader.h"

namespace mazeplot {

namespace {

using common::LinePart;
using common::SourceLine;
using common::Statement;

constexpr int kLayerDigits = kCellCount;        // 1,160 digits a layer
constexpr int kLevelDigits = 2 * kLayerDigits;  // 2,320 digits a level

// How a line may open a level block.
enum class Start {
    None,
    OnLine,    // "LABEL[:] DB v,v,v,v,v": the first row stands on the label's line
    NextLine,  // "LABEL:" alone: the rows follow
    Weak,      // "LABEL" alone, which may as well be an instruction: a block only when whole
};

struct Row {
    std::size_t line = 0;  // 0-based
    Statement statement;
};

// Offsets in the whole text of one value of a row.
struct ValueSpan {
    // Both ends count from the start of the whole text, not of the line or block; `end` is one
    // past the last byte.
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool holds_blank(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return common::in_class(c, common::kSpace); });
}

Start start_of(const Statement& s) {
    if (s.empty || s.head.text.empty()) return Start::None;
    // With a directive on the line, five values are enough to open a block, whatever the head
    // looks like. The head is judged later in read_block_from, which turns a bad label into an
    // error instead of passing the block over.
    if (!s.directive.text.empty()) {
        return s.values.size() == kValuesPerRow ? Start::OnLine : Start::None;
    }
    const std::string_view head = s.head.text;
    if (holds_blank(head)) return Start::None;
    // "mov:" alone is a label whose name nasm reserves, and opens a block that says so; "mov"
    // alone is the instruction.
    if (head.back() == ':') {
        const bool shaped =
            common::label_fault(common::label_name(head)) != common::LabelFault::Shape;
        return shaped ? Start::NextLine : Start::None;
    }
    return common::is_label(head) ? Start::Weak : Start::None;
}

// The number of values is not tested, so a row of four or six stays in its block and read_rows
// reports it. A DB line with a label of its own is no row and therefore ends the block before it.
bool is_row(const Statement& s) {
    return !s.empty && s.head.text.empty() && !s.directive.text.empty();
}

bool is_closing_line(std::string_view line) {
    const Statement s = common::read_statement(line);
    if (!s.empty || s.comment.text.size() < 2) return false;
    const std::string_view bars = s.comment.text.substr(1);
    // When only blanks follow the comment sign, find_last_not_of gives npos and `end + 1` wraps to
    // 0. The range below is then empty, all_of gives true, and the line counts as a closing line.
    const std::size_t end = bars.find_last_not_of(" \t\v\f");
    return std::all_of(bars.begin(), bars.begin() + static_cast<std::ptrdiff_t>(end + 1),
                       [](char c) { return c == '|'; });
}

// Built by appending: GCC 12 at -O3 warns of an overlapping copy in `"\"" + std::string(text)`.
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

// Serves one pass over one text: the conditions, the label base and the finding counts move
// forward with read_all and are not reset. left_out() is therefore complete only after read_all
// has returned.
class BlockReader {
  public:
    BlockReader(std::string_view text, Warnings warnings)
        : text_(text), lines_(common::split_lines(text)), warnings_(warnings) {}

    // The blocks from the start, all of them or as many as `wanted`.
    std::vector<LevelBlock> read_all(std::size_t wanted = SIZE_MAX) {
        std::vector<LevelBlock> blocks;
        std::size_t i = 0;
        while (i < lines_.size() && blocks.size() < wanted) {
            // What a conditional skips nasm never reads, and the conditional's own lines are
            // no statements.
            if (conditions_.read_line(line(i)) || !conditions_.assembled()) {
                ++i;
                continue;
            }
            // Without a block only this one line is passed over, so the next line gets its own
            // chance to open one. After a broken block the reader goes on at the breaking line
            // itself, which lets conditions_ and start_of see it.
            const std::optional<std::size_t> next = read_block_at(i, blocks);
            i = next ? *next : i + 1;
        }
        return blocks;
    }

    // The findings counted and not kept.
    FindingCount left_out() const { return left_out_; }

  private:
    std::string_view line(std::size_t index) const {
        return common::line_text(text_, lines_[index]);
    }

    Diagnostic at(Severity severity, std::size_t offset, std::string message) const {
        const auto found = std::upper_bound(
            lines_.begin(), lines_.end(), offset,
            [](std::size_t value, const SourceLine& l) { return value < l.begin; });
        const std::size_t index =
            found == lines_.begin() ? 0 : static_cast<std::size_t>(found - lines_.begin()) - 1;
        const std::size_t column = lines_.empty() ? 1 : offset - lines_[index].begin + 1;
        return {severity, index + 1, column, std::move(message)};
    }

    std::size_t offset_of(std::size_t line_index, const LinePart& part) const {
        // The column of a LinePart is 0-based, unlike the column of a Diagnostic.
        return lines_[line_index].begin + part.column;
    }

    // Reads the block that opens at line `i`, if one does; the line to go on from.
    std::optional<std::size_t> read_block_at(std::size_t i, std::vector<LevelBlock>& blocks) {
        const Statement opening = common::read_statement(line(i));
        const std::optional<std::size_t> next = read_block_from(i, opening, blocks);
        // A label on the line, a block's or another's, is the base of the local labels after it.
        if (const std::string_view base = common::local_label_base(opening); !base.empty()) {
            // Set only after read_block_from has run, because a block's own local label joins to
            // the label before it. It is set even when the line opened no block.
            base_ = base;
        }
        return next;
    }

    // Gathers up to 58 rows, then builds the block and checks it. An empty result means the line
    // opens no block, and no finding is left behind; once the block is accepted, each fault in it
    // becomes a diagnostic instead.
    std::optional<std::size_t> read_block_from(std::size_t i, const Statement& opening,
                                               std::vector<LevelBlock>& blocks) {
        const Start start = start_of(opening);
        if (start == Start::None) return std::nullopt;

        std::vector<Row> rows;
        std::size_t k = i;
        if (start == Start::OnLine) {
            rows.push_back({i, opening});
            ++k;
        } else {
            ++k;
            while (k < lines_.size() && common::read_statement(line(k)).empty) ++k;
            if (k == lines_.size()) return std::nullopt;
            Statement first = common::read_statement(line(k));
            // A first row of another shape marks data that is no level, so it is passed over
            // silently. `k` stays on this row and the loop below reads it again as the first one.
            // From here on `rows` gets at least one entry, which rows.back() relies on.
            if (!is_row(first) || first.values.size() != kValuesPerRow) return std::nullopt;
        }
        std::optional<std::size_t> break_line;
        // Empty and comment lines are skipped without counting as rows. If the loop ends with too
        // few rows and no break_line, the text itself ended.
        for (; k < lines_.size() && rows.size() < kLevelRows; ++k) {
            Statement s = common::read_statement(line(k));
            if (s.empty) continue;
            if (!is_row(s)) {
                break_line = k;
                break;
            }
            rows.push_back({k, std::move(s)});
        }
        // A bare word may be an instruction that happens to stand before data, so an incomplete
        // block after it is dropped without an error. The two other starts keep the block and
        // report where it ends.
        if (rows.size() < kLevelRows && start == Start::Weak) return std::nullopt;

        LevelBlock block;
        block.label = std::string(common::label_name(opening.head.text));
        block.label_column = opening.head.column + 1;
        block.written_label = std::string(opening.head.text);
        block.scope = {common::full_label_name(block.label, base_), conditions_.branches()};
        block.first_line = i;
        std::size_t last = rows.back().line;
        // Only a whole block takes a closing line, and only one directly after its last row; an
        // empty line between them leaves it outside the block.
        if (rows.size() == kLevelRows && last + 1 < lines_.size() &&
            is_closing_line(line(last + 1))) {
            ++last;
        }
        block.line_count = last - i + 1;

        // Catches the heads that start_of let through: those with a directive on their line, which
        // were not checked there, and names of the right form that still cannot be labels.
        if (!common::is_label_head(opening.head.text) || holds_blank(opening.head.text)) {
            block.diagnostics.push_back(at(Severity::Error, offset_of(i, opening.head),
                                           common::no_label_message(opening.head.text)));
        }
        // After column 1 the finding is an error and is reported in either mode. At column 1 it is
        // a warning, so it is made only when warnings are wanted.
        if (i == 0 && common::byte_order_mark_length(text_) > 0 &&
            (block.label_column > 1 || warnings_ == Warnings::Found)) {
            block.diagnostics.push_back(byte_order_mark_finding(block));
        }
        // A value that cannot be read leaves its byte at 0. That zero reaches no field, because
        // the bytes are used only when the block has no error.
        std::array<std::uint8_t, kLevelBytes> bytes{};
        std::vector<ValueSpan> spans;
        read_rows(rows, block, bytes, spans);
        if (rows.size() < kLevelRows) {
            // Points at the first code of the line that broke the block, or at the last row when
            // the text ended first.
            const std::size_t where =
                break_line ? lines_[*break_line].begin +
                                 common::read_statement(line(*break_line)).code.column
                           : lines_[rows.back().line].begin;
            block.diagnostics.push_back(
                at(Severity::Error, where,
                   "the level " + quoted(block.label) + " ends after " +
                       std::to_string(rows.size()) + (rows.size() == 1 ? " row" : " rows") +
                       "; a level has 58 DB lines, 29 for the apples and 29 for the mines"));
        }

        const std::size_t next = break_line ? std::max(*break_line, i + 1) : last + 1;
        const std::size_t begin = lines_[i].begin;
        const std::string_view block_text = text_.substr(begin, lines_[last].next() - begin);
        if (block.has_errors()) {
            // Past the findings kept, a block with an error is no level: only counted.
            if (kept_findings_ >= kFindingsKept) {
                count_left_out(block.diagnostics);
                return next;
            }
            // The bytes may have gaps here, so the cells come from the lenient reading of the
            // block's text.
            block.cells = read_leniently(block_text).cells;
        } else {
            block.cells = assembled_field(bytes);
            // Only a block without errors may be compared: it has all 290 spans, and
            // locate_difference indexes them by digit / 8 up to 2,319 / 8 = 289.
            if (warnings_ == Warnings::Found) compare_with_load(block, block_text, begin, spans);
        }
        // With 97 findings kept and 5 in this block, room is 3: the first three stay, two are only
        // counted, and the total stops at 100. A block without errors is still added when room is
        // 0, just without its warnings.
        const std::size_t room = kFindingsKept - std::min(kept_findings_, kFindingsKept);
        if (block.diagnostics.size() > room) {
            const std::vector<Diagnostic> beyond(
                block.diagnostics.begin() + static_cast<std::ptrdiff_t>(room),
                block.diagnostics.end());
            count_left_out(beyond);
            block.diagnostics.resize(room);
        }
        kept_findings_ += block.diagnostics.size();
        blocks.push_back(std::move(block));
        return next;
    }

    void count_left_out(const std::vector<Diagnostic>& diagnostics) {
        for (const Diagnostic& d : diagnostics) {
            ++(d.severity == Severity::Error ? left_out_.errors : left_out_.warnings);
        }
    }

    // nasm takes the byte order mark before the first line as characters of that line: right
    // before the label they become part of its name, after a blank a label of their own.
    Diagnostic byte_order_mark_finding(const LevelBlock& block) const {
        const std::size_t offset = lines_.front().begin + block.label_column - 1;
        if (block.label_column == 1) {
            return at(Severity::Warning, offset,
                      "nasm reads the byte order mark (EF BB BF) that starts the file as part of "
                      "this label, so the label it defines is not " +
                          quoted(block.label) + "; save the file without the mark");
        }
        return at(
            Severity::Error, offset,
            "nasm reads the byte order mark (EF BB BF) that starts the file as a label, and " +
                quoted(block.label) +
                " after it as an instruction; save the file without "
                "the mark");
    }

    // Checks every row's values, gathering the bytes and where each value stands.
    void read_rows(const std::vector<Row>& rows, LevelBlock& block,
                   std::array<std::uint8_t, kLevelBytes>& bytes, std::vector<ValueSpan>& spans) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Row& row = rows[r];
            const std::vector<LinePart>& values = row.statement.values;
            if (values.size() != kValuesPerRow) {
                // Too many values are marked at the sixth, the first one too many; too few are
                // marked at the directive, since there is no value to point at.
                const LinePart& where =
                    values.size() > kValuesPerRow ? values[kValuesPerRow] : row.statement.directive;
                block.diagnostics.push_back(at(Severity::Error, offset_of(row.line, where),
                                               "this row holds " + std::to_string(values.size()) +
                                                   (values.size() == 1 ? " value" : " values") +
                                                   "; a level row holds 5"));
            }
            // The first five values are still checked in a row of the wrong length, so one read
            // reports their faults too. Values past the fifth enter neither the bytes nor the
            // spans.
            for (std::size_t g = 0; g < values.size() && g < kValuesPerRow; ++g) {
                const common::ByteValue value = common::read_byte(values[g].text);
                const std::size_t offset = offset_of(row.line, values[g]);
                spans.push_back({offset, offset + values[g].text.size()});
                if (value.status == common::ByteStatus::Byte) {
                    // Row 29, the first of the mine layer, starts at byte 29 * 5 = 145, which is
                    // the half of kLevelBytes where assembled_field looks for mines.
                    bytes[r * kValuesPerRow + g] = value.byte;
                    continue;
                }
                std::string message =
                    value.status == common::ByteStatus::TooLarge
                        ? quoted(values[g].text) + " is " + std::to_string(value.number) +
                              ", more than a byte holds"
                    : values[g].text.empty()
                        ? std::string("a value is missing between two commas")
                        : quoted(values[g].text) +
                              " is no number that nasm reads as a byte (0 to 255)";
                block.diagnostics.push_back(at(Severity::Error, offset, std::move(message)));
            }
        }
    }

    // The highest bit of a byte is its leftmost cell. Cell 10 is bit 9, so it stands in byte 1 at
    // shift 6 for the apples and in byte 145 + 1 at the same shift for the mines.
    static Field assembled_field(const std::array<std::uint8_t, kLevelBytes>& bytes) {
        Field field{};
        for (int cell = 1; cell <= kCellCount; ++cell) {
            const int bit = cell - 1;
            const int byte = bit / 8;
            const int shift = 7 - bit % 8;
            const bool apple = (bytes[byte] >> shift) & 1;
            const bool mine = (bytes[kLevelBytes / 2 + byte] >> shift) & 1;
            // The head is tested first, so whatever bits the two layers hold for its cell are
            // ignored. A cell set in both layers is a stone.
            field[cell] = cell == kHeadCell ? Kind::Head
                          : apple && mine   ? Kind::Stone
                          : apple           ? Kind::Apple
                          : mine            ? Kind::Mine
                                            : Kind::Empty;
        }
        return field;
    }

    // Warns where the load window would read the block otherwise than the assembler.
    void compare_with_load(LevelBlock& block, std::string_view block_text, std::size_t begin,
                           const std::vector<ValueSpan>& spans) const {
        // One byte offset for each UTF-16 unit, counted from the start of the block's text.
        std::vector<std::size_t> units;
        const std::u16string wide = utf16_of(block_text, &units);
        LevelGrid grid;
        const LoadReport report = load_level_code(grid, wide);
        const std::size_t label_offset = begin + block.label_column - 1;
        // A different label does not end the comparison: the block can get this warning and one
        // about its field.
        if (report.label != block.label) {
            block.diagnostics.push_back(at(Severity::Warning, label_offset,
                                           "Load would read the label as " + quoted(report.label)));
        }
        if (field_of(grid) == block.cells) return;
        // The layer passes begin where the label scan stopped, a position in UTF-16 units.
        const std::size_t stop = read_level_id(wide).stop - 1;
        // Turns the stop position from UTF-16 units back into bytes, since the spans and findings
        // count bytes. A stop past the last unit becomes the end of the block, so no digit is
        // found and the first value is reported.
        const std::size_t pass_start = stop < units.size() ? units[stop] : block_text.size();
        block.diagnostics.push_back(
            locate_difference(block, block_text, begin, pass_start, spans, grid));
    }

    // The warning for the first place where the load window's digits part from the bytes.
    Diagnostic locate_difference(const LevelBlock& block, std::string_view block_text,
                                 std::size_t begin, std::size_t pass_start,
                                 const std::vector<ValueSpan>& spans,
                                 const LevelGrid& loaded) const {
        const std::string lead = "Load would read another field: ";
        std::size_t digit = 0;
        for (std::size_t p = pass_start; p < block_text.size() && digit < kLevelDigits; ++p) {
            const char c = block_text[p];
            if (c != '0' && c != '1') continue;
            const std::size_t offset = begin + p;
            const ValueSpan& expected = spans[digit / 8];
            if (offset < expected.begin) {
                const std::size_t previous = digit / 8;
                // A digit before the expected value may still lie in the value just finished, as
                // the ninth digit of a long one does. Otherwise it stands between values, for
                // instance in a comment.
                if (previous > 0 && offset < spans[previous - 1].end) {
                    const ValueSpan& extra = spans[previous - 1];
                    return at(Severity::Warning, offset,
                              lead + quoted(text_.substr(extra.begin, extra.end - extra.begin)) +
                                  " holds more than eight digits");
                }
                const bool in_comment = in_comment_at(offset);
                return at(Severity::Warning, offset,
                          lead + "it takes the \"" + std::string(1, c) + "\"" +
                              (in_comment ? " in this comment" : " here") + " as a cell");
            }
            if (offset >= expected.end) return short_value(expected, lead);
            ++digit;
        }
        // The text ran out of digits early, so the value that was still waiting for some is named.
        if (digit < kLevelDigits) return short_value(spans[digit / 8], lead);
        for (int cell = 1; cell <= kCellCount; ++cell) {
            if (loaded.cell_kind(cell) != block.cells[cell]) {
                // All digits stood where they should, yet a cell differs. The place is that cell's
                // value in the apple layer: cell 41 gives 40 / 8 = 5, the first value of the
                // second row.
                return at(Severity::Warning, spans[(cell - 1) / 8].begin,
                          lead + "this row's cells differ");
            }
        }
        // No cell from 1 on differs either, so the warning goes to the label and the lead loses
        // its closing colon and blank.
        return at(Severity::Warning, begin + block.label_column - 1,
                  lead.substr(0, lead.size() - 2));
    }

    Diagnostic short_value(const ValueSpan& span, const std::string& lead) const {
        return at(Severity::Warning, span.begin,
                  lead + quoted(text_.substr(span.begin, span.end - span.begin)) +
                      " is not written as eight binary digits");
    }

    // Converts the offset to a 1-based line and column through at(), then takes 1 off each to
    // compare with the 0-based parts of the statement.
    bool in_comment_at(std::size_t offset) const {
        const Diagnostic place = at(Severity::Warning, offset, {});
        const Statement s = common::read_statement(line(place.line - 1));
        return !s.comment.text.empty() && place.column - 1 >= s.comment.column;
    }

    // A view of the caller's text, which must outlive the reader.
    std::string_view text_;
    std::vector<SourceLine> lines_;
    Warnings warnings_;
    // Has to be fed the lines in text order, because whether a line is assembled depends on the
    // conditionals opened and closed before it.
    common::AssemblyConditions conditions_;
    // The label that local labels belong to at the line read now.
    std::string base_;
    // Cannot pass kFindingsKept, since each block's findings are cut to the room left before they
    // are added.
    std::size_t kept_findings_ = 0;
    FindingCount left_out_;
};

}  // namespace

bool LevelBlock::has_errors() const {
    return std::any_of(diagnostics.begin(), diagnostics.end(),
                       [](const Diagnostic& d) { return d.severity == Severity::Error; });
}

SourceRead read_level_source(std::string_view text, Warnings warnings) {
    BlockReader reader(text, warnings);
    SourceRead read;
    read.blocks = reader.read_all();
    read.left_out = reader.left_out();
    return read;
}

std::vector<LevelBlock> read_level_blocks(std::string_view text, Warnings warnings) {
    return read_level_source(text, warnings).blocks;
}

// A block with errors counts too. Warnings are skipped because the second reading could not change
// the answer.
bool holds_level_block(std::string_view text) {
    return !BlockReader(text, Warnings::Skipped).read_all(1).empty();
}

LenientReading read_leniently(std::string_view text) {
    LevelGrid grid;
    LenientReading reading;
    reading.label = load_level_code(grid, utf16_of(text)).label;
    reading.cells = field_of(grid);
    return reading;
}

std::vector<Diagnostic> source_findings(const std::vector<LabelPlace>& labels) {
    std::vector<Diagnostic> found;
    // The places of each name nasm defines, in order.
    std::map<std::string, std::vector<std::size_t>> uses;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelPlace& place = labels[i];
        // An empty symbol falls back to the label as written. The list holds the earlier places of
        // that name, so each place is compared only with those before it.
        std::vector<std::size_t>& before =
            uses[place.scope.symbol.empty() ? place.label : place.scope.symbol];
        // Two branches of one conditional are never assembled together.
        const auto clash = std::find_if(before.begin(), before.end(), [&](std::size_t k) {
            return common::can_both_assemble(labels[k].scope.branches, place.scope.branches);
        });
        // Names the first earlier place that can be assembled together with this one, so a place
        // gets at most one such finding.
        if (clash != before.end()) {
            found.push_back({Severity::Error, place.line, place.column,
                             "the label \"" + place.label + "\" is already used at line " +
                                 std::to_string(labels[*clash].line)});
        }
        before.push_back(i);
        // True for one level only, the one that crosses the limit: 225 levels take 65,250 bytes
        // and 226 take 65,540, so the 226th is named and later ones fail the second test.
        if ((i + 1) * kLevelBytes > kSegmentBytes && i * kLevelBytes <= kSegmentBytes) {
            found.push_back({Severity::Error, place.line, place.column,
                             "the " + std::to_string(labels.size()) + " levels take " +
                                 std::to_string(labels.size() * kLevelBytes) +
                                 " bytes, more than the 65536 of one segment; \"" + place.label +
                                 "\" is the first that does not fit"});
        }
    }
    return found;
}

void place_field(LevelGrid& grid, const Field& field) {
    for (int cell = 1; cell <= kCellCount; ++cell) {
        if (cell != kHeadCell && grid.cell_kind(cell) != field[cell]) {
            // A Head in the field at any other cell is placed as Empty, so a field cannot give the
            // grid a second head.
            grid.place_kind(cell, field[cell] == Kind::Head ? Kind::Empty : field[cell]);
        }
    }
}

Field field_of(const LevelGrid& grid) {
    // Element 0 keeps its initial value here and in assembled_field, so two fields can be compared
    // whole with ==.
    Field field{};
    for (int cell = 1; cell <= kCellCount; ++cell) {
        field[cell] = grid.cell_kind(cell);
    }
    return field;
}

// Decodes one sequence at a time and checks it before anything is added. `offsets` is appended to,
// not cleared, so it has to come in empty for its indexes to match the units.
std::u16string utf16_of(std::string_view text, std::vector<std::size_t>* offsets) {
    std::u16string wide;
    wide.reserve(text.size());
    if (offsets) offsets->reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length; a continuation byte or another impossible lead gives 0,
        // which makes the sequence invalid. For E2 82 AC the length is 3, the lead leaves 2, and
        // the two following bytes build 0x20AC.
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1f
                        : length == 3 ? lead & 0x0f
                                      : lead & 0x07;
        // Tested before the loop, so a sequence cut off by the end of the text is never read past
        // it.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3f);
        }
        // The smallest code each length may carry, indexed by length. It rejects a longer form
        // than needed, such as C0 80 for 0; surrogate codes are rejected below as well.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid =
            valid && code >= least[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
        if (!valid) {
            wide += u'\ufffd';
            if (offsets) offsets->push_back(i);
            // Moves on by one byte only, so the bytes after a broken lead are tried again and a
            // valid character among them is kept.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Codes past 0xFFFF take two units: 0x1F600 less 0x10000 is 0xF600, whose upper bits
            // give 0xD83D and lower ten bits 0xDE00. Both units get the same byte offset, which
            // keeps `offsets` as long as the result.
            wide += static_cast<char16_t>(0xd800 + ((code - 0x10000) >> 10));
            wide += static_cast<char16_t>(0xdc00 + ((code - 0x10000) & 0x3ff));
            if (offsets) offsets->insert(offsets->end(), 2, i);
        } else {
            wide += static_cast<char16_t>(code);
            if (offsets) offsets->push_back(i);
        }
        i += length;
    }
    return wide;
}

}  // namespace mazeplot
