/*
 * Reads a command line against a table of options and words the usage faults from the same rows.
 * The constructor parses once, and the queries then look only at that result. Modes and options
 * meet through bit masks: an option belongs to a mode when their `modes` bits overlap.
 * modes_given() finds which modes were asked for, and mode_fault() then tests one of them,
 * stopping at the first fault.
 */
#include "common/cli/option_table.h"

#include <algorithm>

namespace common {

namespace {

// The row's own name goes first and its aliases after it, so all of them reach one option. An
// empty value name makes a switch, which takes no value from the arguments.
QCommandLineOption option_of(const OptionRow& row) {
    const QStringList names = QStringList{row.name} + row.aliases;
    return row.value.isEmpty() ? QCommandLineOption(names)
                               : QCommandLineOption(names, QString(), row.value);
}

}  // namespace

QString shown_option(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString listed(const QStringList& items, const QString& last) {
    // None gives an empty text and one gives itself; the join below needs at least two, or `last`
    // would stand with nothing before it.
    if (items.size() < 2) return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + u' ' + last + u' ' +
           items.last();
}

OptionsRead::OptionsRead(const std::vector<OptionRow>& rows, const QStringList& arguments)
    : rows_(rows) {
    // options_ is filled in the order of rows_, so one index reaches a row and its option in both;
    // once() relies on that.
    for (const OptionRow& row : rows_) options_.push_back(option_of(row));
    parser_.addOptions({options_.begin(), options_.end()});
    // Parsing comes last, after the table's options are known to the parser, or they would be
    // reported as unknown.
    read_ = read_options(parser_, arguments);
}

ArgumentsRead OptionsRead::once() const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Switches are skipped, so repeating one is no fault. read_once() gets just the repeated
        // option, which makes the fault name the first one in table order.
        if (!rows_[i].value.isEmpty() && parser_.values(options_[i]).size() > 1) {
            return read_once(parser_, {options_[i]});
        }
    }
    return {};
}

const OptionRow& OptionsRead::row(const QString& name) const {
    // The result of the search is dereferenced unchecked, so `name` must be a row's main name; an
    // alias is not found here.
    return *std::find_if(rows_.begin(), rows_.end(),
                         [&name](const OptionRow& row) { return row.name == name; });
}

bool OptionsRead::is_set(const QString& name) const { return parser_.isSet(name); }

QString OptionsRead::value(const QString& name, const QString& otherwise) const {
    // Asking isSet() first keeps an option given with an empty value apart from one not given,
    // which yields `otherwise`.
    return parser_.isSet(name) ? parser_.value(name) : otherwise;
}

std::optional<QString> OptionsRead::optional_value(const QString& name) const {
    if (!parser_.isSet(name)) return std::nullopt;
    return parser_.value(name);
}

qsizetype OptionsRead::count(const QString& name) const { return parser_.values(name).size(); }

QStringList OptionsRead::modes_taking(const QString& name) const {
    const unsigned taking = row(name).modes;
    QStringList modes;
    for (const OptionRow& mode : rows_) {
        // With modes of bits 1, 2 and 4, an option whose mask is 3 is taken by the first two: 3 &
        // 4 is 0, so the third is left out.
        if (mode.role == OptionRow::Role::Mode && (mode.modes & taking) != 0) {
            modes << shown_option(mode.name);
        }
    }
    return modes;
}

std::vector<const ModeRow*> modes_given(const OptionsRead& options,
                                        const std::vector<ModeRow>& modes) {
    std::vector<const ModeRow*> given;
    for (const ModeRow& mode : modes) {
        // The pointers lead into `modes`, which must outlive the result and stay unchanged.
        if (options.is_set(mode.option)) given.push_back(&mode);
    }
    return given;
}

QString mode_fault(const OptionsRead& options, const ModeRow& mode) {
    const QString named = shown_option(mode.option);
    for (const OptionRow& row : options.rows()) {
        // Companions are refused before any check runs, so the message points to the right mode
        // rather than to a missing file. If --from has mask 2 and the mode's bit is 4, the masks
        // share nothing and the fault is "Only --update takes --from."
        if (row.role == OptionRow::Role::Companion && (row.modes & mode.mode) == 0 &&
            options.is_set(row.name)) {
            return QStringLiteral("Only %1 takes %2.")
                .arg(listed(options.modes_taking(row.name), QStringLiteral("and")),
                     shown_option(row.name));
        }
    }
    const qsizetype files = options.files().size();
    for (const ModeCheck& check : mode.checks) {
        switch (check.kind) {
            case ModeCheck::Kind::AtLeastOneFile:
                if (files == 0)
                    return QStringLiteral("%1 needs at least one %2.").arg(named, check.text);
                break;
            case ModeCheck::Kind::ExactlyOneFile:
                // No file at all fails here as well as two or more.
                if (files != 1)
                    return QStringLiteral("%1 needs exactly one %2.").arg(named, check.text);
                break;
            case ModeCheck::Kind::Needs:
                if (!options.is_set(check.option)) {
                    return QStringLiteral("%1 needs %2 %3.")
                        .arg(named, shown_option(check.option), check.text);
                }
                break;
            case ModeCheck::Kind::TakesNo: {
                QStringList refused = check.options;
                // An empty list stands for every setting whose mask lacks this mode's bit, so a
                // setting added to the table is refused without touching the check.
                if (refused.isEmpty()) {
                    for (const OptionRow& row : options.rows()) {
                        if (row.role == OptionRow::Role::Setting && (row.modes & mode.mode) == 0) {
                            refused << row.name;
                        }
                    }
                    // Named as --help lists them: the short options first.
                    std::stable_sort(refused.begin(), refused.end(),
                                     [](const QString& a, const QString& b) {
                                         // Only short against long is compared; the stable sort
                                         // leaves the table's order within each group, so "grid",
                                         // "o", "label" becomes "o", "grid", "label".
                                         return a.size() == 1 && b.size() > 1;
                                     });
                }
                QStringList shown;
                bool given = false;
                for (const QString& name : refused) {
                    shown << shown_option(name);
                    // One refused option is enough for the fault, but the loop goes on, because
                    // the message lists them all and not just the one given.
                    given = given || options.is_set(name);
                }
                if (given)
                    return QStringLiteral("%1 takes no %2.")
                        .arg(named, listed(shown, QStringLiteral("or")));
                break;
            }
            case ModeCheck::Kind::GoesWith:
                // The row is looked up before is_set(), so the option must be in the table even
                // when it was not given.
                if ((options.row(check.option).modes & mode.mode) == 0 &&
                    options.is_set(check.option)) {
                    return QStringLiteral("%1 goes with %2.")
                        .arg(shown_option(check.option),
                             listed(options.modes_taking(check.option), QStringLiteral("or")));
                }
                break;
            case ModeCheck::Kind::Custom:
                // The test's text is returned as it stands, so it has to be a whole sentence; an
                // empty one lets the next check run.
                if (QString fault = check.test(options); !fault.isEmpty()) return fault;
                break;
        }
    }
    return {};
}

}  // namespace common
