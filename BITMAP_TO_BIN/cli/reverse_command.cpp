/*
 * Reads DB lines back into a picture. The table is settled first, then the input text is read, cut
 * down to the labelled part when a label is given, and parsed into tiles; these are laid out on
 * one sheet, painted and written. A step that fails returns its exit code at once, so the output
 * is written only after all the others have passed. The parser counts lines from the start of the
 * text it is given, so a cut part carries its own first line to turn them back into lines of the
 * file.
 */
#include "reverse_command.h"

#include <QImage>
#include <optional>
#include <string_view>
#include <vector>

#include "cli_output.h"
#include "colour.h"
#include "common/asm/source_lines.h"
#include "common/cli/picture_output.h"
#include "common/files/byte_view.h"
#include "common/images/picture_format.h"
#include "db_lines_reader.h"
#include "input_files.h"
#include "picture_source.h"
#include "sprite_block.h"
#include "tiles.h"

namespace pixdeck {

namespace {

using common::view_of;

// The part of a file that --reverse reads: the lines from `first_line` (0-based) on.
struct ReadPart {
    // A view into the bytes read from the file, not a copy: they must outlive it.
    std::string_view text;
    std::size_t first_line = 0;
};

QString located(const QString& file, const SpriteLines& place) {
    return place.line == 0 ? file
                           : QStringLiteral("%1:%2:%3").arg(file).arg(place.line).arg(place.column);
}

// The lines of the sprite labelled `label`, else of the sheet labelled LABEL_0, ...; nothing
// after printing why neither stands in the text.
std::optional<ReadPart> labelled_part(const QString& file, std::string_view text,
                                      const std::string& label) {
    SpriteLines place = find_sprite_lines(text, label);
    // A label that stands nowhere may be a sheet's.
    if (!place.ok() && place.line == 0) {
        const SpriteLines sheet = find_sheet_lines(text, label);
        if (sheet.ok() || sheet.line != 0) place = sheet;
    }
    if (!place.ok()) {
        QString error = QString::fromStdString(place.error);
        if (place.line == 0) {
            error = QStringLiteral("no line holds the label \"%1\" or \"%2\"")
                        .arg(QString::fromStdString(label),
                             QString::fromStdString(tile_label(label, 0)));
        }
        common::print_message(QStringLiteral("%1: error: %2").arg(located(file, place), error));
        return std::nullopt;
    }
    const std::vector<common::SourceLine> lines = common::split_lines(text);
    // With `first` 10 and `count` 3 the part is lines[10] to lines[12]; the minus one keeps it
    // from taking the line after.
    const common::SourceLine& last = lines[place.first + place.count - 1];
    const std::size_t begin = lines[place.first].begin;
    // The length is measured from the first line's start to the last line's end: starts at 100 and
    // 140 with a last length of 20 give 60 characters.
    return ReadPart{text.substr(begin, last.begin + last.length - begin), place.first};
}

}  // namespace

int reverse_db_lines(const ReverseRequest& request) {
    const std::optional<QString> table_file =
        table_for_output(request.table, request.input, request.output);
    if (!table_file) return common::kExitInputFault;
    const std::optional<ColourTable> table = read_table(*table_file, MissingTable::Fault);
    if (!table) return common::kExitInputFault;
    const TextFile file = read_text_file(request.input);
    if (!file.ok()) return common::report(file.error);
    // The whole file unless a label narrows it. Both views point into `file`, which lives until
    // the function returns.
    ReadPart part{view_of(file.bytes), 0};
    if (!request.label.empty()) {
        const std::optional<ReadPart> labelled =
            labelled_part(request.input, part.text, request.label);
        if (!labelled) return common::kExitInputFault;
        part = *labelled;
    }
    // Without --tiles a second tile is a fault at its first line.
    const std::size_t max_tiles = request.tiles ? static_cast<std::size_t>(-1) : 1;
    // Minus one cast to size_t is its largest value, so with --tiles the count is in effect
    // unlimited.
    const DbTilesResult read = read_db_tiles(part.text, *table, max_tiles);
    if (!read.ok()) {
        QString error = QString::fromStdString(read.error);
        if (read.more_tiles) {
            error += QStringLiteral("; --tiles reads every tile into a sheet");
        }
        return common::report(QStringLiteral("%1: line %2: %3")
                                  .arg(request.input)
                                  .arg(static_cast<std::size_t>(read.line) + part.first_line)
                                  .arg(error));
    }
    std::vector<std::optional<TileOrigin>> given;
    // A tile without a place of its own still adds an empty entry, so that entry n of `given`
    // belongs to tile n.
    for (const DbTile& tile : read.tiles) given.push_back(tile.origin);
    const SheetLayout layout = sheet_layout(given, request.columns);
    // Checked before the image is made, so that a sheet too large is refused with a message and no
    // memory is taken for it.
    if (layout.width > kMaxPictureSide || layout.height > kMaxPictureSide) {
        return common::report(
            QStringLiteral("%1: the %2 tiles make a sheet of %3 x %4 pixels, more than %5 on a "
                           "side; --columns gives the sheet another shape")
                .arg(request.input)
                .arg(read.tiles.size())
                .arg(layout.width)
                .arg(layout.height)
                .arg(kMaxPictureSide));
    }
    const Rgb background = rgb_of(kBackgroundColour);
    QImage picture(layout.width, layout.height, QImage::Format_RGB32);
    // QImage leaves new pixels uninitialised, and the loops below paint only where tiles stand, so
    // the gaps need this fill.
    picture.fill(qRgb(background.red, background.green, background.blue));
    for (std::size_t tile = 0; tile < read.tiles.size(); ++tile) {
        const TileOrigin origin = layout.origins[tile];
        for (int y = 0; y < kPictureSize; ++y) {
            for (int x = 0; x < kPictureSize; ++x) {
                const Rgb rgb = rgb_of(read.tiles[tile].pixels.at(x, y));
                // Pixel (3, 5) of a tile whose origin is (16, 0) lands at (19, 5).
                picture.setPixel(origin.x + x, origin.y + y, qRgb(rgb.red, rgb.green, rgb.blue));
            }
        }
    }
    // The picture is the last one the command touches.
    common::set_plugins_aside_for(request.output);
    return common::report(
        write_output(request.output, common::encode_picture(request.output, picture).bytes));
}

}  // namespace pixdeck
