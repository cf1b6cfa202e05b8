// A file's levels, whatever holds them: the one way the command line and the editor read the
// levels of a file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "level_blocks.h"

namespace mazeplot {

struct FileLevels {
    QString error;     // why the file could not be read; empty when it was
    QByteArray bytes;  // the file as it stands
    // Its level blocks in order; a text that holds none gives one level, read as Load reads
    // a paste of the whole text.
    std::vector<LevelBlock> levels;
    bool read_as_paste = false;  // the text held no level block

    bool ok() const { return error.isEmpty(); }
    // The index of the first level labelled `label`, or -1.
    int find(const QString& label) const;
    // The labels of the levels, in order.
    QStringList labels() const;
};

// The level of the Tiled map at `path` that holds `bytes`; `error` says why there is none.
FileLevels map_levels(const QString& path, const QByteArray& bytes);

// Reads the file at `path` (at most kLevelFileLimit bytes) and every level it holds: a Tiled map
// (by its suffix) holds one.
FileLevels read_file_levels(const QString& path);

// The levels of a text (UTF-8) as read_file_levels finds them in a file.
FileLevels levels_of_text(const QByteArray& bytes);

}  // namespace mazeplot
