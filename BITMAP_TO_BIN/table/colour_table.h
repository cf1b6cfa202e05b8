#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pixdeck {

// Row counts and positions are 16-bit signed, so the table never holds more rows than this.
inline constexpr int kMaxRows = 32767;

// One row of the colour code table: both texts are the bytes stored in the table file.
struct TableRow {
    std::string code;
    std::string replacement;

    bool operator==(const TableRow&) const = default;
};

// The ordered rows of colour code and replacement text, with an index of the first row of
// each code, so that a lookup answers as a scan from row 0 would, in constant time.
class ColourTable {
  public:
    ColourTable() = default;
    explicit ColourTable(std::vector<TableRow> rows);

    const std::vector<TableRow>& rows() const { return rows_; }
    int size() const { return static_cast<int>(rows_.size()); }
    bool full() const { return size() >= kMaxRows; }

    // Appends a row at the end; texts are taken unchanged.
    void add(std::string code, std::string replacement);
    // Removes the row at position (0-based); a position outside the table changes nothing.
    void remove_at(int position);
    // Replaces every row.
    void assign(std::vector<TableRow> rows);

    // The replacement text of the first row whose code equals code byte for byte, or the empty
    // text when no row has that code.
    const std::string& find_replacement(std::string_view code) const;

  private:
    struct CodeHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    void rebuild_index();

    std::vector<TableRow> rows_;
    std::unordered_map<std::string, int, CodeHash, std::equal_to<>> first_row_;
};

}  // namespace pixdeck
