#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <optional>
#include <string>

#include "cli_output.h"
#include "common/cli/command_line_run.h"
#include "field_picture.h"
#include "level_code_reader.h"
#include "level_code_writer.h"
#include "level_document.h"
#include "level_file.h"
#include "level_grid.h"

namespace mazeplot {

namespace {

const QString kUsage = QStringLiteral(
    "Usage: mazeplot [FILE]\n"
    "       mazeplot --check FILE...\n"
    "       mazeplot --render FILE -o PICTURE.png [--grid]\n"
    "       mazeplot --code [--label LABEL] [-o OUT] FILE\n"
    "\n"
    "Without options the editor opens, with the level file FILE when one is named.\n"
    "The options read level files as Load does:\n"
    "  --check FILE...  print each file's label and its counts of apples, mines and stones;\n"
    "                   warn about a text shorter than a whole level and a label that is\n"
    "                   no assembler label\n"
    "  --render FILE    draw the level as the field shows it, 640 x 464 pixels\n"
    "  --grid           with --render: draw the cell borders, as Grid does\n"
    "  --code FILE      write the level code, as \"Generate the Code\" does\n"
    "  --label LABEL    with --code: the label to write (default: the file's own)\n"
    "  -o OUT           the output file (\"-\" for the standard output, where --code writes\n"
    "                   by default); written whole or not at all\n"
    "  -h, --help       show this text\n"
    "  -v, --version    show the program's version\n");

enum class Mode { Check, Render, Code };

struct Request {
    Mode mode = Mode::Check;
    QStringList files;
    QString output;
    bool grid = false;
    std::optional<QString> label;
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
    const QCommandLineOption grid(QStringLiteral("grid"));
    const QCommandLineOption label(QStringLiteral("label"), QString(), QStringLiteral("LABEL"));
    const QCommandLineOption output(QStringLiteral("o"), QString(), QStringLiteral("OUT"));
    parser.addOptions({check, render, code, grid, label, output});

    Parsed parsed;
    parsed.read = common::read_options(parser, arguments);
    if (!parsed.read.run()) {
        return parsed;
    }
    const int modes =
        int{parser.isSet(check)} + int{parser.isSet(render)} + int{parser.isSet(code)};
    if (modes != 1) {
        parsed.fault = modes == 0
                           ? QStringLiteral("Name one of --check, --render and --code.")
                           : QStringLiteral("Name only one of --check, --render and --code.");
        return parsed;
    }
    parsed.read = common::read_once(parser, {label, output});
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
    if (parser.isSet(check)) {
        request.mode = Mode::Check;
        if (request.files.isEmpty()) {
            parsed.fault = QStringLiteral("--check needs at least one level file.");
        } else if (parser.isSet(output) || request.grid || request.label) {
            parsed.fault = QStringLiteral("--check takes no -o, --grid or --label.");
        }
    } else if (parser.isSet(render)) {
        request.mode = Mode::Render;
        if (request.files.size() != 1) {
            parsed.fault = QStringLiteral("--render needs exactly one level file.");
        } else if (!parser.isSet(output)) {
            parsed.fault = QStringLiteral("--render needs -o PICTURE.png.");
        } else if (!can_write_picture(request.output)) {
            parsed.fault = QStringLiteral(
                               "Cannot write a picture of the kind \"%1\" names; "
                               "name a .png file.")
                               .arg(request.output);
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
        } else if (!parser.isSet(output)) {
            request.output = QStringLiteral("-");
        }
    }
    if (parsed.fault.isEmpty()) {
        parsed.request = request;
    }
    return parsed;
}

// A level file read as the editor opens it, with the text it was read from.
struct ReadLevel {
    LevelGrid grid;
    QString text;
    LoadReport report;
};

// Reads the level file at `path` into `level`; false after printing why it could not be read.
bool read_level(const QString& path, ReadLevel& level) {
    OpenedFile opened = LevelDocument::read_file(path);
    if (!opened.ok()) {
        print_message(opened.error);
        return false;
    }
    level.text = QString::fromUtf8(opened.file.bytes);
    // An empty file holds no level: an empty field without a label.
    if (!opened.levels.empty()) {
        level.grid = std::move(opened.levels.front().grid);
        level.report = opened.levels.front().report;
    }
    return true;
}

bool is_blank(QChar c) { return c == u' ' || c == u'\t'; }

// Whether the text goes on after the label's blank with a "DB" word, as in "LEVEL_1 DB ...".
bool db_follows(const QString& text, qsizetype from) {
    while (from < text.size() && is_blank(text[from])) {
        ++from;
    }
    const QStringView word = QStringView(text).mid(from, 3);
    return word.size() == 3 && word.left(2).compare(u"db", Qt::CaseInsensitive) == 0 &&
           is_blank(word[2]);
}

// Why the label a load gave would not stand in the game's source; empty when it would.
QString label_fault(const ReadLevel& level) {
    const QString label = QString::fromStdString(level.report.label);
    if (label.isEmpty()) {
        return QStringLiteral("the text has no label");
    }
    if (level.report.label_reached_limit) {
        return QStringLiteral(
                   "the label \"%1\" runs to the %2 characters the loader reads; a "
                   "longer one is cut short")
            .arg(label)
            .arg(kLabelLimit - 1);
    }
    for (QChar c : label) {
        const bool taken = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                           (c >= u'0' && c <= u'9') || c == u'_';
        if (!taken) {
            return QStringLiteral("the label \"%1\" is no assembler label: it holds \"%2\"")
                .arg(label, c);
        }
    }
    // A blank inside a label ends it early, and the rest is read as level code.
    const auto stop = static_cast<qsizetype>(read_level_id(loader_text(level.text)).stop);
    if (stop <= level.text.size() && level.text[stop - 1] == u' ' &&
        !db_follows(level.text, stop)) {
        return QStringLiteral(
                   "a blank ends the label \"%1\"; the loader reads what follows it "
                   "as the level")
            .arg(label);
    }
    return {};
}

// The count of things with its noun, "1 stone", "2 stones".
QString counted(int count, const char* noun) {
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(noun),
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

// Prints the file's line and its warnings; false when it warned.
bool check_level(const QString& path, const ReadLevel& level) {
    int apples = 0;
    int mines = 0;
    int stones = 0;
    for (int index = 1; index <= kCellCount; ++index) {
        const Kind kind = level.grid.cell_kind(index);
        apples += kind == Kind::Apple;
        mines += kind == Kind::Mine;
        stones += kind == Kind::Stone;
    }
    const QString label = QString::fromStdString(level.report.label);
    bool clean =
        report(write_standard_output(QStringLiteral("%1: label \"%2\", %3, %4, %5\n")
                                         .arg(path, label, counted(apples, "apple"),
                                              counted(mines, "mine"), counted(stones, "stone")))) ==
        kExitDone;
    if (const QString fault = label_fault(level); !fault.isEmpty()) {
        print_message(QStringLiteral("%1: warning: %2").arg(path, fault));
        clean = false;
    }
    const int digits = level.report.apple_digits + level.report.mine_digits;
    if (digits < kLayerCount * kCellCount) {
        print_message(QStringLiteral("%1: warning: the text holds %2 digits, fewer than the %3 of "
                                     "a whole level (apple layer %4, mine layer %5 of %6); the "
                                     "other cells stay empty")
                          .arg(path)
                          .arg(digits)
                          .arg(kLayerCount * kCellCount)
                          .arg(level.report.apple_digits)
                          .arg(level.report.mine_digits)
                          .arg(kCellCount));
        clean = false;
    }
    return clean;
}

int check_levels(const QStringList& files) {
    int status = kExitDone;
    for (const QString& path : files) {
        ReadLevel level;
        if (!read_level(path, level) || !check_level(path, level)) {
            status = kExitInputFault;
        }
    }
    return status;
}

int render_level(const Request& request) {
    ReadLevel level;
    if (!read_level(request.files.first(), level)) {
        return kExitInputFault;
    }
    return report(write_picture_output(request.output, render_field(level.grid, request.grid)));
}

int write_code(const Request& request) {
    ReadLevel level;
    if (!read_level(request.files.first(), level)) {
        return kExitInputFault;
    }
    const std::string label = request.label ? request.label->toStdString() : level.report.label;
    return report(write_level_output(request.output, level_code(level.grid, label)));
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
            return check_levels(parsed.request->files);
        case Mode::Render:
            return render_level(*parsed.request);
        case Mode::Code:
            return write_code(*parsed.request);
    }
    return kExitUsage;
}

}  // namespace mazeplot
