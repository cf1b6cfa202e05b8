// Tiled maps as level files: the map core over a map's bytes, with the tilesets it names read
// from beside it.
#pragma once

#include <QByteArray>
#include <QString>

#include "level_grid.h"
#include "level_map.h"

namespace mazeplot {

// Whether `path` names a Tiled map by its suffix: .tmx, .tmj or .json.
bool is_map_path(const QString& path);

// What a map of the file at `path` holds, read from `bytes`; `error` names the file as `path`
// gives it, with the line and what is wrong, when the map holds no level.
struct MapLevel {
    LevelMap level;
    int label_line = 1;  // where its label stands, for messages about the level
    QString error;

    bool ok() const { return error.isEmpty(); }
};
MapLevel read_map_level(const QString& path, const QByteArray& bytes);

// The map `bytes` of the file at `path` with `grid` and `label` written into it, every other
// byte kept; or the message why not, in `error`.
struct MapBytes {
    QByteArray bytes;
    QString error;
};
MapBytes write_map_level(const QString& path, const QByteArray& bytes, const LevelGrid& grid,
                         const QString& label);

}  // namespace mazeplot
