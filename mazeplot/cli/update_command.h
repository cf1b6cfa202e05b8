// --update: one level written into a game's source in place of its block of the same label.
#pragma once

#include <QString>
#include <optional>

namespace mazeplot {

// Writes the level of `from` (the one labelled `label`, else its first) into `target` in place
// of `target`'s block of the same label: only that block's lines change, written in `target`'s
// own line ends, and `target` is replaced whole or not at all. Returns 0 when done, 1 on a fault
// (no such block in `target`, a level with errors, a file that cannot be read or written).
int update_level(const QString& target, const QString& from, const std::optional<QString>& label);

}  // namespace mazeplot
