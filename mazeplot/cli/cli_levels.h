// The levels the commands read, through the one reader of a file's levels that the editor
// opens files with, and the level that --level picks.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <utility>

#include "level_document.h"
#include "paste_reading.h"

namespace mazeplot {

// The file at `path` read into its levels, with their warnings when they are to be Found (a
// command that only draws or writes the levels needs their errors alone); prints why when it
// cannot be read (ok() false then). A file without a level block is refused with the message
// "FILE: error: no level block: ...", or, where `paste` is Read, read as Load reads a paste: a
// file that holds nothing at all (an empty one) gives one empty level without a label, as Load
// leaves an empty field.
OpenedFile read_levels(const QString& path, Warnings warnings, Paste paste);

// Whether the file held no level block and was read as Load reads a paste.
bool read_as_paste(const OpenedFile& file);

// The index of the level labelled `label` in `file`, or of its first level without a label;
// prints which labels the file holds and gives nothing when none matches.
std::optional<std::size_t> pick_level(const QString& path, const OpenedFile& file,
                                      const std::optional<QString>& label);

// The grid of the level labelled `label` in the file at `path`, or of its first level, and the
// label it has, the file read as read_levels reads it; nothing after printing why.
std::optional<std::pair<LevelGrid, std::string>> chosen_level(const QString& path,
                                                              const std::optional<QString>& label,
                                                              Paste paste);

// "it holds LEVEL_1, LEVEL_2", or "it holds no level block".
QString held_labels(const OpenedFile& file);

// Prints a message about a file: "FILE: error: MESSAGE".
void print_file_error(const QString& path, const QString& message);

}  // namespace mazeplot
