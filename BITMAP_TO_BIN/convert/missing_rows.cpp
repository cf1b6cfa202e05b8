/*
 * Turns a list of colours that a table lacks into rows ready to append, taking each value either
 * by counting up from the table's largest whole number or by copying the value of the nearest
 * colour in RGB. rows_for_missing checks the room first and then follows one of these two paths.
 * Numbers stay decimal text throughout, so a value cannot overflow an integer type. The table
 * itself is only read.
 */
#include "missing_rows.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text_form.h"

namespace pixdeck {

namespace {

// The digits of a whole number without its leading zeros ("0" for zero); nothing for any other
// text.
std::optional<std::string_view> whole_number(std::string_view text) {
    // The empty text needs its own test, since all_of is true for an empty range.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // "007" gives "7"; "000" has no other digit to start from and gives "0". The view points into
    // the caller's text, which must outlive it.
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view("0") : text.substr(first);
}

// Whether whole number a (no leading zeros) is less than b.
bool less_than(std::string_view a, std::string_view b) {
    // Without leading zeros the longer number is the larger, so "99" is less than "100", although
    // plain text order would put it after.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The decimal text of number + 1, digits of any length.
std::string plus_one(std::string number) {
    // Carries from the last digit: "199" becomes "190", then "100", and the 1 then goes up to give
    // "200".
    for (auto digit = number.rbegin(); digit != number.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return number;
        }
        *digit = '0';
    }
    // Reached when every digit was a 9: "99" is "00" by now and becomes "100".
    return "1" + number;
}

// The squared distance; the root is left out because only the order of distances matters.
int distance(ColourValue a, ColourValue b) {
    const Rgb x = rgb_of(a);
    const Rgb y = rgb_of(b);
    const int red = x.red - y.red;
    const int green = x.green - y.green;
    const int blue = x.blue - y.blue;
    return red * red + green * green + blue * blue;
}

// The rows a pixel's colour can match, as find_replacement answers: each colour code's first
// row, when it has a value.
std::vector<std::pair<ColourValue, const std::string*>> coloured_rows(const ColourTable& table) {
    std::vector<std::pair<ColourValue, const std::string*>> rows;
    for (int position = 0; position < table.size(); ++position) {
        const TableRow& row = table.rows()[static_cast<std::size_t>(position)];
        const std::optional<ColourValue> value = colour_value_of(row.code);
        // The code must be spelled just as colour_code writes it; a row that names a colour in
        // another spelling is passed over.
        if (!value || colour_code(*value) != row.code || row.replacement.empty()) continue;
        // If a code's first row has an empty value, a later row of the same code does not stand in
        // for it.
        if (table.first_row_of(row.code) != position) continue;
        rows.emplace_back(*value, &row.replacement);
    }
    return rows;
}

}  // namespace

std::string added_rows_lines(const std::vector<TableRow>& rows) {
    std::string lines;
    for (const TableRow& row : rows) {
        std::string code = row.code;
        // Pads short codes so that the columns line up; a longer code is kept whole.
        if (code.size() < 8) code.resize(8, ' ');
        const std::optional<ColourValue> value = colour_value_of(row.code);
        lines += code + "  " + (value ? colour_hex(*value) : std::string("-------")) + "  " +
                 shown_text(row.replacement) + "\n";
    }
    return lines;
}

std::string next_free_value(const ColourTable& table) {
    std::optional<std::string_view> largest;
    for (const TableRow& row : table.rows()) {
        const std::optional<std::string_view> number = whole_number(row.replacement);
        if (number && (!largest || less_than(*largest, *number))) largest = number;
    }
    // Values "7" and "012" give "13". The view is copied into a string first, since plus_one
    // changes its digits in place.
    return largest ? plus_one(std::string(*largest)) : std::string("0");
}

MissingRows rows_for_missing(const std::vector<ColourValue>& missing, const ColourTable& table,
                             NewValues how) {
    const std::vector<ColourValue>& colours = missing;
    // Relies on the table holding no more than kMaxRows rows, as the difference must not be
    // negative before the cast.
    if (colours.size() > static_cast<std::size_t>(kMaxRows - table.size())) {
        return {{},
                "the picture has " + std::to_string(colours.size()) +
                    " colours that the table does not hold, more than the " +
                    std::to_string(kMaxRows - table.size()) + " rows it has room for"};
    }
    MissingRows result;
    if (how == NewValues::NextFree) {
        // The table is asked once and the count goes on from there, because the new rows are not
        // in it yet: with 41 as the largest, three colours get 42, 43 and 44.
        std::string value = next_free_value(table);
        for (const ColourValue colour : colours) {
            result.rows.push_back({colour_code(colour), value});
            value = plus_one(std::move(value));
        }
        return result;
    }
    const auto candidates = coloured_rows(table);
    // min_element below would return the end iterator for an empty list, which must not be
    // dereferenced. With no colours to place, the loop does not run and the result is simply
    // empty.
    if (candidates.empty() && !colours.empty()) {
        return {{}, "the table holds no colour code with a value, so no colour is nearest"};
    }
    for (const ColourValue colour : colours) {
        // The first of equally near rows wins, as the table's order decides a lookup.
        const auto nearest = std::min_element(
            candidates.begin(), candidates.end(), [colour](const auto& a, const auto& b) {
                return distance(colour, a.first) < distance(colour, b.first);
            });
        result.rows.push_back({colour_code(colour), *nearest->second});
    }
    return result;
}

}  // namespace pixdeck
