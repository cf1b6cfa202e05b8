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
#include "colours_command.h"
#include "common/asm/asm_syntax.h"
#include "common/cli/command_line_run.h"
#include "common/cli/picture_output.h"
#include "common/files/file_name.h"
#include "common/images/picture_format.h"
#include "db_lines.h"
#include "db_lines_reader.h"
#include "input_files.h"
#include "picture_source.h"
#include "table_location.h"
#include "table_storage.h"
#include "tiles.h"
#include "update_command.h"

namespace pixdeck {

namespace {

const QString kUsage = QStringLiteral(
    "Usage: pixdeck [PICTURE] [--table FILE]\n"
    "       pixdeck --convert PICTURE [--table FILE] [-o OUT] [--tiles] [--label NAME]\n"
    "       pixdeck --reverse FILE.inc [--table FILE] -o PICTURE.png\n"
    "       pixdeck --colours PICTURE [--table FILE] [-o OUT] [--tiles]\n"
    "       pixdeck --update TARGET --label NAME (--convert PICTURE | --tiles PICTURE)\n"
    "               [--table FILE]\n"
    "\n"
    "Without options the converter's window opens, with the picture taken and on the table\n"
    "file when they are named. The options work as Make Bin does:\n"
    "  --convert PICTURE  write the 16 DB lines of the picture's top-left 16 x 16 pixels\n"
    "                     (a smaller picture is padded with the background, with a warning)\n"
    "  --tiles            with --convert, --colours or --update (alone: --convert --tiles):\n"
    "                     every 16 x 16 tile of the picture, row by row, each after a line\n"
    "                     \"; tile N at X, Y\"; tiles past its edges are padded\n"
    "  --label NAME       a line \"NAME:\" before the DB lines; with --tiles \"NAME_0:\",\n"
    "                     \"NAME_1:\", ... before each tile\n"
    "  --reverse FILE     read 16 DB lines back into a 16 x 16 picture\n"
    "  --colours PICTURE  list the picture's colours, most frequent first: the code, #RRGGBB,\n"
    "                     the pixel count, the first pixel and the table's value or \"missing\"\n"
    "  --update TARGET    replace the DB lines under the label NAME in TARGET (with --tiles,\n"
    "                     the tiles under NAME_0, NAME_1, ...), every other byte kept\n"
    "  --table FILE       the colour code table (default: the one the window uses)\n"
    "  -o OUT             the output file (\"-\" for the standard output, where --convert\n"
    "                     writes by default); written whole or not at all\n"
    "  -h, --help         show this text\n"
    "  -v, --version      show the program's version\n");

enum class Mode { Convert, Reverse, Colours, Update };

struct Request {
    Mode mode = Mode::Convert;
    QString input;
    QString table;
    QString output;
    bool tiles = false;
    std::string label;
    QString target;
};

// What the arguments ask for: a request, or the help text, the version, or a usage fault.
struct Parsed {
    std::optional<Request> request;
    // What the options both command lines share ask for, and a fault they found.
    common::ArgumentsRead read;
    // A fault in this program's own options.
    QString fault;
};

// The mode the options name, or the fault when they name none or several.
struct ModeChoice {
    std::optional<Mode> mode;
    QString fault;
};

ModeChoice choose_mode(bool convert, bool reverse, bool colours, bool tiles, bool update) {
    if (int{convert} + int{reverse} + int{colours} > 1) {
        return {{}, QStringLiteral("Name only one of --convert, --reverse and --colours.")};
    }
    std::optional<Mode> mode;
    if (reverse) mode = Mode::Reverse;
    if (colours) mode = Mode::Colours;
    if (convert || (tiles && !mode)) mode = Mode::Convert;
    if (!update) {
        if (!mode) return {{}, QStringLiteral("Name one of --convert, --reverse and --colours.")};
        return {mode, {}};
    }
    if (mode != Mode::Convert) {
        return {{}, QStringLiteral("--update needs --convert PICTURE or --tiles PICTURE.")};
    }
    return {Mode::Update, {}};
}

// The fault of a label that the assembler would not take, or nothing.
QString label_fault(const std::string& label) {
    if (common::is_label(label)) return {};
    return QStringLiteral("--label %1.")
        .arg(QString::fromStdString(common::no_label_message(label)));
}

Parsed parse(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption convert(QStringLiteral("convert"));
    const QCommandLineOption reverse(QStringLiteral("reverse"));
    const QCommandLineOption colours(QStringLiteral("colours"));
    const QCommandLineOption tiles(QStringLiteral("tiles"));
    const QCommandLineOption table(QStringLiteral("table"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption output(QStringLiteral("o"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption label(QStringLiteral("label"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption update(QStringLiteral("update"), QString(), QStringLiteral("TARGET"));
    parser.addOptions({convert, reverse, colours, tiles, table, output, label, update});

    Parsed parsed;
    parsed.read = common::read_options(parser, arguments);
    if (parsed.read.run()) parsed.read = common::read_once(parser, {table, output, label, update});
    if (!parsed.read.run()) return parsed;
    const ModeChoice choice =
        choose_mode(parser.isSet(convert), parser.isSet(reverse), parser.isSet(colours),
                    parser.isSet(tiles), parser.isSet(update));
    if (!choice.mode) {
        parsed.fault = choice.fault;
        return parsed;
    }
    Request request;
    request.mode = *choice.mode;
    request.tiles = parser.isSet(tiles);
    request.table = parser.value(table);
    request.output = parser.isSet(output) ? parser.value(output) : QStringLiteral("-");
    // A label given with its ":" names the same label.
    request.label = std::string(common::label_name(parser.value(label).toStdString()));
    request.target = parser.value(update);
    const bool reversing = request.mode == Mode::Reverse;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        parsed.fault = reversing ? QStringLiteral("--reverse needs exactly one DB line file.")
                       : request.mode == Mode::Colours
                           ? QStringLiteral("--colours needs exactly one picture.")
                           : QStringLiteral("--convert needs exactly one picture.");
    } else if (reversing && request.tiles) {
        parsed.fault = QStringLiteral("--reverse takes no --tiles.");
    } else if (reversing && !parser.isSet(output)) {
        parsed.fault = QStringLiteral("--reverse needs -o PICTURE.png.");
    } else if (reversing && !common::can_write_picture(request.output)) {
        parsed.fault = common::unknown_picture_kind(request.output);
    } else if (parser.isSet(label) && (reversing || request.mode == Mode::Colours)) {
        parsed.fault = QStringLiteral("--label goes with --convert or --update.");
    } else if (request.mode == Mode::Update && !parser.isSet(label)) {
        parsed.fault = QStringLiteral("--update needs --label NAME.");
    } else if (request.mode == Mode::Update && parser.isSet(output)) {
        parsed.fault = QStringLiteral("--update writes TARGET itself and takes no -o.");
    } else if (parser.isSet(label)) {
        parsed.fault = label_fault(request.label);
    }
    if (!parsed.fault.isEmpty()) return parsed;
    request.input = files.first();
    parsed.request = request;
    return parsed;
}

int convert(const Request& request) {
    const std::optional<QString> table_file =
        table_for_output(request.table, request.input, request.output);
    if (!table_file) return common::kExitInputFault;
    const std::optional<ColourTable> table = read_table(*table_file, MissingTable::Fault);
    if (!table) return common::kExitInputFault;
    const std::optional<SheetInput> sheet = read_sheet(request.input, request.tiles);
    if (!sheet) return common::kExitInputFault;
    const std::optional<std::string> text = convert_sheet(*sheet, *table, request.label);
    if (!text) return common::kExitInputFault;
    return common::report(write_output(request.output, QByteArray::fromStdString(*text)));
}

int reverse(const Request& request) {
    const std::optional<QString> table_file =
        table_for_output(request.table, request.input, request.output);
    if (!table_file) return common::kExitInputFault;
    const std::optional<ColourTable> table = read_table(*table_file, MissingTable::Fault);
    if (!table) return common::kExitInputFault;
    const TextFile file = read_text_file(request.input);
    if (!file.ok()) return common::report(file.error);
    const DbReadResult read = read_db_lines(
        std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())),
        *table);
    if (!read.ok()) {
        return common::report(QStringLiteral("%1: line %2: %3")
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
    // The picture is the last one the command touches.
    common::set_plugins_aside_for(request.output);
    return common::report(
        write_output(request.output, common::encode_picture(request.output, picture).bytes));
}

}  // namespace

std::optional<WindowStart> window_start(int argc, char* argv[]) {
    if (argc <= 1) return WindowStart{};
    QCommandLineParser parser;
    const QCommandLineOption table(QStringLiteral("table"), QString(), QStringLiteral("FILE"));
    parser.addOption(table);
    // Any other option, or more than one picture, is for the command line, which tells what is
    // wrong with it.
    if (!parser.parse(common::arguments_from_bytes(argc, argv)) ||
        parser.values(table).size() > 1 || parser.positionalArguments().size() > 1) {
        return std::nullopt;
    }
    WindowStart start;
    start.table = parser.value(table);
    if (!parser.positionalArguments().isEmpty()) start.picture = parser.positionalArguments()[0];
    return start;
}

int run_command_line(int argc, char* argv[]) {
    const common::CommandLine command_line(
        argc, argv, {QStringLiteral("pixdeck"), QStringLiteral(PIXDECK_VERSION), kUsage});
    const Parsed parsed = parse(command_line.arguments());
    if (!parsed.request) {
        return command_line.answer(parsed.read.run() ? common::usage_fault(parsed.fault)
                                                     : parsed.read);
    }
    const Request& request = *parsed.request;
    switch (request.mode) {
        case Mode::Reverse:
            return reverse(request);
        case Mode::Colours:
            return list_colours(request.input, request.table, request.tiles, request.output);
        case Mode::Update:
            return update_sprite(request.target, request.input, request.table, request.tiles,
                                 request.label);
        case Mode::Convert:
            break;
    }
    return convert(request);
}

}  // namespace pixdeck
