#include "db_lines_reader.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "text_form.h"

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
        for (int position = 0; position < static_cast<int>(rows.size()); ++position) {
            const std::string& stored = rows[static_cast<std::size_t>(position)].replacement;
            // A row with an empty text is a missing colour: DB lines never hold it.
            if (stored.empty()) continue;
            // DB lines carry the texts as the table shows them.
            const std::string text = shown_text(stored);
            exact_.try_emplace(text, position);
            loose_.try_emplace(std::string(trimmed(text)), position);
            most_separators_ =
                std::max(most_separators_,
                         static_cast<int>(std::count(text.begin(), text.end(), kSeparator)));
        }
    }

    // The row that a value stands for, if any.
    std::optional<int> row_of(std::string_view value) const {
        if (auto found = exact_.find(std::string(value)); found != exact_.end()) {
            return found->second;
        }
        if (auto found = loose_.find(std::string(trimmed(value))); found != loose_.end()) {
            return found->second;
        }
        return std::nullopt;
    }

    const TableRow& row(int position) const {
        return table_.rows()[static_cast<std::size_t>(position)];
    }
    int most_separators() const { return most_separators_; }

  private:
    const ColourTable& table_;
    std::unordered_map<std::string, int> exact_;
    std::unordered_map<std::string, int> loose_;
    int most_separators_ = 0;
};

// The rows of the 16 values of one line's value part, or an error.
struct LineValues {
    std::vector<int> rows;
    std::string error;
};

// Splits `values` at "," into 16 values that are all replacement texts. Where texts hold ",",
// consecutive pieces are joined; the first split that works, shortest values first, stands.
LineValues split_values(std::string_view values, const ReverseTable& reverse) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t comma = values.find(kSeparator, start);
        pieces.push_back(
            values.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    const int count = static_cast<int>(pieces.size());
    const int widest = reverse.most_separators() + 1;
    auto joined = [&](int first, int last) {
        const char* begin = pieces[static_cast<std::size_t>(first)].data();
        const std::string_view& end_piece = pieces[static_cast<std::size_t>(last)];
        return std::string_view(
            begin, static_cast<std::size_t>(end_piece.data() + end_piece.size() - begin));
    };
    if (widest == 1) {
        LineValues line;
        if (count != kPictureSize) {
            line.error = std::to_string(count) + " values, where a line of the picture has " +
                         std::to_string(kPictureSize);
            return line;
        }
        for (std::string_view piece : pieces) {
            const std::optional<int> row = reverse.row_of(piece);
            if (!row) {
                line.error = quoted(piece) + " is the replacement text of no row of the table";
                return line;
            }
            line.rows.push_back(*row);
        }
        return line;
    }
    // Each value takes at most `widest` pieces: more pieces than that can never make a line.
    if (count > kPictureSize * widest) {
        LineValues line;
        line.error = not_sixteen_texts();
        return line;
    }
    // reachable[i][k]: pieces i.. make exactly the values k.. of the line.
    std::vector<std::vector<signed char>> reachable(static_cast<std::size_t>(count) + 1,
                                                    std::vector<signed char>(kPictureSize + 1, -1));
    auto can_finish = [&](auto&& self, int piece, int value) -> bool {
        if (piece == count || value == kPictureSize) return piece == count && value == kPictureSize;
        signed char& known =
            reachable[static_cast<std::size_t>(piece)][static_cast<std::size_t>(value)];
        if (known >= 0) return known == 1;
        known = 0;
        for (int last = piece; last < std::min(count, piece + widest); ++last) {
            if (reverse.row_of(joined(piece, last)) && self(self, last + 1, value + 1)) {
                known = 1;
                break;
            }
        }
        return known == 1;
    };
    LineValues line;
    if (!can_finish(can_finish, 0, 0)) {
        line.error = not_sixteen_texts();
        return line;
    }
    for (int piece = 0, value = 0; piece < count; ++value) {
        for (int last = piece;; ++last) {
            const std::optional<int> row = reverse.row_of(joined(piece, last));
            if (row && can_finish(can_finish, last + 1, value + 1)) {
                line.rows.push_back(*row);
                piece = last + 1;
                break;
            }
        }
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

}  // namespace

DbReadResult read_db_lines(std::string_view text, const ColourTable& table) {
    const ReverseTable reverse(table);
    DbReadResult result;
    const std::vector<std::string_view> lines = lines_of(text);
    int y = 0;
    auto fail = [&](int line, std::string error) {
        result.line = line;
        result.error = std::move(error);
        return result;
    };
    for (int number = 1; number <= static_cast<int>(lines.size()); ++number) {
        const std::string_view line = lines[static_cast<std::size_t>(number - 1)];
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == ';') continue;
        const std::optional<std::string_view> values = values_of(line);
        if (!values) return fail(number, "this is no DB line");
        if (y == kPictureSize) {
            return fail(number, "a DB line after the " + std::to_string(kPictureSize) +
                                    " lines of the picture");
        }
        const LineValues found = split_values(*values, reverse);
        if (!found.error.empty()) return fail(number, found.error);
        for (int x = 0; x < kPictureSize; ++x) {
            const TableRow& row = reverse.row(found.rows[static_cast<std::size_t>(x)]);
            const std::optional<ColourValue> colour = colour_value_of(row.code);
            if (!colour) {
                return fail(number, quoted(row.replacement) + " belongs to the code " +
                                        quoted(row.code) + ", which is no colour");
            }
            result.pixels.set(x, y, *colour);
        }
        ++y;
    }
    if (y < kPictureSize) {
        return fail(static_cast<int>(lines.size()) + 1, "the text ends after " + std::to_string(y) +
                                                            " DB lines; a picture has " +
                                                            std::to_string(kPictureSize));
    }
    return result;
}

}  // namespace pixdeck
