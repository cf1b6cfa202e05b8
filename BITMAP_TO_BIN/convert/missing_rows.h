// New table rows for the colours a picture shows and the table lacks, so that a new picture's
// colours are added at once rather than one Make Bin at a time.
#pragma once

#include <string>
#include <vector>

#include "colour.h"
#include "colour_table.h"

namespace pixdeck {

// How a new row's value is chosen.
enum class NewValues {
    // The next free number: one more than the largest whole-number value of the table, then on.
    NextFree,
    // The value of the table's colour nearest in RGB.
    Nearest,
};

// The rows to append, or why none may be (then no rows).
struct MissingRows {
    std::vector<TableRow> rows;
    std::string refusal;

    bool ok() const { return refusal.empty(); }
};

// One row for each colour of `missing`, which holds each once, in that order,, keyed by its colour
// code. Refused when the table would grow past kMaxRows, or for Nearest when the table holds no
// colour code with a value.
MissingRows rows_for_missing(const std::vector<ColourValue>& missing, const ColourTable& table,
                             NewValues how);

// One line for each row added: its colour code, #RRGGBB and value as the table shows it, lined
// up as --colours lines up its columns, LF line ends.
std::string added_rows_lines(const std::vector<TableRow>& rows);

// One more than the largest replacement text of the table that is a whole number (decimal
// digits only), as decimal text of any length; "0" when none is.
std::string next_free_value(const ColourTable& table);

}  // namespace pixdeck
