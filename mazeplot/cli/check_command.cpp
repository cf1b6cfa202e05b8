/*
 * Checks files one by one and turns what the reader found into text and an exit status. For each
 * file the level lines and the file's total go to standard output in one write, and only then the
 * findings go to standard error. A file that cannot be read ends there, with its reason already
 * printed by read_levels. Findings past the limit are counted and summed up in one closing
 * message.
 */
#include "check_command.h"

#include <QStringList>

#include "cli_levels.h"
#include "cli_output.h"
#include "kind_counts.h"

namespace mazeplot {

namespace {

// The count of things with its noun, "1 stone", "2 stones".
QString counted(int count, const char* noun) {
    // Only a count of exactly 1 goes without the "s", so 0 gives "0 apples".
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(noun),
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

// Severity and message go in by one call, so a "%1" inside the message stays as it is.
QString finding(const QString& path, const Diagnostic& d) {
    return QStringLiteral("%1:%2:%3: %4: %5")
        .arg(path)
        .arg(d.line)
        .arg(d.column)
        .arg(d.severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning"),
             common::escaped_controls(QString::fromStdString(d.message)));
}

// "FILE: error: 5 more errors and 1 more warning are not shown".
QString left_out_message(const QString& path, const FindingCount& left_out) {
    // A kind with nothing left out is not named: 5 errors and 0 warnings give "5 more errors are
    // not shown".
    QStringList parts;
    if (left_out.errors > 0) parts << counted(static_cast<int>(left_out.errors), "more error");
    if (left_out.warnings > 0) {
        parts << counted(static_cast<int>(left_out.warnings), "more warning");
    }
    // The line counts as an error as soon as one error is left out. The verb follows the sum, so 1
    // error and 1 warning take "are".
    return QStringLiteral("%1: %2: %3 %4 not shown")
        .arg(path, left_out.errors > 0 ? QStringLiteral("error") : QStringLiteral("warning"),
             parts.join(QStringLiteral(" and ")),
             left_out.errors + left_out.warnings == 1 ? QStringLiteral("is")
                                                      : QStringLiteral("are"));
}

// Checks one file; false when it could not be read or holds a finding.
bool check_file(const QString& path) {
    const OpenedFile file = read_levels(path, Warnings::Found, Paste::Refused);
    if (!file.ok()) {
        return false;
    }
    bool clean = true;
    QString out;
    // Gathered over the whole file, because source_findings looks at the places of all its levels
    // together.
    std::vector<LabelPlace> places;
    for (const Level& level : file.levels) {
        const KindCounts counts = count_kinds(level.grid);
        out += QStringLiteral("%1:%2: %3: %4, %5, %6\n")
                   .arg(path)
                   .arg(level.lines.first)
                   .arg(common::escaped_controls(level.label), counted(counts.apples, "apple"),
                        counted(counts.mines, "mine"), counted(counts.stones, "stone"));
        places.push_back({level.label.toStdString(), static_cast<std::size_t>(level.lines.first),
                          static_cast<std::size_t>(level.label_column), level.scope});
    }
    const int count = static_cast<int>(file.levels.size());
    out += QStringLiteral("%1: %2, %3 x %4 bytes\n")
               .arg(path, counted(count, "level"))
               .arg(count)
               .arg(kLevelBytes);
    // A failed write makes the file count as faulty, but its findings are still reported.
    if (const QString fault = common::write_standard_output(out); !fault.isEmpty()) {
        common::print_message(fault);
        clean = false;
    }
    // The first findings are printed, the others counted, as the read kept and counted them.
    FindingCount left_out = file.findings_left_out;
    std::size_t printed = 0;
    const auto report = [&](const Diagnostic& d) {
        clean = false;
        // The limit runs over the levels' own findings and those of source_findings together. Past
        // it a finding only raises the count that the closing message gives.
        if (printed == kFindingsKept) {
            ++(d.severity == Severity::Error ? left_out.errors : left_out.warnings);
            return;
        }
        common::print_message(finding(path, d));
        ++printed;
    };
    for (const Level& level : file.levels) {
        for (const Diagnostic& d : level.diagnostics) report(d);
    }
    for (const Diagnostic& d : source_findings(places)) report(d);
    if (left_out.errors + left_out.warnings > 0) {
        common::print_message(left_out_message(path, left_out));
        // Needed for findings the read itself left out, which never pass through report.
        clean = false;
    }
    return clean;
}

}  // namespace

int check_files(const QStringList& files) {
    int status = common::kExitDone;
    for (const QString& path : files) {
        // The status is never set back to done, so one faulty file decides it while the later
        // files are still checked.
        if (!check_file(path)) {
            status = common::kExitInputFault;
        }
    }
    return status;
}

}  // namespace mazeplot
