#include "db_lines_reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/asm/asm_syntax.h"
#include "text_form.h"
#include "text_trie.h"

namespace pixdeck {

namespace {

constexpr char kSeparator = ',';

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string not_sixteen_texts() {
    return "the values are not " + std::to_string(kPictureSize) +
           " replacement texts of the table separated by \",\"";
}

// Built by appending: GCC 12 at -O3 warns (-Wrestrict) about the "\"" + std::string(text) form.
std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result.append(text);
    result.push_back('"');
    return result;
}

// The first row of each replacement text, as it stands and without blanks around it.
class ReverseTable {
  public:
    explicit ReverseTable(const ColourTable& table) : table_(table) {
        const std::vector<TableRow>& rows = table.rows();
        // DB lines carry the texts as the table shows them; the tries view these strings.
        shown_.reserve(rows.size());
        for (const TableRow& row : rows) shown_.push_back(shown_text(row.replacement));
        for (int position = 0; position < static_cast<int>(rows.size()); ++position) {
            const std::string& text = shown_[static_cast<std::size_t>(position)];
            // A row with an empty text is a missing colour: DB lines never hold it.
            if (rows[static_cast<std::size_t>(position)].replacement.empty()) continue;
            exact_.insert(text, position);
            loose_.insert(trimmed(text), position);
            texts_trimmed_ = texts_trimmed_ && trimmed(text).size() == text.size();
            most_separators_ =
                std::max(most_separators_,
                         static_cast<int>(std::count(text.begin(), text.end(), kSeparator)));
        }
    }

    // The tries view the texts this holds.
    ReverseTable(const ReverseTable&) = delete;
    ReverseTable& operator=(const ReverseTable&) = delete;

    // The row that a value stands for, if any.
    std::optional<int> row_of(std::string_view value) const {
        if (const int row = exact_.row_of(value); row >= 0) return row;
        if (const int row = loose_.row_of(trimmed(value)); row >= 0) return row;
        return std::nullopt;
    }

    const TableRow& row(int position) const {
        return table_.rows()[static_cast<std::size_t>(position)];
    }
    int most_separators() const { return most_separators_; }
    // Whether no text begins or ends with a blank: then a value as it stands is a text only when
    // it is one without its blanks around it too, and as the same row.
    bool texts_trimmed() const { return texts_trimmed_; }
    const TextTrie& exact() const { return exact_; }
    const TextTrie& loose() const { return loose_; }

  private:
    const ColourTable& table_;
    std::vector<std::string> shown_;
    TextTrie exact_;
    TextTrie loose_;
    int most_separators_ = 0;
    bool texts_trimmed_ = true;
};

// The values part of a line cut at every ",": where each piece ends.
struct Pieces {
    std::string_view values;
    // ends[i]: the position of the "," after piece i, or the size of values for the last one.
    std::vector<std::size_t> ends;

    int count() const { return static_cast<int>(ends.size()); }
    std::size_t begin_of(int piece) const {
        return piece == 0 ? 0 : ends[static_cast<std::size_t>(piece - 1)] + 1;
    }
    std::string_view piece(int index) const {
        const std::size_t begin = begin_of(index);
        return values.substr(begin, ends[static_cast<std::size_t>(index)] - begin);
    }
};

Pieces pieces_of(std::string_view values) {
    Pieces pieces{values, {}};
    for (std::size_t pos = 0; pos < values.size(); ++pos) {
        if (values[pos] == kSeparator) pieces.ends.push_back(pos);
    }
    pieces.ends.push_back(values.size());
    return pieces;
}

// Offers every value that can begin at piece `first` and end by piece `until`: for each later
// piece `last` (in order) whose end closes a replacement text begun there, offer(last, row) with
// the row it stands for, looked up as row_of does (as it stands, else without blanks around it).
// Stops when offer answers true or when no text of the table can go on, so that it reads no
// further than the longest text that begins there.
template <typename Offer>
void offer_values_from(const Pieces& pieces, int first, int until, const ReverseTable& reverse,
                       Offer&& offer) {
    const std::string_view values = pieces.values;
    // Where every text is trimmed, the walk without the blanks around the value finds every
    // value there is.
    const bool walk_exact = !reverse.texts_trimmed();
    TextTrie::Walk exact(reverse.exact());
    TextTrie::Walk loose(reverse.loose());
    // The loose walk skips the blanks the value begins with; blanks after that go into it, as
    // they may stand inside a text, but only up to the last byte that is no blank does the value
    // end: the row there is kept for a value that ends in blanks.
    bool leading = true;
    bool loose_over = false;
    int loose_row = loose.row();
    int last = first;
    for (std::size_t pos = pieces.begin_of(first);; ++pos) {
        if (pos == pieces.ends[static_cast<std::size_t>(last)]) {
            const int exact_row = walk_exact ? exact.row() : -1;
            const int row = exact_row >= 0 ? exact_row : loose_over ? -1 : loose_row;
            if (row >= 0 && offer(last, row)) return;
            if (last == until) return;
            ++last;
        }
        const char c = values[pos];
        if (walk_exact) exact.step(c);
        if (!loose_over) {
            if (is_blank(c)) {
                if (!leading) loose.step(c);
            } else {
                leading = false;
                loose_over = !loose.step(c);
                loose_row = loose.row();
            }
        }
        if (loose_over && !(walk_exact && exact.alive())) return;
    }
}

// The rows of the 16 values of one line's value part, or an error.
struct LineValues {
    std::vector<int> rows;
    std::string error;
};

// Splits `values` at "," into 16 values that are all replacement texts. Where texts hold ",",
// consecutive pieces are joined; the first split that works, shortest values first, stands.
LineValues split_values(std::string_view values, const ReverseTable& reverse) {
    const Pieces pieces = pieces_of(values);
    const int count = pieces.count();
    LineValues line;
    if (reverse.most_separators() == 0) {
        if (count != kPictureSize) {
            line.error = std::to_string(count) + " values, where a line of the picture has " +
                         std::to_string(kPictureSize);
            return line;
        }
        for (int index = 0; index < count; ++index) {
            const std::string_view piece = pieces.piece(index);
            const std::optional<int> row = reverse.row_of(piece);
            if (!row) {
                line.error = quoted(piece) + " is the replacement text of no row of the table";
                return line;
            }
            line.rows.push_back(*row);
        }
        return line;
    }
    // Each value takes at most one piece more than the most "," a text holds: more pieces than
    // that can never make a line.
    if (count > kPictureSize * (reverse.most_separators() + 1)) {
        line.error = not_sixteen_texts();
        return line;
    }
    // finishes[i], bit k: pieces i.. make exactly the values k.. of the line, for the k that
    // the count of pieces before i and after it allow. Filled from the last piece back, each from
    // one walk over the texts that begin there.
    const int widest = reverse.most_separators() + 1;
    struct Span {
        int lowest = 0;
        int highest = -1;
        int until = 0;
    };
    // The values that may begin at piece `first` (k values before it, each one to `widest`
    // pieces long, and the same for the 16 - k from it on), and the last piece the value there may
    // take.
    const auto span_at = [&](int first) {
        const int after = count - first;
        Span span;
        span.lowest = std::max((first + widest - 1) / widest, kPictureSize - after);
        span.highest = std::min(first, kPictureSize - (after + widest - 1) / widest);
        span.until = std::min(count - 1, count - kPictureSize + span.highest);
        return span;
    };
    std::vector<std::uint32_t> finishes(static_cast<std::size_t>(count) + 1, 0);
    finishes[static_cast<std::size_t>(count)] = std::uint32_t{1} << kPictureSize;
    for (int first = count - 1; first >= 0; --first) {
        const Span span = span_at(first);
        if (span.lowest > span.highest) continue;
        const std::uint32_t allowed =
            ((std::uint32_t{2} << span.highest) - 1) & ~((std::uint32_t{1} << span.lowest) - 1);
        std::uint32_t mask = 0;
        offer_values_from(pieces, first, span.until, reverse, [&](int last, int) {
            mask |= finishes[static_cast<std::size_t>(last) + 1] >> 1;
            return false;
        });
        finishes[static_cast<std::size_t>(first)] = mask & allowed;
    }
    if ((finishes[0] & 1) == 0) {
        line.error = not_sixteen_texts();
        return line;
    }
    for (int first = 0, value = 0; value < kPictureSize; ++value) {
        offer_values_from(pieces, first, count - 1, reverse, [&](int last, int row) {
            if ((finishes[static_cast<std::size_t>(last) + 1] >> (value + 1) & 1) == 0) {
                return false;
            }
            line.rows.push_back(row);
            first = last + 1;
            return true;
        });
    }
    return line;
}

// The lines of a text, without their line ends.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == '\r' || text[pos] == '\n') {
            lines.push_back(text.substr(start, pos - start));
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
            start = pos + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The value part of a DB line, or nothing when the line is no DB line.
std::optional<std::string_view> values_of(std::string_view line) {
    std::string_view rest = line;
    while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    if (rest.size() < 3 || (rest[0] != 'D' && rest[0] != 'd') ||
        (rest[1] != 'B' && rest[1] != 'b') || !is_blank(rest[2])) {
        return std::nullopt;
    }
    rest.remove_prefix(2);
    while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    return rest;
}

// Whether the line is a label alone, as the assembler reads it: "HERO_1:", maybe with a comment.
bool is_label_line(std::string_view line) {
    const common::Statement statement = common::read_statement(line);
    return !statement.empty && statement.directive.text.empty() &&
           common::is_label_head(statement.head.text) &&
           common::is_label(common::label_name(statement.head.text));
}

// The values of a DB line as they stand; else, when that fails and the line ends in a comment (as
// DB lines in a game's source may), the values before it. A text that holds ";" is still read.
LineValues values_before_comment(std::string_view line, std::string_view values,
                                 const ReverseTable& reverse) {
    LineValues found = split_values(values, reverse);
    if (found.error.empty()) return found;
    const common::Statement statement = common::read_statement(line);
    if (statement.comment.text.empty()) return found;
    const std::optional<std::string_view> code =
        values_of(line.substr(0, statement.comment.column));
    if (!code) return found;
    LineValues before = split_values(trimmed(*code), reverse);
    return before.error.empty() ? before : found;
}

}  // namespace

DbTilesResult read_db_tiles(std::string_view text, const ColourTable& table,
                            std::size_t max_tiles) {
    text = without_byte_order_mark(text);
    const ReverseTable reverse(table);
    DbTilesResult result;
    const std::vector<std::string_view> lines = lines_of(text);
    // The DB lines read of the last tile, 16 once it is whole.
    int y = kPictureSize;
    std::optional<TileOrigin> next_origin;
    auto fail = [&](int line, std::string error) {
        result.tiles.clear();
        result.line = line;
        result.error = std::move(error);
        return result;
    };
    for (int number = 1; number <= static_cast<int>(lines.size()); ++number) {
        const std::string_view line = lines[static_cast<std::size_t>(number - 1)];
        const std::string_view content = trimmed(line);
        if (content.empty()) continue;
        if (content.front() == ';') {
            // The comment line of the next tile, as --tiles writes it before the tile's DB lines.
            const auto comment = tile_comment_of(content);
            if (y == kPictureSize && comment && comment->first == result.tiles.size()) {
                next_origin = comment->second;
            }
            continue;
        }
        const std::optional<std::string_view> values = values_of(line);
        if (!values && is_label_line(line)) {
            if (y == kPictureSize) continue;
            return fail(number, "a label after " + std::to_string(y) + " of the " +
                                    std::to_string(kPictureSize) + " DB lines of a picture");
        }
        if (!values) return fail(number, "this is no DB line");
        if (y == kPictureSize) {
            if (result.tiles.size() == max_tiles) {
                result.more_tiles = true;
                return fail(number, "a DB line after the " + std::to_string(kPictureSize) +
                                        " lines of the picture");
            }
            result.tiles.push_back(DbTile{PicturePixels(), next_origin});
            next_origin.reset();
            y = 0;
        }
        const LineValues found = values_before_comment(line, *values, reverse);
        if (!found.error.empty()) return fail(number, found.error);
        for (int x = 0; x < kPictureSize; ++x) {
            const TableRow& row = reverse.row(found.rows[static_cast<std::size_t>(x)]);
            const std::optional<ColourValue> colour = colour_value_of(row.code);
            if (!colour) {
                return fail(number, quoted(row.replacement) + " belongs to the code " +
                                        quoted(row.code) + ", which is no colour");
            }
            result.tiles.back().pixels.set(x, y, *colour);
        }
        ++y;
    }
    const int end_line = static_cast<int>(lines.size()) + 1;
    if (result.tiles.empty()) {
        return fail(end_line, "the text ends after 0 DB lines; a picture has " +
                                  std::to_string(kPictureSize));
    }
    if (y < kPictureSize) {
        const std::string tile = result.tiles.size() == 1
                                     ? std::string()
                                     : " of tile " + std::to_string(result.tiles.size() - 1);
        return fail(end_line, "the text ends after " + std::to_string(y) + " DB lines" + tile +
                                  "; a picture has " + std::to_string(kPictureSize));
    }
    return result;
}

DbReadResult read_db_lines(std::string_view text, const ColourTable& table) {
    DbTilesResult tiles = read_db_tiles(text, table, 1);
    DbReadResult result;
    result.line = tiles.line;
    result.error = std::move(tiles.error);
    if (result.ok()) result.pixels = tiles.tiles.front().pixels;
    return result;
}

}  // namespace pixdeck
