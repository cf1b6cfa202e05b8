// pixdeck --update: a sprite or a sheet replaced where it stands in a game's source, under its
// label, every other byte of the source kept.
#pragma once

#include <QString>
#include <string>

namespace pixdeck {

// Converts the picture (with `tiles`, the sheet) as --convert does and puts its DB lines in
// place of those under the label `label` in `target`, in the target's own line ends, saved
// whole or not at all. A target without the label, or whose lines after it are no sprite, is
// refused with a message naming the line. With `indexed` the values are the picture's palette
// indices and no table is read. Returns the exit code.
int update_sprite(const QString& target, const QString& picture, const QString& table, bool tiles,
                  const std::string& label, bool indexed);

}  // namespace pixdeck
