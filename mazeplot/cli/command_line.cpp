/*
 * Turns the program's arguments into one call of a command and returns its exit status. Two tables
 * drive the reading: one lists the options with the modes that take them, the other lists each
 * mode with the checks its options must pass. parse goes through both and yields either a complete
 * Request or the answer to give instead, such as the help text or a usage fault. run_command_line
 * then hands each mode the fields it needs, so the commands can rely on the checks having been
 * made.
 */
#include "command_line.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check_command.h"
#include "cli_levels.h"
#include "cli_output.h"
#include "common/asm/asm_syntax.h"
#include "common/cli/command_line_run.h"
#include "common/cli/line_ends.h"
#include "common/cli/option_table.h"
#include "common/cli/picture_output.h"
#include "common/files/output_check.h"
#include "common/files/regular_file.h"
#include "diff_command.h"
#include "level_code_writer.h"
#include "level_grid.h"
#include "merge_command.h"
#include "picture_commands.h"
#include "text_command.h"
#include "tiled_map_output.h"
#include "update_command.h"

namespace mazeplot {

namespace {

// Written by hand beside kOptions and kModes, and not built from them: an option or mode added
// there needs its lines here too.
const QString kUsage = QStringLiteral(
    "Usage: mazeplot [FILE]\n"
    "       mazeplot --check FILE...\n"
    "       mazeplot --render FILE -o PICTURE.png [--grid] [--level LABEL] [--paste]\n"
    "       mazeplot --code [--label LABEL] [--level LABEL] [--paste] [-o OUT] [--eol lf]\n"
    "                FILE\n"
    "       mazeplot --sheet FILE... -o PICTURE.png [--paste]\n"
    "       mazeplot --update TARGET --from LEVEL.inc [--level LABEL]\n"
    "       mazeplot --tmx FILE [--level LABEL] [--paste] -o MAP.tmx\n"
    "       mazeplot --text [--no-file] FILE...\n"
    "       mazeplot --merge BASE OURS THEIRS [-o OUT] [--name PATH]\n"
    "       mazeplot --diff OLD NEW [--level LABEL] [-o PICTURE.png]\n"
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
    "  --eol lf         with --code: end the lines in LF (default: crlf, CR LF)\n"
    "  --level LABEL    with --code, --render, --update and --tmx: the level of that label\n"
    "                   (default: the file's first)\n"
    "  --sheet FILE...  draw every level of the files on one picture, each with its label\n"
    "  --update TARGET  write the level of --from LEVEL.inc into TARGET in place of\n"
    "                   TARGET's block of the same label; every other byte stays\n"
    "  --tmx FILE       write the level as a Tiled map (-o MAP.tmx, or .tmj for JSON), with\n"
    "                   its tileset's picture mazeplot-cells.png beside it\n"
    "  --paste          with --render, --code, --sheet and --tmx: read a file without a\n"
    "                   level block as Load reads a paste\n"
    "  --text FILE...   print each level as text: a line \"LABEL (FILE:LINE)\", then its 29\n"
    "                   rows of 40 cells (. empty, a apple, m mine, # stone, @ head), then an\n"
    "                   empty line: the text git diff shows through a textconv\n"
    "  --no-file        with --text: the line of each label without the file, \"LABEL (line\n"
    "                   LINE)\", so that two copies of one file give the same text\n"
    "  --merge BASE OURS THEIRS  join the changes OURS and THEIRS made to BASE, as git's\n"
    "                   merge driver does (OUT is OURS by default): levels by label, cells\n"
    "                   changed on one side take that side's kind, the text around the\n"
    "                   level blocks merged as git merge-file merges it; a cell both sides\n"
    "                   changed is named, keeps our kind, and makes the exit status 1\n"
    "  --name PATH      with --merge: the file the three stand for (git's %P), which\n"
    "                   messages name and whose suffix tells a map\n"
    "  --diff OLD NEW   compare the levels cell by cell: with -o, draw NEW's level as the\n"
    "                   field shows it, each cell that differs from OLD framed; else print\n"
    "                   the --text of both side by side, the changed cells marked with ^\n"
    "                   (levels paired by label); exit 0 the same, 1 different\n"
    "  -o OUT           the output file (\"-\" for the standard output, where --code writes\n"
    "                   by default); written whole or not at all\n"
    "  -h, --help       show this text\n"
    "  -v, --version    show the program's version\n");

// Each mode a bit, so that an option's row can name every mode that takes it.
enum Mode : unsigned {
    // Each value is a power of two of its own, so modes can be joined in one mask: kRender | kCode
    // is 2 | 4 = 6. A new mode takes the next free bit, 512. A Request holds a single one of them,
    // never a mask.
    kCheck = 1,
    kRender = 2,
    kCode = 4,
    kSheet = 8,
    kUpdate = 16,
    kTmx = 32,
    kText = 64,
    kMerge = 128,
    kDiff = 256
};

using Role = common::OptionRow::Role;
using Check = common::ModeCheck;

// Every option and the modes that take it, those with a value in the order a repeated one is
// looked for.
const std::vector<common::OptionRow> kOptions = {
    {QStringLiteral("check"), {}, kCheck, Role::Mode},
    {QStringLiteral("render"), {}, kRender, Role::Mode},
    {QStringLiteral("code"), {}, kCode, Role::Mode},
    {QStringLiteral("sheet"), {}, kSheet, Role::Mode},
    {QStringLiteral("update"), {}, kUpdate, Role::Mode},
    {QStringLiteral("tmx"), {}, kTmx, Role::Mode},
    {QStringLiteral("text"), {}, kText, Role::Mode},
    {QStringLiteral("merge"), {}, kMerge, Role::Mode},
    {QStringLiteral("diff"), {}, kDiff, Role::Mode},
    {QStringLiteral("grid"), {}, kRender},
    {QStringLiteral("label"), QStringLiteral("LABEL"), kCode},
    {QStringLiteral("level"), QStringLiteral("LABEL"), kRender | kCode | kUpdate | kTmx | kDiff},
    {QStringLiteral("from"), QStringLiteral("FILE"), kUpdate, Role::Companion},
    {QStringLiteral("o"), QStringLiteral("OUT"), kRender | kCode | kSheet | kTmx | kMerge | kDiff},
    {QStringLiteral("paste"), {}, kRender | kCode | kSheet | kTmx},
    {QStringLiteral("no-file"), {}, kText},
    {QString::fromLatin1(common::kLineEndsOption), QStringLiteral("STYLE"), kCode},
    {QStringLiteral("name"), QStringLiteral("PATH"), kMerge},
};

// Whether text holds a character that ends a line, as the Level ID box never does.
bool holds_line_break(const QString& text) {
    // Beyond LF and CR this covers the vertical tab, the form feed, the next-line character U+0085
    // and Unicode's line and paragraph separators, so a label pasted from other text is caught as
    // well.
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            return true;
        }
    }
    return false;
}

// The check that -o names a picture that can be written.
common::ModeCheck picture_output() {
    // Shared by --render and --sheet, which both list it after the check that -o is there at all.
    // --diff tests its picture itself, because -o is optional there.
    return Check::custom([](const common::OptionsRead& options) {
        // As in every custom check here, an empty text means the options pass, and any other text
        // becomes the usage fault.
        const QString output = options.value(QStringLiteral("o"));
        return can_write_picture(output) ? QString() : common::unknown_picture_kind(output);
    });
}

// Every mode and the checks of its options, in the order they are made.
const std::vector<common::ModeRow> kModes = {
    {kCheck,
     QStringLiteral("check"),
     {Check::at_least_one_file(QStringLiteral("level file")), Check::takes_no()}},
    {kRender,
     QStringLiteral("render"),
     {Check::exactly_one_file(QStringLiteral("level file")),
      Check::needs(QStringLiteral("o"), QStringLiteral("PICTURE.png")), picture_output(),
      Check::takes_no()}},
    {kCode,
     QStringLiteral("code"),
     {Check::exactly_one_file(QStringLiteral("level file")), Check::takes_no(),
      Check::custom([](const common::OptionsRead& options) {
          // Without --label there is nothing to test: write_code then uses the label the level has
          // in its file.
          const std::optional<QString> label = options.optional_value(QStringLiteral("label"));
          if (!label) return QString();
          // Asked before the test of the label's form, so that a line break gets a message of its
          // own.
          if (holds_line_break(*label)) {
              return QStringLiteral(
                  "The label holds a line break; the level code's first line cannot hold one.");
          }
          // The label becomes the start of the written level code, so it has to have the form of a
          // label there. The message names what is wrong with it.
          if (!common::is_label_head(label->toStdString())) {
              return QStringLiteral("--label %1.")
                  .arg(QString::fromStdString(common::no_label_message(label->toStdString())));
          }
          return QString();
      }),
      common::line_ends_check()}},
    {kSheet,
     QStringLiteral("sheet"),
     {Check::at_least_one_file(QStringLiteral("level file")),
      Check::needs(QStringLiteral("o"), QStringLiteral("PICTURE.png")), picture_output(),
      Check::takes_no()}},
    {kUpdate,
     QStringLiteral("update"),
     {Check::exactly_one_file(QStringLiteral("target file")),
      // The target is read and written back, which standard input cannot be.
      Check::custom([](const common::OptionsRead& options) {
          // Reads the first file, so it has to stay behind the check for exactly one file in this
          // list.
          return common::is_standard_input(options.files().first())
                     ? QStringLiteral(
                           "--update writes the target file itself: name a file, "
                           "not \"-\".")
                     : QString();
      }),
      Check::needs(QStringLiteral("from"), QStringLiteral("LEVEL.inc")), Check::takes_no()}},
    {kTmx,
     QStringLiteral("tmx"),
     {Check::exactly_one_file(QStringLiteral("level file")),
      Check::custom([](const common::OptionsRead& options) {
          // No Check::needs stands before this one, so its message names both the option and the
          // suffixes it accepts.
          return is_map_output(options.value(QStringLiteral("o")))
                     ? QString()
                     : QStringLiteral("--tmx needs -o MAP.tmx, or MAP.tmj for a JSON map.");
      }),
      Check::takes_no()}},
    {kText,
     QStringLiteral("text"),
     {Check::at_least_one_file(QStringLiteral("level file")), Check::takes_no()}},
    {kMerge,
     QStringLiteral("merge"),
     {Check::custom([](const common::OptionsRead& options) {
          // merge_files takes the three files by index without looking at their number, so this
          // count is what it rests on. Their order on the command line is their meaning: base,
          // ours, theirs.
          return options.files().size() == 3
                     ? QString()
                     : QStringLiteral("--merge needs three files: BASE OURS THEIRS.");
      }),
      Check::takes_no()}},
    {kDiff,
     QStringLiteral("diff"),
     {Check::custom([](const common::OptionsRead& options) {
          // The dispatch reads the files at index 0 and 1 without a test of its own and depends on
          // this count.
          return options.files().size() == 2 ? QString()
                                             : QStringLiteral("--diff needs two files: OLD NEW.");
      }),
      Check::custom([](const common::OptionsRead& options) {
          // The suffix matters only when -o is given; without it the comparison is printed as text
          // and no picture is written.
          return !options.is_set(QStringLiteral("o")) ||
                         can_write_picture(options.value(QStringLiteral("o")))
                     ? QString()
                     : common::unknown_picture_kind(options.value(QStringLiteral("o")));
      }),
      Check::takes_no()}},
};

// The options of all modes side by side. A field whose option was not given keeps a neutral value,
// and the dispatch passes on only the fields its mode uses.
struct Request {
    Mode mode = kCheck;
    QStringList files;
    // Holds "-" both when the user typed it and when -o is absent; output_given tells the two
    // apart.
    QString output;
    bool grid = false;
    // The label to write, while `level` is the label to look for. Unset is not the same as empty:
    // it means that the level's own label is kept.
    std::optional<QString> label;
    std::optional<QString> level;
    QString from;
    Paste paste = Paste::Refused;
    bool with_file = true;
    common::LineEnds eol = common::LineEnds::CrLf;
    // Needed by --merge and --diff, for which a missing -o means something other than standard
    // output.
    bool output_given = false;
    QString name;
};

// What the arguments ask for: a request, or the help text, the version, or a usage fault.
struct Parsed {
    // Set only when every check has passed. Otherwise `read` says what to answer, and it has no
    // meaning while a request is there.
    std::optional<Request> request;
    common::ArgumentsRead read;
};

// The mode options' names, as the fault of naming none or several lists them.
QString mode_names() {
    // Built from kModes, so the fault's list follows the table when a mode is added.
    QStringList names;
    for (const common::ModeRow& mode : kModes) names << common::shown_option(mode.option);
    return common::listed(names, QStringLiteral("and"));
}

// The steps go from the general to the particular, and the first fault ends them: the arguments as
// such, then the number of modes, then repeated options, then the checks of the one mode. The
// request is filled in last, when its files and values are known to fit the mode.
Parsed parse(const QStringList& arguments) {
    const common::OptionsRead options(kOptions, arguments);
    // Also the way out for help and version, which therefore need no mode beside them.
    if (!options.read().run()) {
        return {{}, options.read()};
    }
    // The pointers lead into kModes, which lasts as long as the program. Exactly one is wanted:
    // "--check --text a.inc" gives two and "-o out.png a.inc" gives none, and each case has its
    // own wording.
    const std::vector<const common::ModeRow*> modes = common::modes_given(options, kModes);
    if (modes.size() != 1) {
        return {{},
                common::usage_fault((modes.empty() ? QStringLiteral("Name one of %1.")
                                                   : QStringLiteral("Name only one of %1."))
                                        .arg(mode_names()))};
    }
    if (const common::ArgumentsRead once = options.once(); !once.run()) {
        return {{}, once};
    }
    // Has to come before the request is built and used: the commands take files by position on the
    // strength of these checks.
    if (const QString fault = common::mode_fault(options, *modes.front()); !fault.isEmpty()) {
        return {{}, common::usage_fault(fault)};
    }
    Request request;
    // The row keeps its mode as a plain number. Each row of kModes is built from one enumerator,
    // so the cast gives one of the values the dispatch knows.
    request.mode = static_cast<Mode>(modes.front()->mode);
    request.files = options.files();
    // --code writes to the standard output by default; the other modes that write need -o.
    request.output = options.value(QStringLiteral("o"), QStringLiteral("-"));
    // From here on options are read without asking which mode is running; one that was not given
    // simply yields its default.
    request.grid = options.is_set(QStringLiteral("grid"));
    request.label = options.optional_value(QStringLiteral("label"));
    request.level = options.optional_value(QStringLiteral("level"));
    request.from = options.value(QStringLiteral("from"));
    request.paste = options.is_set(QStringLiteral("paste")) ? Paste::Read : Paste::Refused;
    request.with_file = !options.is_set(QStringLiteral("no-file"));
    request.eol = common::line_ends_of(options);
    request.output_given = options.is_set(QStringLiteral("o"));
    request.name = options.value(QStringLiteral("name"));
    return {request, {}};
}

// The output is examined before the input is read, so a refused output costs no work and nothing
// is written. The input files are passed along because the refusal depends on them too.
int write_code(const Request& request) {
    if (const QString refused = common::output_refusal(request.output, request.files);
        !refused.isEmpty()) {
        return common::report(refused);
    }
    const auto level = chosen_level(request.files.first(), request.level, request.paste);
    // chosen_level has already printed the reason, so only the status is left to give.
    if (!level) {
        return common::kExitInputFault;
    }
    // --level picks and --label renames: with "--level LEVEL_2 --label MAZE" the level found as
    // LEVEL_2 is written under the label MAZE.
    const std::string label = request.label ? request.label->toStdString() : level->second;
    // The line ends are set on the finished code, just before writing. An empty text from the
    // writer means that all was written, and report turns either result into the exit status.
    return common::report(write_level_output(
        request.output, common::in_line_ends(level_code(level->first, label), request.eol)));
}

// Takes the same steps in the same order as write_code, but the level always goes out with the
// label it has in its file, since --label belongs to --code alone.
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

// Relies on the mode's check for exactly three files.
int merge_files(const Request& request) {
    const QStringList& files = request.files;
    // Without -o the result replaces OURS. An explicit "-o -" has the same text in `output`, but
    // output_given is true, so it is kept and passed on as "-".
    const QString output =
        request.output == QLatin1String("-") && !request.output_given ? files[1] : request.output;
    return merge_levels(files[0], files[1], files[2], output, request.name);
}

}  // namespace

// Decides between the editor and a command. No argument, or a single one that does not begin with
// "-", opens the editor: "maze.inc" gives false, "--help" and a lone "-" give true. Two or more
// arguments always go to the command line, so two plain file names end in the fault that asks for
// a mode. An empty single argument is read as far as its closing null character and gives false.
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
    // Covers help, version and usage faults alike; `read` carries which of them it is.
    if (!parsed.request) {
        return command_line.answer(parsed.read);
    }
    // There is no default branch, so that a compiler which warns about unhandled enumerators can
    // point out a new mode missing here. Every case returns, and none falls into the next.
    switch (parsed.request->mode) {
        case kCheck:
            return check_files(parsed.request->files);
        case kSheet:
            return draw_sheet(parsed.request->files, parsed.request->output, parsed.request->paste);
        case kUpdate:
            // No paste setting is passed, as --update does not take that option.
            return update_level(parsed.request->files.first(), parsed.request->from,
                                parsed.request->level);
        case kRender:
            return render_level(parsed.request->files.first(), parsed.request->level,
                                parsed.request->grid, parsed.request->output,
                                parsed.request->paste);
        case kCode:
            return write_code(*parsed.request);
        case kTmx:
            return write_map(*parsed.request);
        case kText:
            return print_level_text(parsed.request->files, parsed.request->with_file);
        case kMerge:
            return merge_files(*parsed.request);
        case kDiff:
            // The output is passed only when -o was given. The stored default "-" would otherwise
            // look like a wish for a picture, where the text comparison is meant.
            return diff_levels(
                parsed.request->files[0], parsed.request->files[1], parsed.request->level,
                parsed.request->output_given ? std::optional<QString>(parsed.request->output)
                                             : std::nullopt);
    }
    // Reached only with a mode outside the cases above, which parse does not produce; the function
    // still has to return a value on this path.
    return common::kExitUsage;
}

}  // namespace mazeplot
