/*
 * Sets up the Qt application of a command-line program and sorts its arguments into a run or
 * something to answer at once. The CommandLine is made first, its arguments go through
 * read_options, and read_once may then check the same parser. A result other than Run belongs to
 * answer, which prints the text and gives the exit code.
 */
#include "common/cli/command_line_run.h"

#include <utility>

#include "common/cli/messages.h"
#include "common/files/file_name.h"

namespace common {

namespace {

void keep_quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Debug, info and warning messages are dropped here.
    if (type == QtCriticalMsg || type == QtFatalMsg) print_message(text);
}

// Qt's message handler goes in before the application is made, which may already warn.
int& quiet(int& argc) {
    qInstallMessageHandler(keep_quiet);
    return argc;
}

}  // namespace

ArgumentsRead usage_fault(const QString& fault) { return {ArgumentsRead::Ask::Fault, fault}; }

ArgumentsRead read_options(QCommandLineParser& parser, const QStringList& arguments) {
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({help, version});
    // A parse fault comes before help, and help before version. parse() only reports, where
    // process() would print and end the program itself.
    if (!parser.parse(arguments)) return usage_fault(parser.errorText());
    if (parser.isSet(help)) return {ArgumentsRead::Ask::Help, {}};
    if (parser.isSet(version)) return {ArgumentsRead::Ask::Version, {}};
    return {};
}

ArgumentsRead read_once(const QCommandLineParser& parser,
                        std::initializer_list<QCommandLineOption> once) {
    // Needs a parser that has already parsed. It counts values, so it suits options that take one.
    for (const QCommandLineOption& option : once) {
        if (parser.values(option).size() > 1) {
            return usage_fault(QStringLiteral("The option '%1' is given more than once.")
                                   .arg(option.names().first()));
        }
    }
    return {};
}

CommandLine::CommandLine(int& argc, char* argv[], ProgramText program)
    : app_(quiet(argc), argv),
      program_(std::move(program)),
      arguments_(arguments_from_bytes(argc, argv)) {
    // `program` has been moved from by now, so the texts are read from the member.
    QCoreApplication::setApplicationName(program_.name);
    QCoreApplication::setApplicationVersion(program_.version);
}

QString CommandLine::usage() const { return program_.usage + QString::fromLatin1(kExitStatusLine); }

int CommandLine::answer(const ArgumentsRead& read) const {
    switch (read.ask) {
        case ArgumentsRead::Ask::Help:
            return report(write_standard_output(usage()));
        case ArgumentsRead::Ask::Version:
            return report(write_standard_output(
                QStringLiteral("%1 %2\n").arg(program_.name, program_.version)));
        // A Run given here would be printed as a fault without a text, so callers ask run() first.
        case ArgumentsRead::Ask::Fault:
        case ArgumentsRead::Ask::Run:
            break;
    }
    print_message(QStringLiteral("%1: %2\n").arg(program_.name, read.fault) + usage().chopped(1));
    return kExitUsage;
}

}  // namespace common
