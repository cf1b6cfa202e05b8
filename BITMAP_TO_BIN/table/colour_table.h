// The colour code table: ordered rows of code and replacement text, the lookup and Add's rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pixdeck {

// Row counts and positions are 16-bit signed, so the table never holds more rows than this.
inline constexpr int kMaxRows = 32767;

// Add takes no text longer than this many characters; a table file may still hold longer ones.
inline constexpr std::size_t kMaxAddedTextLength = 1024;

// One row of the colour code table: both texts are the bytes stored in the table file.
struct TableRow {
    std::string code;
    std::string replacement;

    bool operator==(const TableRow&) const = default;
};

// The ordered rows of colour code and replacement text, with an index of the first row of
// each code, so that a lookup answers as a scan from row 0 would, in constant time. The index is
// built by the first lookup after a load or a delete, so that loading a table and showing it
// costs no hashing; for the same reason a table is not looked up from two threads at once.
class ColourTable {
  public:
    // An empty table.
    ColourTable() = default;
    // A table of rows, in their order.
    explicit ColourTable(std::vector<TableRow> rows);

    // The rows, first to last.
    const std::vector<TableRow>& rows() const { return rows_; }
    // The number of rows.
    int size() const { return static_cast<int>(rows_.size()); }
    // Whether the table holds kMaxRows rows, so that no row can be added.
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
    // The position of the row that find_replacement answers from for code, or -1 when no row
    // has that code.
    int first_row_of(std::string_view code) const;

    // Why Add must not append a row of these texts (stored bytes), as a message for the user, or
    // the empty text when it may: the table is full, a text cannot be stored in the table file,
    // or a text is longer than kMaxAddedTextLength characters as shown.
    std::string add_refusal(std::string_view code, std::string_view replacement) const;

  private:
    // One place of the index: the first row of a code and part of that code's hash, so that
    // most places that hold another code are passed over without reading its row.
    struct Slot {
        std::int32_t row = -1;
        std::uint32_t hash = 0;
    };

    // Builds the index if a change since the last lookup left it out of date.
    void ensure_index() const;
    void rebuild_index() const;
    // The place of code in the index: the place that holds its first row, or the empty place
    // where that row would go.
    std::size_t slot_of(std::string_view code, std::uint32_t hash) const;
    // Enters row as the first row of its code unless an earlier row has that code.
    void index_row(int row) const;

    std::vector<TableRow> rows_;
    // Open addressing with linear probing over a power-of-two number of places, at most half of
    // them used: one allocation for the whole table instead of one node per row.
    mutable std::vector<Slot> slots_;
    mutable std::size_t used_slots_ = 0;
    mutable bool index_current_ = true;
};

}  // namespace pixdeck
