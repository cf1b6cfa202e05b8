// Reading the command line's input files: the colour code table, pictures and sheets with the
// warnings their size calls for, and DB line texts, each a regular file of bounded size.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour_table.h"
#include "db_lines.h"
#include "palette_indices.h"
#include "picture_source.h"
#include "tiles.h"

namespace pixdeck {

// The largest DB line text that is read: far more than any sprite needs.
inline constexpr qint64 kMaxTextFileBytes = 16LL * 1024 * 1024;

// The bytes of a text file, or the message naming the file and the fault.
struct TextFile {
    QByteArray bytes;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Reads the regular file at `path`, of at most kMaxTextFileBytes.
TextFile read_text_file(const QString& path);

// What a table file that is not there at all stands for.
enum class MissingTable { Fault, Empty };

// The path of the table file named, or of the one the window uses; nothing after printing why
// the window's table has no place.
std::optional<QString> table_path(const QString& named);

// The path of the table file for a command that writes `output` from the file `input`, as
// table_path() gives it; nothing, after printing why, when `output` is `input` or the table.
std::optional<QString> table_for_output(const QString& named, const QString& input,
                                        const QString& output);

// The table file named, or the one the window uses; nothing after printing why it cannot be
// read. A file that is not there is an empty table, after a warning, where `missing` says so.
std::optional<ColourTable> read_table(const QString& named, MissingTable missing);

// The table a command that writes `output` from the picture `input` converts by: with
// `indexed`, palette_index_table(), after refusing an output that is the input; else the table
// file as table_for_output and read_table find it. Nothing after printing why.
std::optional<ColourTable> conversion_table(const QString& named, const QString& input,
                                            const QString& output, MissingTable missing,
                                            bool indexed);

// A picture read for converting, with the tiles that the conversion reads of it.
struct SheetInput {
    QString path;
    DecodedPicture picture;
    // One tile at (0, 0) for a single picture; every tile that covers a sheet.
    std::vector<TileOrigin> origins;
    bool tiles = false;
    // With --indexed: each pixel's palette index, which is its value.
    std::optional<PaletteIndices> indexed;

    // The 16 x 16 pixels of the tile at origin, over the background colour; with indexed, the
    // pixels' palette indices.
    PicturePixels pixels(TileOrigin origin) const;
};

// Reads the picture at `path`: its top-left 16 x 16 pixels, or with `tiles` the whole sheet.
// A picture that is not 16 x 16, or a sheet that does not cut into whole tiles, is converted
// after a warning on standard error that names the file and what is left out or padded. With
// `indexed` its palette indices are read too, and a picture without a palette, or one that
// would need padding (whose pixels have no index), is refused. Nothing after printing why the
// picture cannot be read.
std::optional<SheetInput> read_sheet(const QString& path, bool tiles, bool indexed = false);

// The DB lines of the sheet as --convert writes them, after the label line or lines when
// `label` is set; nothing after printing every missing colour or the refusal, naming the file.
std::optional<std::string> convert_sheet(const SheetInput& sheet, const ColourTable& table,
                                         std::string_view label);

}  // namespace pixdeck
