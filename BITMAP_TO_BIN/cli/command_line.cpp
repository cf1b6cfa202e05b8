/*
 * Decides whether the arguments ask for the window or for a command, and runs the command.
 * Arguments splits them once by kOptions, and both window_start() and run_command_line() work from
 * that one reading. For a command, parse() picks the mode with choose_mode(), runs the checks that
 * kModes lists for it and then fills a Request, which run_command_line() hands to the function for
 * that mode. Because the checks come first, the code that fills the Request relies on them and
 * does not test again: a new option or mode needs its row in these tables as well as its place in
 * the Request.
 */
#include "command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli_output.h"
#include "colour.h"
#include "colour_table.h"
#include "colours_command.h"
#include "common/asm/asm_syntax.h"
#include "common/cli/command_line_run.h"
#include "common/cli/line_ends.h"
#include "common/cli/option_table.h"
#include "common/cli/picture_output.h"
#include "common/files/file_name.h"
#include "common/files/regular_file.h"
#include "common/images/picture_format.h"
#include "db_lines.h"
#include "db_lines_reader.h"
#include "input_files.h"
#include "picture_source.h"
#include "reverse_command.h"
#include "table_location.h"
#include "table_storage.h"
#include "tiles.h"
#include "update_command.h"

namespace pixdeck {

namespace {

const QString kUsage = QStringLiteral(
    "Usage: pixdeck [PICTURE] [--table FILE]\n"
    "       pixdeck --convert PICTURE [--table FILE | --indexed] [-o OUT] [--tiles]\n"
    "               [--label NAME] [--eol lf]\n"
    "       pixdeck --reverse FILE.inc [--table FILE] -o PICTURE.png [--label NAME]\n"
    "               [--tiles [--columns N]]\n"
    "       pixdeck --colours PICTURE [--table FILE | --indexed] [-o OUT] [--tiles]\n"
    "       pixdeck --colours PICTURE [--tiles] --table FILE --add-missing[=nearest]\n"
    "       pixdeck --update TARGET --label NAME (--convert PICTURE | --tiles PICTURE)\n"
    "               [--table FILE | --indexed]\n"
    "\n"
    "Without options the converter's window opens, with the picture taken and on the table\n"
    "file when they are named. The options work as Make Bin does:\n"
    "  --convert PICTURE  write the 16 DB lines of the picture's top-left 16 x 16 pixels\n"
    "                     (a smaller picture is padded with the background, with a warning)\n"
    "  --tiles            with --convert, --colours, --update or --reverse (alone: --convert\n"
    "                     --tiles): every 16 x 16 tile of the picture, row by row, each after\n"
    "                     a line \"; tile N at X, Y\"; tiles past its edges are padded\n"
    "  --label NAME       a line \"NAME:\" before the DB lines; with --tiles \"NAME_0:\",\n"
    "                     \"NAME_1:\", ... before each tile\n"
    "  --reverse FILE     read 16 DB lines back into a 16 x 16 picture, as --convert writes\n"
    "                     them; with --label NAME the sprite NAME (or the sheet NAME_0, ...)\n"
    "                     of a game source; with --tiles every tile, as a sheet: where the\n"
    "                     lines \"; tile N at X, Y\" put them, else 16 tiles a row\n"
    "  --columns N        with --reverse --tiles: N tiles a row\n"
    "  --colours PICTURE  list the picture's colours, most frequent first: the code, #RRGGBB,\n"
    "                     the pixel count, the first pixel and the table's value or \"missing\"\n"
    "  --add-missing      with --colours: append a row to the table file for each colour it\n"
    "                     lacks, in the order the pixels show them, each with the next free\n"
    "                     number (one more than the table's largest whole-number value);\n"
    "                     =nearest gives each the value of the table's nearest colour; the\n"
    "                     rows added are printed\n"
    "  --update TARGET    replace the DB lines under the label NAME in TARGET (with --tiles,\n"
    "                     the tiles under NAME_0, NAME_1, ...), every other byte kept\n"
    "  --table FILE       the colour code table (default: the one the window uses)\n"
    "  --indexed          with --convert, --colours or --update: each pixel's value is its\n"
    "                     index in the picture's palette (PNG, GIF or BMP), without a table\n"
    "  --eol lf           with --convert: end the lines in LF (default: crlf, CR LF)\n"
    "  -o OUT             the output file (\"-\" for the standard output, where --convert\n"
    "                     writes by default); written whole or not at all\n"
    "  -h, --help         show this text\n"
    "  -v, --version      show the program's version\n");

// Each mode a bit, so that an option's row can name every mode that takes it.
enum Mode : unsigned { kConvert = 1, kReverse = 2, kColours = 4, kUpdate = 8 };

using Role = common::OptionRow::Role;

// An option name of its own, since the add-missing row takes no value. Typed directly it is
// accepted as an option too, and the checks of kColours then refuse it without --add-missing.
constexpr QLatin1StringView kNearestOption("add-missing-nearest");

// The arguments with "--add-missing=nearest" as the two switches the table reads it as; a
// "--add-missing" with any other value is left for the parser to refuse.
QStringList with_add_missing_read(QStringList arguments) {
    // Starts at 1 to pass over the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // After "--" the arguments are file names, so a file called "--add-missing=nearest" can
        // still be named there.
        if (arguments[i] == QLatin1String("--")) break;
        if (arguments[i] != QLatin1String("--add-missing=nearest")) continue;
        arguments[i] = QStringLiteral("--add-missing");
        // The increment puts the new switch right behind the one just rewritten and leaves `i` on
        // it, so the loop goes on with the next original argument: "--add-missing=nearest a.png"
        // becomes "--add-missing --add-missing-nearest a.png", with a.png looked at next.
        arguments.insert(++i, QStringLiteral("--") + kNearestOption);
    }
    return arguments;
}
using Check = common::ModeCheck;

// Stands above kOptions and kModes because both copy it while they are built, and objects at
// namespace scope in one source file are initialised in the order of their definition. The same
// holds for the shared checks below, which kModes copies.
const QString kEolOption = QString::fromLatin1(common::kLineEndsOption);

// Every option and the modes that take it, those with a value in the order a repeated one is
// looked for.
const std::vector<common::OptionRow> kOptions = {
    {QStringLiteral("convert"), {}, kConvert, Role::Mode},
    {QStringLiteral("reverse"), {}, kReverse, Role::Mode},
    {QStringLiteral("colours"), {}, kColours, Role::Mode, {QStringLiteral("colors")}},
    {QStringLiteral("tiles"), {}, kConvert | kColours | kUpdate | kReverse},
    {QStringLiteral("table"), QStringLiteral("FILE"), kConvert | kReverse | kColours | kUpdate},
    {QStringLiteral("o"), QStringLiteral("OUT"), kConvert | kReverse | kColours},
    {QStringLiteral("label"), QStringLiteral("NAME"), kConvert | kUpdate | kReverse},
    {QStringLiteral("columns"), QStringLiteral("N"), kReverse},
    {kEolOption, QStringLiteral("STYLE"), kConvert},
    {QStringLiteral("update"), QStringLiteral("TARGET"), kUpdate, Role::Mode},
    // The picture of --update, named as mazeplot names the level of its --update.
    {QStringLiteral("from"), QStringLiteral("PICTURE"), kUpdate, Role::Companion},
    {QStringLiteral("indexed"), {}, kConvert | kColours | kUpdate},
    {QStringLiteral("add-missing"), {}, kColours, Role::Companion},
    // What "--add-missing=nearest" is read as, beside --add-missing.
    {QString(kNearestOption), {}, kColours, Role::Companion},
};

// One command, filled by parse() after the checks of its mode have passed. Fields that the mode
// does not use keep what an absent option gives.
struct Request {
    Mode mode = kConvert;
    QString input;
    QString table;
    QString output;
    bool tiles = false;
    bool indexed = false;
    // Empty for a plain listing of the colours; a value both asks for the rows to be added and
    // says how they are numbered.
    std::optional<NewValues> add_missing;
    std::string label;
    QString target;
    // 0 when no --columns was given.
    int columns = 0;
    common::LineEnds eol = common::LineEnds::CrLf;
};

// What the arguments ask for: a request, or the help text, the version, or a usage fault.
struct Parsed {
    // Empty unless a command is to run; `read` then holds the help, version or fault to answer
    // with.
    std::optional<Request> request;
    common::ArgumentsRead read;
};

// The mode the options name, or the fault when they name none or several.
struct ModeChoice {
    // Empty exactly when `fault` says why.
    std::optional<Mode> mode;
    QString fault;
};

// Reduces the mode switches to one mode. --tiles alone means kConvert, but beside --colours or
// --reverse it leaves their mode as it is. With --update the others only say where the picture
// comes from: "--update T --tiles P" first gives kConvert, which is then turned into kUpdate.
ModeChoice choose_mode(bool convert, bool reverse, bool colours, bool tiles, bool update,
                       bool from) {
    // --tiles and --update are not counted, as each may stand beside another of the switches.
    if (int{convert} + int{reverse} + int{colours} > 1) {
        return {{}, QStringLiteral("Name only one of --convert, --reverse and --colours.")};
    }
    std::optional<Mode> mode;
    if (reverse) mode = kReverse;
    if (colours) mode = kColours;
    // Has to follow the two lines above: --tiles stands for --convert only when neither of them
    // has set a mode.
    if (convert || (tiles && !mode)) mode = kConvert;
    if (!update) {
        if (!mode) {
            return {{},
                    from ? QStringLiteral("Only --update takes --from.")
                         : QStringLiteral("Name one of --convert, --reverse and --colours.")};
        }
        return {mode, {}};
    }
    // --from names the picture by itself, so "--update T --from P" needs no --convert.
    if (from && !mode) mode = kConvert;
    // An empty optional is unequal to any mode, so --update with nothing beside it is refused here
    // together with --update --reverse and --update --colours.
    if (mode != kConvert) {
        return {{}, QStringLiteral("--update needs --convert PICTURE or --tiles PICTURE.")};
    }
    return {kUpdate, {}};
}

// The label as the options give it: with its ":" it names the same label.
std::string label_of(const common::OptionsRead& options) {
    // The argument is a temporary string, so the result is copied into a string of its own before
    // the expression ends.
    return std::string(common::label_name(options.value(QStringLiteral("label")).toStdString()));
}

// The check that a label given is one the assembler takes.
const common::ModeCheck kLabelIsLabel = Check::custom([](const common::OptionsRead& options) {
    // Judges the label without its ":", the same form that the Request gets, so what is checked is
    // what is written. Without --label there is nothing to judge and the check passes.
    const std::string label = label_of(options);
    if (!options.is_set(QStringLiteral("label")) || common::is_label(label)) return QString();
    return QStringLiteral("--label %1.")
        .arg(QString::fromStdString(common::no_label_message(label)));
});

// The tiles a row of a sheet that --columns asks for; nothing when it names no such number.
std::optional<int> columns_of(const common::OptionsRead& options) {
    // toInt() clears `number` for text that is no whole number and for one that does not fit an
    // int, so neither can pass as 0. The upper limit is the largest picture side in whole tiles;
    // the division rounds down, so a row of that many tiles stays within the side.
    bool number = false;
    const int columns = options.value(QStringLiteral("columns")).toInt(&number);
    if (!number || columns < 1 || columns > kMaxPictureSide / kPictureSize) return std::nullopt;
    return columns;
}

// The check that --columns, which shapes a sheet, comes with --tiles and names a number of tiles.
const common::ModeCheck kColumnsAreColumns = Check::custom([](const common::OptionsRead& options) {
    // An absent option is let through first, because columns_of() returns nothing both for no
    // --columns and for a wrong one.
    if (!options.is_set(QStringLiteral("columns"))) return QString();
    if (!options.is_set(QStringLiteral("tiles"))) {
        return QStringLiteral("--columns goes with --tiles.");
    }
    if (columns_of(options)) return QString();
    return QStringLiteral("--columns %1: a sheet is 1 to %2 tiles wide.")
        .arg(options.value(QStringLiteral("columns")))
        .arg(kMaxPictureSide / kPictureSize);
});

// The values of --indexed come from the picture's palette, so it takes no table.
const common::ModeCheck kIndexedTakesNoTable =
    Check::custom([](const common::OptionsRead& options) {
        // Shared by the modes that take --indexed. --add-missing is tested before --table since it
        // requires a table: "--indexed --add-missing --table T" is told of the real conflict, not
        // asked to drop the table that --add-missing needs.
        if (!options.is_set(QStringLiteral("indexed"))) return QString();
        if (options.is_set(QStringLiteral("add-missing"))) {
            return QStringLiteral("--add-missing adds to a table, which --indexed does without.");
        }
        return options.is_set(QStringLiteral("table"))
                   ? QStringLiteral("--indexed takes the picture's palette indices and no --table.")
                   : QString();
    });

// Every mode and the checks of its options, in the order they are made.
const std::vector<common::ModeRow> kModes = {
    {kConvert,
     QStringLiteral("convert"),
     {Check::exactly_one_file(QStringLiteral("picture")), kLabelIsLabel, kIndexedTakesNoTable,
      common::line_ends_check(), Check::goes_with(QStringLiteral("columns"))}},
    {kReverse,
     QStringLiteral("reverse"),
     {Check::exactly_one_file(QStringLiteral("DB line file")),
      Check::needs(QStringLiteral("o"), QStringLiteral("PICTURE.png")),
      Check::custom([](const common::OptionsRead& options) {
          // The kind is judged from the output's name alone, before the DB lines are read, so an
          // unknown one ends as wrong usage and not as an input fault.
          const QString output = options.value(QStringLiteral("o"));
          return common::can_write_picture(output) ? QString()
                                                   : common::unknown_picture_kind(output);
      }),
      kLabelIsLabel, kColumnsAreColumns, Check::goes_with(kEolOption),
      Check::goes_with(QStringLiteral("indexed"))}},
    {kColours,
     QStringLiteral("colours"),
     {Check::exactly_one_file(QStringLiteral("picture")), Check::goes_with(QStringLiteral("label")),
      Check::goes_with(QStringLiteral("columns")), Check::goes_with(kEolOption),
      kIndexedTakesNoTable, Check::custom([](const common::OptionsRead& options) {
          // with_add_missing_read() puts both switches in together, so the nearest switch without
          // --add-missing means that it was typed by itself.
          if (!options.is_set(QStringLiteral("add-missing"))) {
              return options.is_set(kNearestOption)
                         ? QStringLiteral("--%1 goes with --add-missing.").arg(kNearestOption)
                         : QString();
          }
          // A listing falls back on the window's table when none is named; adding rows changes the
          // file, and so requires the option.
          if (!options.is_set(QStringLiteral("table"))) {
              return QStringLiteral("--add-missing needs --table FILE, the table to add to.");
          }
          // The rows added are printed to standard output, which leaves nothing for -o to name.
          return options.is_set(QStringLiteral("o"))
                     ? QStringLiteral("--add-missing writes the table and takes no -o.")
                     : QString();
      })}},
    {kUpdate,
     QStringLiteral("update"),
     // The picture of --update is the one --convert or --tiles names.
     {Check::custom([](const common::OptionsRead& options) {
          // Either --from or exactly one file gives the picture. "--update T --from P --convert"
          // passes, as --convert takes no value and leaves the list of files empty; "--update T
          // --from P --convert Q" names two pictures and is refused.
          if (options.is_set(QStringLiteral("from"))) {
              return options.files().isEmpty()
                         ? QString()
                         : QStringLiteral(
                               "Name the picture once: --from PICTURE or --convert "
                               "PICTURE.");
          }
          return options.files().size() == 1
                     ? QString()
                     : QStringLiteral("--convert needs exactly one picture.");
      }),
      Check::needs(QStringLiteral("label"), QStringLiteral("NAME")),
      // TARGET is read and written back, which standard input cannot be.
      Check::custom([](const common::OptionsRead& options) {
          return common::is_standard_input(options.value(QStringLiteral("update")))
                     ? QStringLiteral("--update writes TARGET itself: name a file, not \"-\".")
                     : QString();
      }),
      Check::custom([](const common::OptionsRead& options) {
          return options.is_set(QStringLiteral("o"))
                     ? QStringLiteral("--update writes TARGET itself and takes no -o.")
                     : QString();
      }),
      kLabelIsLabel, kIndexedTakesNoTable, Check::goes_with(QStringLiteral("columns")),
      // The lines it writes take the target's own line ends.
      Check::goes_with(kEolOption)}},
};

// The result of the search is used without testing for the end, which holds because each value of
// Mode has a row in kModes. A new mode needs its row before this may be called with it.
const common::ModeRow& mode_row(Mode mode) {
    return *std::find_if(kModes.begin(), kModes.end(),
                         [mode](const common::ModeRow& row) { return row.mode == mode; });
}

// Goes from the general to the particular and stops at the first answer: what the parser itself
// found, options given twice, the choice of mode, then that mode's checks. The Request is filled
// last.
Parsed parse(const common::OptionsRead& options) {
    // run() is also false for help and version, so these are answered even when no mode is named.
    if (!options.read().run()) return {{}, options.read()};
    if (const common::ArgumentsRead once = options.once(); !once.run()) return {{}, once};
    const ModeChoice choice = choose_mode(
        options.is_set(QStringLiteral("convert")), options.is_set(QStringLiteral("reverse")),
        options.is_set(QStringLiteral("colours")), options.is_set(QStringLiteral("tiles")),
        options.is_set(QStringLiteral("update")), options.is_set(QStringLiteral("from")));
    if (!choice.mode) return {{}, common::usage_fault(choice.fault)};
    if (const QString fault = common::mode_fault(options, mode_row(*choice.mode));
        !fault.isEmpty()) {
        return {{}, common::usage_fault(fault)};
    }
    Request request;
    request.mode = *choice.mode;
    // first() must not be called on an empty list. The mode's checks have made sure of exactly one
    // file wherever --from is absent.
    request.input = options.is_set(QStringLiteral("from")) ? options.value(QStringLiteral("from"))
                                                           : options.files().first();
    request.tiles = options.is_set(QStringLiteral("tiles"));
    request.indexed = options.is_set(QStringLiteral("indexed"));
    request.table = options.value(QStringLiteral("table"));
    // The default is standard output. --reverse does not reach it, since its checks require -o.
    request.output = options.value(QStringLiteral("o"), QStringLiteral("-"));
    request.label = label_of(options);
    if (options.is_set(QStringLiteral("add-missing"))) {
        request.add_missing =
            options.is_set(kNearestOption) ? NewValues::Nearest : NewValues::NextFree;
    }
    request.target = options.value(QStringLiteral("update"));
    // A number out of range has been refused by now, so 0 is left to mean that --columns was
    // absent.
    request.columns = columns_of(options).value_or(0);
    request.eol = common::line_ends_of(options);
    return {request, {}};
}

// The table comes first because conversion_table() also refuses an output that would overwrite an
// input, and that should be known before the picture is decoded. A table that is not there is a
// fault here, where list_colours() takes it as empty: a conversion needs a value for its colours.
int convert(const Request& request) {
    const std::optional<ColourTable> table = conversion_table(
        request.table, request.input, request.output, MissingTable::Fault, request.indexed);
    if (!table) return common::kExitInputFault;
    const std::optional<SheetInput> sheet =
        read_sheet(request.input, request.tiles, request.indexed);
    if (!sheet) return common::kExitInputFault;
    // The whole text is made before the output is opened, so a missing colour leaves an existing
    // output file as it was.
    const std::optional<std::string> text = convert_sheet(*sheet, *table, request.label);
    if (!text) return common::kExitInputFault;
    // The line ends are set in one pass over the finished text, labels and tile lines included.
    return common::report(write_output(
        request.output, QByteArray::fromStdString(common::in_line_ends(*text, request.eol))));
}

}  // namespace

// Copies from kOptions, which is initialised before main() is entered. An Arguments that is itself
// a global in another source file could be built before kOptions is.
Arguments::Arguments(int argc, char* argv[])
    : options_(kOptions, with_add_missing_read(common::arguments_from_bytes(argc, argv))) {}

// "pixdeck a.png --table T" gives the window both names and "pixdeck" alone gives it two empty
// ones, while "pixdeck a.png b.png" gives nothing and goes to the command line.
std::optional<WindowStart> Arguments::window_start() const {
    // Help, version and arguments that could not be parsed are answered on the command line,
    // without a window.
    if (!options_.read().run()) return std::nullopt;
    // Any option but --table, or more than one picture, is for the command line, which tells
    // what is wrong with it.
    for (const common::OptionRow& row : options_.rows()) {
        if (row.name != QLatin1String("table") && options_.is_set(row.name)) return std::nullopt;
    }
    if (options_.count(QStringLiteral("table")) > 1 || options_.files().size() > 1) {
        return std::nullopt;
    }
    // value(0) gives an empty string when no picture is named, where first() would need a file in
    // the list.
    return WindowStart{options_.files().value(0), options_.value(QStringLiteral("table"))};
}

int run_command_line(int argc, char* argv[], const Arguments& arguments) {
    const common::CommandLine command_line(
        argc, argv, {QStringLiteral("pixdeck"), QStringLiteral(PIXDECK_VERSION), kUsage});
    const Parsed parsed = parse(arguments.options());
    // Covers help and version as well as faults; the exit code is the one that answer() returns.
    if (!parsed.request) return command_line.answer(parsed.read);
    const Request& request = *parsed.request;
    switch (request.mode) {
        case kReverse:
            // The braces fill the parameter by position. The input, table and output are all
            // QString, so two of them exchanged would still compile.
            return reverse_db_lines({request.input, request.table, request.output, request.label,
                                     request.tiles, request.columns});
        case kColours:
            if (request.add_missing) {
                return add_missing_colours(request.input, request.table, request.tiles,
                                           *request.add_missing);
            }
            return list_colours(request.input, request.table, request.tiles, request.output,
                                request.indexed);
        case kUpdate:
            return update_sprite(request.target, request.input, request.table, request.tiles,
                                 request.label, request.indexed);
        // Leaves the switch for the return below it. There is no default case, so a compiler that
        // warns about unhandled enumerators can point here when a Mode is added.
        case kConvert:
            break;
    }
    return convert(request);
}

}  // namespace pixdeck
