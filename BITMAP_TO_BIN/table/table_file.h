// The colour code table file: its bytes read into rows and rows written as its bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "colour_table.h"

namespace pixdeck {

// What reading a table file gives: the rows, or an error that says what is wrong (then no rows).
struct TableFileContent {
    std::vector<TableRow> rows;
    std::string error;

    // Whether the file read, so that rows holds its table.
    bool ok() const { return error.empty(); }
};

// Reads the bytes of a table file: items separated by a comma or a line end (CR LF, LF or CR),
// an item in double quotes running to the next double quote, two items to a row; a UTF-8 byte
// order mark at the start is skipped. A file that would not read back as it is written is
// refused, naming the row and what is wrong: a double quote inside an item without quotes, a
// line break inside quotes, or more than blanks after a closing quote. Time is linear in the
// size of the bytes.
TableFileContent read_table_file(std::string_view bytes);

// The bytes of a table file for rows: for each row the code, then the replacement text, each as
// a double quote, the text, a double quote and CR LF. No rows give no bytes.
std::string write_table_file(const std::vector<TableRow>& rows);

// The bytes of the table file `bytes`, which reads as `rows`, with the rows `added` after them:
// every byte of it kept and the new rows in the form write_table_file gives them, when that
// reads back as the rows and the added ones; else the whole table as write_table_file writes it.
std::string table_file_with_rows(std::string_view bytes, const std::vector<TableRow>& rows,
                                 const std::vector<TableRow>& added);

// Whether the file can store text faithfully: the writer adds no escapes, so a double quote or a
// line break inside the text would read back as something else.
bool has_file_form(std::string_view text);

}  // namespace pixdeck
