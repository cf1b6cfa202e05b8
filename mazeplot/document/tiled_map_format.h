// Tiled maps as level files: a .tmx, .tmj or .json map holds one level in its tile layer and
// its "label" property.
#pragma once

#include "level_format.h"

namespace mazeplot {

// Reads a map (and the external tilesets it names, beside it) into its one level, and writes the
// level back into the map's bytes, changing only the tile layer's data and the label property.
class TiledMapFormat : public LevelFormat {
  public:
    // Claims a file by its suffix: .tmx, .tmj or .json.
    bool claims(const QString& path, const QByteArray& bytes) const override;
    // A fault names the file as `path` gives it, with the line and what is wrong.
    LevelsRead read(const QString& path, const QByteArray& bytes,
                    Warnings warnings = Warnings::Found) const override;
    // Writes back into the map it was read from; a new map comes from `mazeplot --tmx`, which
    // also writes the picture its tileset names.
    LevelsWritten write(const QString& path, const QByteArray& bytes,
                        const std::vector<Level>& levels) const override;
};

}  // namespace mazeplot
