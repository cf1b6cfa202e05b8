// The levels the commands read: a file's levels through the one reader, and the level that
// --level picks.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <utility>

#include "file_levels.h"
#include "level_grid.h"

namespace mazeplot {

// A grid that needs no tool and shows no message, holding `level`'s cells.
LevelGrid grid_of(const LevelBlock& level);

// The levels of the file at `path`; prints why when it cannot be read (ok() false then).
FileLevels read_levels(const QString& path);

// The index of the level labelled `label` in `file`, or of its first level without a label;
// prints which labels the file holds and gives nothing when none matches.
std::optional<std::size_t> pick_level(const QString& path, const FileLevels& file,
                                      const std::optional<QString>& label);

// The grid of the level labelled `label` in the file at `path`, or of its first level, and the
// label it has; nothing after printing why.
std::optional<std::pair<LevelGrid, std::string>> chosen_level(const QString& path,
                                                              const std::optional<QString>& label);

// "it holds LEVEL_1, LEVEL_2", or "it holds no level block".
QString held_labels(const FileLevels& file);

// Prints a message about a file: "FILE: error: MESSAGE".
void print_file_error(const QString& path, const QString& message);

}  // namespace mazeplot
