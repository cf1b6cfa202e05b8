// --text: every level of the files as one character a cell, for people and for `git diff`.
#pragma once

#include <QString>
#include <QStringList>

#include "level_format.h"

namespace mazeplot {

// The header line of a level's text: "LABEL (FILE:LINE)", or "LABEL (line LINE)" without a
// file name.
QString level_text_header(const Level& level, const QString& path, bool with_file);

// Prints each level of each file: its header line, its 29 rows of 40 cells ('.' empty, 'a'
// apple, 'm' mine, '#' stone, '@' head) and an empty line. Without `with_file` the header names
// the line alone, so that two copies of one file give the same text. Returns 1 when a file could
// not be read or the text not written, else 0.
int print_level_text(const QStringList& files, bool with_file);

}  // namespace mazeplot
