/*
 * Finds and reads the table, the pictures and the texts that the commands work on, and converts a
 * sheet once it is read. A conversion calls conversion_table(), read_sheet() and convert_sheet()
 * in that order, and the SheetInput carries the image, the tile origins and any palette indices
 * from the second to the third. read_text_file() hands its message back to the caller; the other
 * functions that can fail print theirs and return nothing, so a caller that printed again would
 * report the fault twice.
 */
#include "input_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QPoint>

#include "cli_output.h"
#include "common/files/file_name.h"
#include "common/files/output_check.h"
#include "common/files/regular_file.h"
#include "table_location.h"
#include "table_storage.h"

namespace pixdeck {

TextFile read_text_file(const QString& path) {
    common::FileRead file = common::read_input(path, kMaxTextFileBytes);
    if (file.ok()) return {std::move(file.bytes), {}};
    // A folder, a FIFO or a device is refused unopened, since opening a FIFO would wait for a
    // writer.
    QString cause = file.cause;
    // These two faults get a wording of their own; any other keeps the cause that the read gave.
    if (file.fault == common::ReadFault::NotRegular)
        cause = QStringLiteral("it is not a regular file");
    if (file.fault == common::ReadFault::TooLarge) {
        // The division turns the limit back into megabytes: 16 * 1024 * 1024 bytes are shown as 16
        // MB.
        cause = QStringLiteral("it is larger than %1 MB").arg(kMaxTextFileBytes / (1024 * 1024));
    }
    return {{}, common::file_message(u"read the file", path, cause)};
}

std::optional<QString> table_path(const QString& named) {
    // A named path is returned as it is, without looking whether the file exists; that comes out
    // when it is read.
    if (!named.isEmpty()) return named;
    const TableFolder folder = settle_table_folder({QCoreApplication::applicationDirPath()});
    if (!folder.ok()) {
        common::print_message(folder.error);
        return std::nullopt;
    }
    return QDir(folder.path).filePath(kDefaultTableFileName);
}

std::optional<QString> table_for_output(const QString& named, const QString& input,
                                        const QString& output) {
    std::optional<QString> path = table_path(named);
    if (!path) return std::nullopt;
    // The table's path has to be settled before this check, since the default table must be
    // protected from the output just as a named one is.
    if (const QString refused = common::output_refusal(output, {input, *path});
        !refused.isEmpty()) {
        common::print_message(refused);
        return std::nullopt;
    }
    return path;
}

std::optional<ColourTable> read_table(const QString& named, MissingTable missing) {
    const std::optional<QString> place = table_path(named);
    if (!place) return std::nullopt;
    const QString& path = *place;
    TableFileRead read = read_table_at(path);
    // Covers only a file that is not there. One that exists but cannot be read or parsed goes on
    // to the error below, even with MissingTable::Empty.
    if (read.missing && missing == MissingTable::Empty) {
        common::print_message(
            QStringLiteral("%1: warning: there is no such table file, so every colour "
                           "is missing")
                .arg(common::shown_path(path)));
        return ColourTable();
    }
    if (!read.ok()) {
        common::print_message(read.error);
        return std::nullopt;
    }
    return ColourTable(std::move(read.rows));
}

std::optional<ColourTable> conversion_table(const QString& named, const QString& input,
                                            const QString& output, MissingTable missing,
                                            bool indexed) {
    // `named` and `missing` play no part here, as no table file is looked for; the output is
    // compared with the picture alone.
    if (indexed) {
        if (const QString refused = common::output_refusal(output, {input}); !refused.isEmpty()) {
            common::print_message(refused);
            return std::nullopt;
        }
        return palette_index_table();
    }
    const std::optional<QString> table_file = table_for_output(named, input, output);
    if (!table_file) return std::nullopt;
    // read_table() gets the path already settled, and table_path() returns a name that is not
    // empty unchanged, so the file read is the one that the output was checked against.
    return read_table(*table_file, missing);
}

PicturePixels SheetInput::pixels(TileOrigin origin) const {
    // Adds the origin to each position: pixel (3, 2) of the tile at (32, 16) takes the index at
    // (35, 18). There is no test of the bounds, because read_sheet() has refused any picture whose
    // tiles would reach past its edge.
    if (indexed) {
        PicturePixels pixels;
        for (int y = 0; y < kPictureSize; ++y) {
            for (int x = 0; x < kPictureSize; ++x) {
                pixels.set(x, y, indexed->at(origin.x + x, origin.y + y));
            }
        }
        return pixels;
    }
    return converted_pixels(picture.image, QPoint(origin.x, origin.y));
}

std::optional<SheetInput> read_sheet(const QString& path, bool tiles, bool indexed) {
    SheetInput sheet;
    sheet.path = path;
    sheet.tiles = tiles;
    // An empty rectangle asks for the whole picture; a single conversion asks for just the area it
    // converts.
    sheet.picture = read_picture_input(path, tiles ? QRect() : kConvertedArea, kMaxPictureSide);
    if (!sheet.picture.ok()) {
        common::print_message(sheet.picture.error);
        return std::nullopt;
    }
    const QSize size = sheet.picture.size;
    if (indexed) {
        PaletteIndices indices = palette_indices(path, sheet.picture.image);
        if (!indices.ok()) {
            common::print_message(indices.error);
            return std::nullopt;
        }
        // Every pixel converted must be one of the picture's: padding has no index.
        const bool covered = tiles ? cuts_into_tiles(size.width(), size.height())
                                   : size.width() >= kPictureSize && size.height() >= kPictureSize;
        // With --indexed a 40 x 32 picture is refused as a sheet, since 40 is not a multiple of
        // 16, but passes without --tiles because its top-left 16 x 16 pixels are all there.
        if (!covered || indices.width < kPictureSize || indices.height < kPictureSize) {
            common::print_message(
                QStringLiteral("%1: error: the picture is %2 x %3 pixels, %4: --indexed has no "
                               "palette index for the pixels it would pad")
                    .arg(path)
                    .arg(size.width())
                    .arg(size.height())
                    .arg(tiles ? QStringLiteral("not a multiple of 16")
                               : QStringLiteral("smaller than 16 x 16")));
            return std::nullopt;
        }
        sheet.indexed = std::move(indices);
    }
    // Comes after the --indexed refusals, so a picture that is turned down gets its error without
    // a warning about padding before it.
    const std::string warning = tiles ? padded_tiles_warning(size.width(), size.height())
                                      : converted_area_warning(size.width(), size.height());
    if (!warning.empty()) {
        common::print_message(
            QStringLiteral("%1: warning: %2").arg(path, QString::fromStdString(warning)));
    }
    // A single picture becomes a sheet of one tile at (0, 0), so the callers loop over the origins
    // in the same way for both.
    sheet.origins =
        tiles ? tile_origins(size.width(), size.height()) : std::vector<TileOrigin>{TileOrigin{}};
    return sheet;
}

std::optional<std::string> convert_sheet(const SheetInput& sheet, const ColourTable& table,
                                         std::string_view label) {
    // The pixels are fetched through the callback one tile at a time, so the converter needs to
    // know nothing of images or palette indices.
    SheetResult result = make_sheet_db_lines(
        sheet.origins, [&](TileOrigin origin) { return sheet.pixels(origin); }, table, sheet.tiles,
        label);
    if (!result.refusal.empty()) {
        common::print_message(
            QStringLiteral("%1: %2").arg(sheet.path, QString::fromStdString(result.refusal)));
        return std::nullopt;
    }
    // All the lines are printed before giving up, so one run shows everything that the table
    // lacks.
    if (!result.missing.empty()) {
        for (const std::string& line : result.missing) {
            common::print_message(
                QStringLiteral("%1: %2").arg(sheet.path, QString::fromStdString(line)));
        }
        return std::nullopt;
    }
    // A member of a local object is not moved by a plain return, so std::move spares a copy of the
    // whole text.
    return std::move(result.text);
}

}  // namespace pixdeck
