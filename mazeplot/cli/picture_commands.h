// The command line's pictures, which need Qt Gui: the field of --render, the sheet of --sheet and
// the tileset picture of --tmx, each drawn and encoded for its output. The program opens them
// from the module mazeplot-pictures.so only for a picture command, so that its text commands
// start on Qt Core alone; the commands read their levels and write their outputs themselves.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "level_grid.h"
#include "paste_reading.h"

namespace mazeplot {

// A picture encoded for an output: its bytes, or the cause why it could not be made.
struct PictureBytes {
    QByteArray bytes;
    QString error;
    // False for a sheet too large to draw, which has no cause of the encoder's.
    bool drawn = true;
};

// A level as a sheet shows it: its field and the label under it.
struct ShownLevel {
    const LevelGrid* grid = nullptr;
    std::string label;
};

// What the module hands out: the pictures, each encoded in the format that its output's name
// asks for (PNG for "-"), with the image format plugins set aside when that is PNG.
struct PictureModule {
    // Whether a picture can be written in the format that `path` names.
    bool (*can_write_picture)(const QString& path);
    // The level's field as the editor shows it, with Grid's cell borders when `borders` is set.
    PictureBytes (*field)(const LevelGrid& grid, bool borders, const QString& path);
    // The levels in order on one sheet, each under its label; not drawn when too large.
    PictureBytes (*sheet)(const std::vector<ShownLevel>& levels, const QString& path);
    // The cell pictures side by side, the tileset picture of a Tiled map.
    PictureBytes (*cells)(const QString& path);
    // The level's field as the editor shows it, each cell of `framed` (cell numbers) framed.
    PictureBytes (*changes)(const LevelGrid& grid, const std::vector<int>& framed,
                            const QString& path);
};
inline constexpr const char* kPictureModule = "mazeplot-pictures.so";

// The pictures as the program draws them; null after printing why their module cannot be opened.
const PictureModule* picture_module();

// Whether a picture can be written to `path`: "-" and the formats Qt Gui writes itself are told
// without Qt Gui, and a name no image format plugin takes is refused without it; only a suffix
// that a plugin names opens the module to ask. Without the module the output is taken as
// writable, so that the command says what is missing.
bool can_write_picture(const QString& path);

// Writes `picture` to standard output for "-", else to `path`, whole or not at all (a device, a
// FIFO, or the file standard output or standard error goes to, in place). Returns the message
// naming the file and the cause, or an empty text when all was written.
QString write_picture_output(const QString& path, const PictureBytes& picture);

// --render: the level labelled `level` in `file` (or its first) drawn as the field shows it,
// with Grid's borders when `grid` is set, written to `output`; a file without a level block is
// read as `paste` says. Returns the exit code.
int render_level(const QString& file, const std::optional<QString>& level, bool grid,
                 const QString& output, Paste paste);

// --sheet: every level of `files`, in order, drawn on one picture written to `output` (a .png,
// or "-"); a file without a level block is read as `paste` says. Returns 0 when it was
// written, 1 when a file could not be read or the picture not written.
int draw_sheet(const QStringList& files, const QString& output, Paste paste);

// --tmx: `grid` under `label` written as a new map at `path`, and the cells picture it names,
// mazeplot-cells.png, beside it; each file whole or not at all, the picture first. Returns the
// exit code after printing any fault.
int write_tiled_map(const LevelGrid& grid, const QString& label, const QString& path);

}  // namespace mazeplot
