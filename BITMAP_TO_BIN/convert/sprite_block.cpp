#include "sprite_block.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/asm/asm_syntax.h"
#include "common/asm/source_lines.h"
#include "db_lines.h"
#include "tiles.h"

namespace pixdeck {

namespace {

// The source as statements, one a line.
class Source {
  public:
    explicit Source(std::string_view text) {
        for (const common::SourceLine& line : common::split_lines(text)) {
            statements_.push_back(common::read_statement(common::line_text(text, line)));
        }
    }

    std::size_t size() const { return statements_.size(); }
    const common::Statement& at(std::size_t index) const { return statements_[index]; }

    // Whether the line is a label alone, and its name.
    std::optional<std::string_view> label_at(std::size_t index) const {
        const common::Statement& statement = at(index);
        if (statement.empty || !statement.directive.text.empty() ||
            !common::is_label_head(statement.head.text)) {
            return std::nullopt;
        }
        return common::label_name(statement.head.text);
    }

    bool is_db_line(std::size_t index) const {
        const common::Statement& statement = at(index);
        // A label in front of the values makes the head non-empty, so such a line does not count
        // as a row.
        return !statement.directive.text.empty() && statement.head.text.empty();
    }

    // The label that the line defines, as nasm reads it: the first word of its code, alone or
    // before a ":" or a blank ("HERO_4:", "HERO_4 db 1", "HERO_4 equ 5"); empty for none.
    std::string_view defined_label(std::size_t index) const {
        const std::string_view code = at(index).code.text;
        std::size_t end = 0;
        while (end < code.size() && common::in_class(code[end], common::kLabelChar)) ++end;
        if (end == 0 || !common::in_class(code[0], common::kLabelStart)) return {};
        if (end < code.size() && code[end] != ':' && !common::in_class(code[end], common::kBlank)) {
            return {};
        }
        return code.substr(0, end);
    }

    // The first line at or after index that holds more than blanks and a comment.
    std::size_t next_statement(std::size_t index) const {
        while (index < size() && at(index).empty) ++index;
        // Equals size() when only blanks and comments remain, so callers must compare it with
        // size() before they use at().
        return index;
    }

  private:
    std::vector<common::Statement> statements_;
};

SpriteLines fault(std::size_t index, std::size_t column, std::string error) {
    SpriteLines result;
    result.line = index + 1;
    result.column = column + 1;
    result.error = std::move(error);
    return result;
}

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The line of the label `name`, or the fault: no such label, or the label twice.
SpriteLines find_label(const Source& source, std::string_view name) {
    std::optional<std::size_t> found;
    // The scan runs to the end even after a hit, since only that shows whether the label is
    // unique.
    for (std::size_t index = 0; index < source.size(); ++index) {
        const common::Statement& statement = source.at(index);
        const bool labels_this_line = !statement.empty &&
                                      common::is_label_head(statement.head.text) &&
                                      common::label_name(statement.head.text) == name;
        if (!labels_this_line) continue;
        if (!statement.directive.text.empty()) {
            return fault(index, statement.code.column,
                         "the label " + quoted(name) +
                             " stands before DB values on its own line; a sprite's label is "
                             "alone on its line");
        }
        if (found) {
            return fault(index, statement.code.column,
                         "the label " + quoted(name) + " stands here and on line " +
                             std::to_string(*found + 1));
        }
        found = index;
    }
    if (!found) {
        SpriteLines result;
        // The line stays unset here, as a label that is nowhere has no place to point at.
        result.error = "no line holds the label " + quoted(name);
        return result;
    }
    SpriteLines result;
    // Here first is the label's own line, not yet a DB line; callers start their search from it.
    result.first = *found;
    return result;
}

// The 16 DB lines from the first statement after `after`; first and count say where they are.
SpriteLines sixteen_db_lines(const Source& source, std::size_t after, std::string_view name) {
    // Blank and comment lines may stand between the label and the first row, but not between rows:
    // from here on the index goes up by exactly one a row.
    const std::size_t first = source.next_statement(after + 1);
    for (std::size_t row = 0; row < kPictureSize; ++row) {
        const std::size_t index = first + row;
        const std::string what =
            "the sprite " + quoted(name) + " has " + std::to_string(kPictureSize) + " DB lines";
        if (index >= source.size()) {
            return fault(source.size() == 0 ? 0 : source.size() - 1, 0,
                         "the text ends after " + std::to_string(row) + " DB lines, where " + what);
        }
        if (!source.is_db_line(index)) {
            return fault(index, source.at(index).code.column,
                         "this is no DB line, where " + what + " (this would be its line " +
                             std::to_string(row + 1) + ")");
        }
        // A sprite row holds a value for each of its 16 pixels. A DB line of fewer values is
        // other data under the label (a text, a table, a level's row): replacing it would
        // overwrite that data with a sprite.
        const std::size_t values = source.at(index).values.size();
        const std::size_t pixels = kPictureSize;
        // More than 16 values pass, because a replacement text may itself hold "," and so count as
        // several values.
        if (values < pixels) {
            return fault(index, source.at(index).code.column,
                         "this DB line holds " + std::to_string(values) + " value" +
                             (values == 1 ? "" : "s") + ", where each DB line of the sprite " +
                             quoted(name) + " holds one for each of its " + std::to_string(pixels) +
                             " pixels (this would be its line " + std::to_string(row + 1) + ")");
        }
    }
    SpriteLines result;
    result.first = first;
    result.count = kPictureSize;
    result.tiles = 1;
    return result;
}

// Whether two DB statements hold the same values, as the assembler reads them.
bool same_values(const common::Statement& old_line, const common::Statement& new_line) {
    return std::equal(
        old_line.values.begin(), old_line.values.end(), new_line.values.begin(),
        new_line.values.end(),
        [](const common::LinePart& a, const common::LinePart& b) { return a.text == b.text; });
}

// The edits that write only the lines of `lines` that differ from the lines of `place` they
// pair with; nothing when they do not pair one for one.
std::optional<std::vector<common::LineEdit>> line_by_line_edits(std::string_view source,
                                                                const SpriteLines& place,
                                                                std::string_view lines) {
    const std::vector<common::SourceLine> old_lines = common::split_lines(source);
    const std::vector<common::SourceLine> new_lines = common::split_lines(lines);
    if (new_lines.size() != place.count || place.first + place.count > old_lines.size()) {
        return std::nullopt;
    }
    std::vector<common::LineEdit> edits;
    for (std::size_t row = 0; row < place.count; ++row) {
        const std::string_view old_text = common::line_text(source, old_lines[place.first + row]);
        const std::string_view new_text = common::line_text(lines, new_lines[row]);
        const common::Statement old_line = common::read_statement(old_text);
        const common::Statement new_line = common::read_statement(new_text);
        const bool old_db = !old_line.directive.text.empty();
        if (old_db != !new_line.directive.text.empty()) return std::nullopt;
        const bool same =
            old_db ? old_line.head.text == new_line.head.text && same_values(old_line, new_line)
                   : old_text == new_text;
        if (!same) edits.push_back(common::LineEdit{place.first + row, 1, new_text});
    }
    return edits;
}

}  // namespace

SpriteLines find_sprite_lines(std::string_view text, std::string_view name) {
    const Source source(text);
    const SpriteLines label = find_label(source, name);
    if (!label.ok()) return label;
    return sixteen_db_lines(source, label.first, name);
}

SpriteLines find_sheet_lines(std::string_view text, std::string_view name) {
    const Source source(text);
    const std::string first_label = tile_label(name, 0);
    const SpriteLines label = find_label(source, first_label);
    if (!label.ok()) return label;
    SpriteLines result;
    // The range opens right below the first label, so blank or comment lines before the first row
    // belong to it, unlike in find_sprite_lines.
    result.first = label.first + 1;
    std::size_t label_index = label.first;
    for (std::size_t tile = 0;; ++tile) {
        const std::string tile_name = tile_label(name, tile);
        const SpriteLines lines = sixteen_db_lines(source, label_index, tile_name);
        // Once a tile's label is met its 16 rows must be complete; otherwise the whole sheet is
        // refused, with the tiles already found.
        if (!lines.ok()) return lines;
        // The count spans everything up to the tile's last row, labels in between included. With
        // the first label at index 4, rows at 5 to 20, the next label at 21 and rows at 22 to 37,
        // it grows from 16 to 22 + 16 - 5 = 33.
        result.count = lines.first + lines.count - result.first;
        result.tiles = tile + 1;
        const std::size_t next = source.next_statement(lines.first + lines.count);
        // The sheet ends at the first statement that is not the next tile's label alone on its
        // line, so tiles must stand in order without a gap in their numbers.
        if (next >= source.size() || source.label_at(next) != tile_label(name, tile + 1)) break;
        label_index = next;
    }
    return result;
}

std::vector<SpriteLines> sheet_label_faults(std::string_view text, std::string_view name,
                                            const SpriteLines& place, std::size_t tiles) {
    std::vector<SpriteLines> faults;
    if (tiles == place.tiles) return faults;
    const Source source(text);
    // The lines of the sheet run from its first label (the line before place.first) to its last
    // DB line.
    const std::size_t sheet_begin = place.first == 0 ? 0 : place.first - 1;
    const std::size_t sheet_end = place.first + place.count;
    const bool more = tiles > place.tiles;
    // The labels concerned, by name: the new tiles' labels, or the old tiles' labels that go.
    std::map<std::string, std::size_t, std::less<>> concerned;
    for (std::size_t tile = std::min(tiles, place.tiles); tile < std::max(tiles, place.tiles);
         ++tile) {
        concerned.emplace(tile_label(name, tile), tile);
    }
    const std::string sheet = quoted(name);
    const auto counted = [](std::size_t n) {
        return std::to_string(n) + (n == 1 ? " tile" : " tiles");
    };
    for (std::size_t index = 0; index < source.size(); ++index) {
        const bool inside = index >= sheet_begin && index < sheet_end;
        // A new tile's label clashes outside the sheet; an old tile's label goes inside it.
        if (inside == more) continue;
        const std::string_view label = source.defined_label(index);
        const auto found = concerned.find(label);
        if (label.empty() || found == concerned.end()) continue;
        const std::size_t column = source.at(index).code.column;
        const std::string change = "the sheet " + sheet + " now has " + counted(tiles) +
                                   ", where " + std::to_string(place.tiles) + " stood";
        if (more) {
            faults.push_back(fault(index, column,
                                   "the label " + quoted(label) + " stands here already, and " +
                                       change + ": its tile " + std::to_string(found->second) +
                                       " would take that label a second time, which the "
                                       "assembler refuses; nothing was written"));
        } else {
            faults.push_back(fault(index, column,
                                   change + ": the update would remove the label " + quoted(label) +
                                       " that stands here, which the game's code may use; "
                                       "nothing was written"));
        }
    }
    return faults;
}

std::string updated_source(std::string_view source, const SpriteLines& place,
                           std::string_view lines) {
    const std::vector<common::LineEdit> edits =
        line_by_line_edits(source, place, lines)
            .value_or(std::vector<common::LineEdit>{{place.first, place.count, lines}});
    std::vector<std::size_t> asked;
    for (const common::LineEdit& edit : edits) {
        asked.push_back(edit.first);
        asked.push_back(edit.first + edit.count);
    }
    const common::LineScan scan = common::scan_lines(source, std::move(asked));
    std::string result;
    for (const std::string_view piece : common::replaced_pieces(source, scan, edits)) {
        result += piece;
    }
    return result;
}

}  // namespace pixdeck
