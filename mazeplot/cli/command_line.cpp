#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>

#include "check_command.h"
#include "cli_levels.h"
#include "cli_output.h"
#include "common/asm/asm_syntax.h"
#include "common/cli/command_line_run.h"
#include "common/cli/picture_output.h"
#include "common/files/output_check.h"
#include "level_code_writer.h"
#include "level_grid.h"
#include "picture_commands.h"
#include "tiled_map_output.h"
#include "update_command.h"

namespace mazeplot {

namespace {

const QString kUsage = QStringLiteral(
    "Usage: mazeplot [FILE]\n"
    "       mazeplot --check FILE...\n"
    "       mazeplot --render FILE -o PICTURE.png [--grid] [--level LABEL] [--paste]\n"
    "       mazeplot --code [--label LABEL] [--level LABEL] [--paste] [-o OUT] FILE\n"
    "       mazeplot --sheet FILE... -o PICTURE.png [--paste]\n"
    "       mazeplot --update TARGET --from LEVEL.inc [--level LABEL]\n"
    "       mazeplot --tmx FILE [--level LABEL] [--paste] -o MAP.tmx\n"
    "\n"
    "Without options the editor opens, with the level file FILE when one is named.\n"
    "The options read the level blocks of level files and of the game's source as the\n"
    "assembler reads them; a file without a level block is an error, or with --paste read\n"
    "as Load reads a paste (--from always is); a Tiled map (.tmx, .tmj, .json) holds one\n"
    "level:\n"
    "  --check FILE...  print each level's label and its counts of apples, mines and\n"
    "                   stones, and each file's count of levels; report as errors and\n"
    "                   warnings what the assembler refuses or Load would read otherwise\n"
    "  --render FILE    draw the level as the field shows it, 640 x 464 pixels\n"
    "  --grid           with --render: draw the cell borders, as Grid does\n"
    "  --code FILE      write the level code, as \"Generate the Code\" does\n"
    "  --label LABEL    with --code: the label to write (default: the level's own)\n"
    "  --level LABEL    with --code, --render, --update and --tmx: the level of that label\n"
    "                   (default: the file's first)\n"
    "  --sheet FILE...  draw every level of the files on one picture, each with its label\n"
    "  --update TARGET  write the level of --from LEVEL.inc into TARGET in place of\n"
    "                   TARGET's block of the same label; every other byte stays\n"
    "  --tmx FILE       write the level as a Tiled map (-o MAP.tmx, or .tmj for JSON), with\n"
    "                   its tileset's picture mazeplot-cells.png beside it\n"
    "  --paste          with --render, --code, --sheet and --tmx: read a file without a\n"
    "                   level block as Load reads a paste\n"
    "  -o OUT           the output file (\"-\" for the standard output, where --code writes\n"
    "                   by default); written whole or not at all\n"
    "  -h, --help       show this text\n"
    "  -v, --version    show the program's version\n");

enum class Mode { Check, Render, Code, Sheet, Update, Tmx };

struct Request {
    Mode mode = Mode::Check;
    QStringList files;
    QString output;
    bool grid = false;
    std::optional<QString> label;
    std::optional<QString> level;
    QString from;
    Paste paste = Paste::Refused;
};

// What the arguments ask for: a request, or the help text, the version, or a usage fault.
struct Parsed {
    std::optional<Request> request;
    // What the options both command lines share ask for, and a fault they found.
    common::ArgumentsRead read;
    // A fault in this program's own options.
    QString fault;
};

// Whether text holds a character that ends a line, as the Level ID box never does.
bool holds_line_break(const QString& text) {
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            return true;
        }
    }
    return false;
}

Parsed parse(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption check(QStringLiteral("check"));
    const QCommandLineOption render(QStringLiteral("render"));
    const QCommandLineOption code(QStringLiteral("code"));
    const QCommandLineOption sheet(QStringLiteral("sheet"));
    const QCommandLineOption update(QStringLiteral("update"));
    const QCommandLineOption tmx(QStringLiteral("tmx"));
    const QCommandLineOption grid(QStringLiteral("grid"));
    const QCommandLineOption label(QStringLiteral("label"), QString(), QStringLiteral("LABEL"));
    const QCommandLineOption level(QStringLiteral("level"), QString(), QStringLiteral("LABEL"));
    const QCommandLineOption from(QStringLiteral("from"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption output(QStringLiteral("o"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption paste(QStringLiteral("paste"));
    parser.addOptions(
        {check, render, code, sheet, update, tmx, grid, label, level, from, output, paste});

    Parsed parsed;
    parsed.read = common::read_options(parser, arguments);
    if (!parsed.read.run()) {
        return parsed;
    }
    const int modes = int{parser.isSet(check)} + int{parser.isSet(render)} +
                      int{parser.isSet(code)} + int{parser.isSet(sheet)} +
                      int{parser.isSet(update)} + int{parser.isSet(tmx)};
    if (modes != 1) {
        parsed.fault = modes == 0 ? QStringLiteral(
                                        "Name one of --check, --render, --code, "
                                        "--sheet, --update and --tmx.")
                                  : QStringLiteral(
                                        "Name only one of --check, --render, --code, "
                                        "--sheet, --update and --tmx.");
        return parsed;
    }
    parsed.read = common::read_once(parser, {label, level, from, output});
    if (!parsed.read.run()) {
        return parsed;
    }
    Request request;
    request.files = parser.positionalArguments();
    request.output = parser.value(output);
    request.grid = parser.isSet(grid);
    if (parser.isSet(label)) {
        request.label = parser.value(label);
    }
    if (parser.isSet(level)) {
        request.level = parser.value(level);
    }
    request.from = parser.value(from);
    request.paste = parser.isSet(paste) ? Paste::Read : Paste::Refused;
    if (parser.isSet(from) && !parser.isSet(update)) {
        parsed.fault = QStringLiteral("Only --update takes --from.");
    } else if (parser.isSet(paste) && (parser.isSet(check) || parser.isSet(update))) {
        parsed.fault = QStringLiteral("--paste goes with --render, --code, --sheet and --tmx.");
    } else if (parser.isSet(check)) {
        request.mode = Mode::Check;
        if (request.files.isEmpty()) {
            parsed.fault = QStringLiteral("--check needs at least one level file.");
        } else if (parser.isSet(output) || request.grid || request.label || request.level) {
            parsed.fault = QStringLiteral("--check takes no -o, --grid, --label or --level.");
        }
    } else if (parser.isSet(sheet)) {
        request.mode = Mode::Sheet;
        if (request.files.isEmpty()) {
            parsed.fault = QStringLiteral("--sheet needs at least one level file.");
        } else if (!parser.isSet(output)) {
            parsed.fault = QStringLiteral("--sheet needs -o PICTURE.png.");
        } else if (!can_write_picture(request.output)) {
            parsed.fault = common::unknown_picture_kind(request.output);
        } else if (request.grid || request.label || request.level) {
            parsed.fault = QStringLiteral("--sheet takes no --grid, --label or --level.");
        }
    } else if (parser.isSet(update)) {
        request.mode = Mode::Update;
        if (request.files.size() != 1) {
            parsed.fault = QStringLiteral("--update needs exactly one target file.");
        } else if (!parser.isSet(from)) {
            parsed.fault = QStringLiteral("--update needs --from LEVEL.inc.");
        } else if (parser.isSet(output) || request.grid || request.label) {
            parsed.fault = QStringLiteral("--update takes no -o, --grid or --label.");
        }
    } else if (parser.isSet(tmx)) {
        request.mode = Mode::Tmx;
        if (request.files.size() != 1) {
            parsed.fault = QStringLiteral("--tmx needs exactly one level file.");
        } else if (!parser.isSet(output) || !is_map_output(request.output)) {
            parsed.fault = QStringLiteral("--tmx needs -o MAP.tmx, or MAP.tmj for a JSON map.");
        } else if (request.grid || request.label) {
            parsed.fault = QStringLiteral("--tmx takes no --grid or --label.");
        }
    } else if (parser.isSet(render)) {
        request.mode = Mode::Render;
        if (request.files.size() != 1) {
            parsed.fault = QStringLiteral("--render needs exactly one level file.");
        } else if (!parser.isSet(output)) {
            parsed.fault = QStringLiteral("--render needs -o PICTURE.png.");
        } else if (!can_write_picture(request.output)) {
            parsed.fault = common::unknown_picture_kind(request.output);
        } else if (request.label) {
            parsed.fault = QStringLiteral("--render takes no --label.");
        }
    } else {
        request.mode = Mode::Code;
        if (request.files.size() != 1) {
            parsed.fault = QStringLiteral("--code needs exactly one level file.");
        } else if (request.grid) {
            parsed.fault = QStringLiteral("--code takes no --grid.");
        } else if (request.label && holds_line_break(*request.label)) {
            parsed.fault = QStringLiteral(
                "The label holds a line break; the level code's first line cannot hold one.");
        } else if (request.label && !common::is_label_head(request.label->toStdString())) {
            parsed.fault = QStringLiteral("--label %1.")
                               .arg(QString::fromStdString(
                                   common::no_label_message(request.label->toStdString())));
        } else if (!parser.isSet(output)) {
            request.output = QStringLiteral("-");
        }
    }
    if (parsed.fault.isEmpty()) {
        parsed.request = request;
    }
    return parsed;
}

int write_code(const Request& request) {
    if (const QString refused = common::output_refusal(request.output, request.files);
        !refused.isEmpty()) {
        return common::report(refused);
    }
    const auto level = chosen_level(request.files.first(), request.level, request.paste);
    if (!level) {
        return common::kExitInputFault;
    }
    const std::string label = request.label ? request.label->toStdString() : level->second;
    return common::report(write_level_output(request.output, level_code(level->first, label)));
}

int write_map(const Request& request) {
    if (const QString refused = common::output_refusal(request.output, request.files);
        !refused.isEmpty()) {
        return common::report(refused);
    }
    const auto level = chosen_level(request.files.first(), request.level, request.paste);
    if (!level) {
        return common::kExitInputFault;
    }
    return write_tiled_map(level->first, QString::fromStdString(level->second), request.output);
}

}  // namespace

bool wants_command_line(int argc, char* argv[]) {
    if (argc <= 1) {
        return false;
    }
    return argc > 2 || argv[1][0] == '-';
}

int run_command_line(int argc, char* argv[]) {
    const common::CommandLine command_line(
        argc, argv, {QStringLiteral("mazeplot"), QStringLiteral(MAZEPLOT_VERSION), kUsage});
    const Parsed parsed = parse(command_line.arguments());
    if (!parsed.request) {
        return command_line.answer(parsed.read.run() ? common::usage_fault(parsed.fault)
                                                     : parsed.read);
    }
    switch (parsed.request->mode) {
        case Mode::Check:
            return check_files(parsed.request->files);
        case Mode::Sheet:
            return draw_sheet(parsed.request->files, parsed.request->output, parsed.request->paste);
        case Mode::Update:
            return update_level(parsed.request->files.first(), parsed.request->from,
                                parsed.request->level);
        case Mode::Render:
            return render_level(parsed.request->files.first(), parsed.request->level,
                                parsed.request->grid, parsed.request->output,
                                parsed.request->paste);
        case Mode::Code:
            return write_code(*parsed.request);
        case Mode::Tmx:
            return write_map(*parsed.request);
    }
    return common::kExitUsage;
}

}  // namespace mazeplot
