#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "cli_output.h"
#include "colour.h"
#include "colour_table.h"
#include "common/cli/command_line_run.h"
#include "db_lines.h"
#include "db_lines_reader.h"
#include "input_files.h"
#include "picture_source.h"
#include "table_location.h"
#include "table_storage.h"
#include "tiles.h"

namespace pixdeck {

namespace {

const QString kUsage = QStringLiteral(
    "Usage: pixdeck\n"
    "       pixdeck --convert PICTURE [--table FILE] [-o OUT] [--tiles]\n"
    "       pixdeck --reverse FILE.inc [--table FILE] -o PICTURE.png\n"
    "\n"
    "Without arguments the converter's window opens. The options work as Make Bin does:\n"
    "  --convert PICTURE  write the 16 DB lines of the picture's top-left 16 x 16 pixels\n"
    "  --tiles            with --convert: every 16 x 16 tile of the picture, row by row,\n"
    "                     each after a line \"; tile N at X, Y\"\n"
    "  --reverse FILE     read 16 DB lines back into a 16 x 16 picture\n"
    "  --table FILE       the colour code table (default: the one the window uses)\n"
    "  -o OUT             the output file (\"-\" for the standard output, where --convert\n"
    "                     writes by default); written whole or not at all\n"
    "  -h, --help         show this text\n"
    "  -v, --version      show the program's version\n");

struct Request {
    bool reverse = false;
    QString input;
    QString table;
    QString output;
    bool tiles = false;
};

// What the arguments ask for: a request, or the help text, the version, or a usage fault.
struct Parsed {
    std::optional<Request> request;
    // What the options both command lines share ask for, and a fault they found.
    common::ArgumentsRead read;
    // A fault in this program's own options.
    QString fault;
};

Parsed parse(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption convert(QStringLiteral("convert"));
    const QCommandLineOption reverse(QStringLiteral("reverse"));
    const QCommandLineOption tiles(QStringLiteral("tiles"));
    const QCommandLineOption table(QStringLiteral("table"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption output(QStringLiteral("o"), QString(), QStringLiteral("OUT"));
    parser.addOptions({convert, reverse, tiles, table, output});

    Parsed parsed;
    parsed.read = common::read_options(parser, arguments);
    if (parsed.read.run()) parsed.read = common::read_once(parser, {table, output});
    if (!parsed.read.run()) return parsed;
    Request request;
    request.reverse = parser.isSet(reverse);
    request.tiles = parser.isSet(tiles);
    request.table = parser.value(table);
    request.output = parser.isSet(output) ? parser.value(output) : QStringLiteral("-");
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(convert) == request.reverse) {
        parsed.fault = request.reverse ? QStringLiteral("Name only one of --convert and --reverse.")
                                       : QStringLiteral("Name one of --convert and --reverse.");
    } else if (files.size() != 1) {
        parsed.fault = request.reverse ? QStringLiteral("--reverse needs exactly one DB line file.")
                                       : QStringLiteral("--convert needs exactly one picture.");
    } else if (request.reverse && request.tiles) {
        parsed.fault = QStringLiteral("--reverse takes no --tiles.");
    } else if (request.reverse && !parser.isSet(output)) {
        parsed.fault = QStringLiteral("--reverse needs -o PICTURE.png.");
    } else if (request.reverse && !can_write_picture(request.output)) {
        parsed.fault =
            QStringLiteral("Cannot write a picture of the kind \"%1\" names; name a .png file.")
                .arg(request.output);
    }
    if (!parsed.fault.isEmpty()) return parsed;
    request.input = files.first();
    parsed.request = request;
    return parsed;
}

// The table file named, or the one the window uses; nothing after printing why it cannot be read.
std::optional<ColourTable> read_table(const QString& named) {
    QString path = named;
    if (path.isEmpty()) {
        const TableFolder folder = settle_table_folder({QCoreApplication::applicationDirPath()});
        if (!folder.ok()) {
            print_message(folder.error);
            return std::nullopt;
        }
        path = QDir(folder.path).filePath(kDefaultTableFileName);
    }
    TableFileRead read = read_table_at(path);
    if (!read.ok()) {
        print_message(read.error);
        return std::nullopt;
    }
    return ColourTable(std::move(read.rows));
}

int convert(const Request& request) {
    const std::optional<ColourTable> table = read_table(request.table);
    if (!table) return kExitInputFault;
    const QRect corner(0, 0, kPictureSize, kPictureSize);
    const DecodedPicture picture =
        read_picture_file(request.input, request.tiles ? QRect() : corner, kMaxPictureSide);
    if (!picture.ok()) return report(picture.error);

    std::vector<TileOrigin> origins{TileOrigin{}};
    if (request.tiles) {
        const QSize size = picture.image.size();
        if (!cuts_into_tiles(size.width(), size.height())) {
            return report(QStringLiteral("%1: the picture is %2 x %3 pixels; --tiles needs both "
                                         "sides a multiple of %4")
                              .arg(request.input)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(kPictureSize));
        }
        origins = tile_origins(size.width(), size.height());
    }
    const SheetResult sheet = make_sheet_db_lines(
        origins,
        [&](TileOrigin origin) {
            return picture_pixels(compose_picture(picture.image, QPoint(origin.x, origin.y)));
        },
        *table, request.tiles);
    if (!sheet.refusal.empty()) {
        return report(
            QStringLiteral("%1: %2").arg(request.input, QString::fromStdString(sheet.refusal)));
    }
    if (!sheet.missing.empty()) {
        for (const std::string& line : sheet.missing) {
            print_message(
                QStringLiteral("%1: %2").arg(request.input, QString::fromStdString(line)));
        }
        return kExitInputFault;
    }
    return report(write_output(request.output, QByteArray::fromStdString(sheet.text)));
}

int reverse(const Request& request) {
    const std::optional<ColourTable> table = read_table(request.table);
    if (!table) return kExitInputFault;
    const TextFile file = read_text_file(request.input);
    if (!file.ok()) return report(file.error);
    const DbReadResult read = read_db_lines(
        std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())),
        *table);
    if (!read.ok()) {
        return report(QStringLiteral("%1: line %2: %3")
                          .arg(request.input)
                          .arg(read.line)
                          .arg(QString::fromStdString(read.error)));
    }
    QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const Rgb rgb = rgb_of(read.pixels.at(x, y));
            picture.setPixel(x, y, qRgb(rgb.red, rgb.green, rgb.blue));
        }
    }
    return report(write_output(request.output, encode_picture(request.output, picture)));
}

}  // namespace

bool wants_command_line(int argc, char*[]) { return argc > 1; }

int run_command_line(int argc, char* argv[]) {
    const common::CommandLine command_line(
        argc, argv, {QStringLiteral("pixdeck"), QStringLiteral(PIXDECK_VERSION), kUsage});
    const Parsed parsed = parse(command_line.arguments());
    if (!parsed.request) {
        return command_line.answer(parsed.read.run() ? common::usage_fault(parsed.fault)
                                                     : parsed.read);
    }
    return parsed.request->reverse ? reverse(*parsed.request) : convert(*parsed.request);
}

}  // namespace pixdeck
