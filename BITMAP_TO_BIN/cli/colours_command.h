// pixdeck --colours: the colours of a picture or a sheet, most frequent first, with the value
// the table gives each, so that an author sees what the table still lacks.
#pragma once

#include <QString>

#include "missing_rows.h"

namespace pixdeck {

// Lists the colours of the pixels that --convert (with `tiles`, --convert --tiles) reads of the
// picture, with the values of the table file named (or the window's; a table file that is not
// there lists every colour as missing). Returns the exit code.
// With `indexed`, the census counts palette indices, each with its colour, and needs no table.
int list_colours(const QString& picture, const QString& table, bool tiles, const QString& output,
                 bool indexed);

// Appends to the table file a row for each colour of the pixels that --convert (with `tiles`,
// --convert --tiles) reads that the table lacks, valued as `how` says, and prints the rows added
// with their #RRGGBB. A table file that is not there is made. Returns the exit code.
int add_missing_colours(const QString& picture, const QString& table, bool tiles, NewValues how);

}  // namespace pixdeck
