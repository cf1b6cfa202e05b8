/*
 * Checks level files one after another and turns the outcome into an exit status. Each file is
 * read with its warnings and its levels are counted into one text for standard output. After that
 * come the findings, first those stored with each level, then those source_findings draws from the
 * labels and their places. A finding or a failed write makes the file count as not clean, but the
 * remaining checks still run.
 */
#include "check_command.h"

#include "cli_levels.h"
#include "cli_output.h"
#include "kind_counts.h"

namespace mazeplot {

namespace {

// The count of things with its noun, "1 stone", "2 stones".
QString counted(int count, const char* noun) {
    // Only a count of 1 drops the "s": 0 gives "0 stones".
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(noun),
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

QString finding(const QString& path, const Diagnostic& d) {
    return QStringLiteral("%1:%2:%3: %4: %5")
        .arg(path)
        .arg(d.line)
        .arg(d.column)
        .arg(d.severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning"),
             QString::fromStdString(d.message));
}

// Checks one file; false when it could not be read or holds a finding.
bool check_file(const QString& path) {
    const OpenedFile file = read_levels(path, Warnings::Found);
    // read_levels has already printed the cause, so nothing is added here.
    if (!file.ok()) {
        return false;
    }
    // Such a file can still come back with ok() true, so it needs its own test before the levels
    // are counted.
    if (read_as_paste(file)) {
        print_file_error(path, QStringLiteral("no level block: a level is a label, then 58 DB "
                                              "lines of five byte values"));
        return false;
    }
    bool clean = true;
    QString out;
    std::vector<LabelPlace> places;
    for (const Level& level : file.levels) {
        const KindCounts counts = count_kinds(level.grid);
        out += QStringLiteral("%1:%2: %3: %4, %5, %6\n")
                   .arg(path)
                   .arg(level.lines.first)
                   .arg(level.label, counted(counts.apples, "apple"), counted(counts.mines, "mine"),
                        counted(counts.stones, "stone"));
        // Collected over the whole file, because source_findings takes the labels together.
        places.push_back({level.label.toStdString(), static_cast<std::size_t>(level.lines.first),
                          static_cast<std::size_t>(level.label_column)});
    }
    const int count = static_cast<int>(file.levels.size());
    out += QStringLiteral("%1: %2, %3 x %4 bytes\n")
               .arg(path, counted(count, "level"))
               .arg(count)
               .arg(kLevelBytes);
    // Written in one go before any finding is printed, so a file's summary precedes its messages.
    if (const QString fault = common::write_standard_output(out); !fault.isEmpty()) {
        common::print_message(fault);
        clean = false;
    }
    for (const Level& level : file.levels) {
        for (const Diagnostic& d : level.diagnostics) {
            common::print_message(finding(path, d));
            clean = false;
        }
    }
    for (const Diagnostic& d : source_findings(places)) {
        common::print_message(finding(path, d));
        clean = false;
    }
    return clean;
}

}  // namespace

// A bad file does not stop the loop, and a later clean one does not reset the status: bad then
// clean still gives kExitInputFault.
int check_files(const QStringList& files) {
    int status = common::kExitDone;
    for (const QString& path : files) {
        if (!check_file(path)) {
            status = common::kExitInputFault;
        }
    }
    return status;
}

}  // namespace mazeplot
