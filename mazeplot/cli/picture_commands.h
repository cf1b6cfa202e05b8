// The command line's picture commands, which need Qt Gui: those that write a picture. The program
// runs them from the module mazeplot-pictures.so, opened only for a picture command, so that its
// text commands start on Qt Core alone; tests and the module link them directly.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "level_grid.h"

namespace mazeplot {

// Whether `path` names an output whose picture format can be written ("-" is PNG).
bool can_write_picture(const QString& path);

// --render: the level labelled `level` in `file` (or its first) drawn as the field shows it,
// with Grid's borders when `grid` is set, written to `output`. Returns the exit code.
int render_level(const QString& file, const std::optional<QString>& level, bool grid,
                 const QString& output);

// --sheet: every level of `files`, in order, drawn on one picture written to `output` (a .png,
// or "-"). Returns 0 when it was written, 1 when a file could not be read or the picture not
// written.
int draw_sheet(const QStringList& files, const QString& output);

// --tmx: `grid` under `label` written as a new map at `path`, and the cells picture it names,
// mazeplot-cells.png, beside it; each file whole or not at all, the picture first. Returns the
// exit code after printing any fault.
int write_tiled_map(const LevelGrid& grid, const QString& label, const QString& path);

// What the module exports under kPictureCommandsSymbol: the picture commands above.
struct PictureCommands {
    bool (*can_write_picture)(const QString& path);
    int (*render_level)(const QString& file, const std::optional<QString>& level, bool grid,
                        const QString& output);
    int (*draw_sheet)(const QStringList& files, const QString& output);
    int (*write_tiled_map)(const LevelGrid& grid, const QString& label, const QString& path);
};
inline constexpr const char* kPictureCommandsModule = "mazeplot-pictures.so";
inline constexpr const char* kPictureCommandsSymbol = "mazeplot_picture_commands";

}  // namespace mazeplot
