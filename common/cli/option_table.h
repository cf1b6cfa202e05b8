// A command line as two tables: its options, each with the modes it belongs to, and its modes,
// each with the checks its options must pass, run in order. A new command is a row of each and
// its checks; the messages come from the rows.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/cli/command_line_run.h"

namespace common {

// One option of a program.
struct OptionRow {
    // Its name without dashes: "check", or "o" for -o.
    QString name;
    // The name of its value ("FILE"); empty for a switch.
    QString value;
    // The modes that take it, one bit each; a mode's own option has that mode's bit alone.
    unsigned modes = 0;
    enum class Role {
        // The option names a mode (--check).
        Mode,
        // The option sets how a mode runs (-o, --grid).
        Setting,
        // The option completes the one mode it belongs to (--update's --from): every other mode
        // refuses it before anything else, "Only --update takes --from.".
        Companion,
    };
    Role role = Role::Setting;
    // Other names the option answers to ("colors" beside "colours"); messages use `name`.
    QStringList aliases = {};
};

// An option as messages show it: "-o", "--check".
QString shown_option(const QString& name);

// `items` joined by commas, with `last` ("and", "or") before the last one: "a, b or c".
QString listed(const QStringList& items, const QString& last);

// The arguments read against a program's table of options.
class OptionsRead {
  public:
    // Reads `arguments` (the program's name first) against `rows`, with -h, --help, -v and
    // --version beside them.
    OptionsRead(const std::vector<OptionRow>& rows, const QStringList& arguments);

    // What the options both command lines share ask for, or the fault Qt's parser found.
    const ArgumentsRead& read() const { return read_; }
    // A fault when an option that takes a value was given more than once (the first such in the
    // table's order), else Run.
    ArgumentsRead once() const;

    bool is_set(const QString& name) const;
    // The option's value; `otherwise` when it was not given.
    QString value(const QString& name, const QString& otherwise = {}) const;
    std::optional<QString> optional_value(const QString& name) const;
    // How many times the option was given.
    qsizetype count(const QString& name) const;
    // The arguments that are no option: the files.
    QStringList files() const { return parser_.positionalArguments(); }
    // The options of the modes that take the option `name`, in the table's order, as messages
    // show them: "--convert", "--update".
    QStringList modes_taking(const QString& name) const;

    const std::vector<OptionRow>& rows() const { return rows_; }
    // The row of the option `name`, which the table must hold.
    const OptionRow& row(const QString& name) const;

  private:
    std::vector<OptionRow> rows_;
    std::vector<QCommandLineOption> options_;
    QCommandLineParser parser_;
    ArgumentsRead read_;
};

// One check of a mode's options. The first check of a mode that fails gives its usage fault.
struct ModeCheck {
    enum class Kind {
        // The files: at least one, or exactly one; "--check needs at least one level file."
        AtLeastOneFile,
        ExactlyOneFile,
        // "--update needs --from LEVEL.inc." when `option` is missing; `text` names its value.
        Needs,
        // "--check takes no -o, --grid, --label or --level." when one of `options` was given;
        // with no options named, every setting of the table that the mode does not take, the
        // short options first and then in the table's order.
        TakesNo,
        // "--label goes with --convert or --update." when `option`, which the mode does not take,
        // was given.
        GoesWith,
        // Whatever `test` says is wrong, or nothing.
        Custom,
    };
    Kind kind = Kind::Custom;
    // The file's kind ("level file") or the value that Needs names ("PICTURE.png").
    QString text;
    QString option;
    QStringList options;
    std::function<QString(const OptionsRead&)> test;

    static ModeCheck at_least_one_file(const QString& kind) {
        return {Kind::AtLeastOneFile, kind, {}, {}, {}};
    }
    static ModeCheck exactly_one_file(const QString& kind) {
        return {Kind::ExactlyOneFile, kind, {}, {}, {}};
    }
    static ModeCheck needs(const QString& option, const QString& value) {
        return {Kind::Needs, value, option, {}, {}};
    }
    static ModeCheck takes_no(const QStringList& options = {}) {
        return {Kind::TakesNo, {}, {}, options, {}};
    }
    static ModeCheck goes_with(const QString& option) {
        return {Kind::GoesWith, {}, option, {}, {}};
    }
    static ModeCheck custom(std::function<QString(const OptionsRead&)> test) {
        return {Kind::Custom, {}, {}, {}, std::move(test)};
    }
};

// A mode and its checks.
struct ModeRow {
    // The mode's bit and its option's name.
    unsigned mode = 0;
    QString option;
    std::vector<ModeCheck> checks;
};

// The usage fault of `mode`'s options in `options`: a companion of another mode first, then the
// mode's checks in order; empty when they pass.
QString mode_fault(const OptionsRead& options, const ModeRow& mode);

// The mode rows whose option was given.
std::vector<const ModeRow*> modes_given(const OptionsRead& options,
                                        const std::vector<ModeRow>& modes);

}  // namespace common
