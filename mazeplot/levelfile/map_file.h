// Tiled maps on disk as level files: read with the tilesets they name beside them, and a level
// written back into the map it came from.
#pragma once

#include <QString>

#include "level_grid.h"
#include "level_map.h"

namespace mazeplot {

// Whether `path` names a Tiled map by its suffix: .tmx, .tmj or .json.
bool is_map_path(const QString& path);

struct MapFileRead {
    LevelMap level;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Reads the map at `path` and the external tilesets it names, each relative to the map's folder.
// A fault names the file as `shown` (the path as the user gave it, or as a message shows it).
MapFileRead read_map_file(const QString& path, const QString& shown);

// Writes the field of `grid` and `label` into the map at `path`, read afresh, with the one safe
// save; every other byte of the map stays. Returns an empty text, or the message why not.
QString save_into_map_file(const QString& path, const QString& shown, const LevelGrid& grid,
                           const QString& label);

}  // namespace mazeplot
