// The options both command lines share: help and version before anything else, Qt's own parse
// faults, and an option that may be given once.
#include "common/cli/command_line_run.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// The test registers only the program's own options, so recognising help and version is left to
// read_options. The rows also fix the order: a parse fault wins over help, and help or version
// wins over --convert.
TEST(ReadOptions, AnswersHelpVersionAndFaultsBeforeTheProgramsOwnOptions) {
    const struct {
        QStringList arguments;
        ArgumentsRead::Ask ask;
        QString fault;
    } cases[] = {
        {{"pixdeck", "--convert", "a.png"}, ArgumentsRead::Ask::Run, {}},
        {{"pixdeck", "--convert", "--help"}, ArgumentsRead::Ask::Help, {}},
        {{"pixdeck", "-h"}, ArgumentsRead::Ask::Help, {}},
        {{"pixdeck", "-v", "--convert"}, ArgumentsRead::Ask::Version, {}},
        {{"pixdeck", "--version"}, ArgumentsRead::Ask::Version, {}},
        // Help does not hide a fault in the arguments.
        {{"pixdeck", "--help", "--nope"}, ArgumentsRead::Ask::Fault, "Unknown option 'nope'."},
        {{"pixdeck", "-o"}, ArgumentsRead::Ask::Fault, "Missing value after '-o'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // A parser keeps its options and the result of its last parse, so each row needs a new
        // one.
        QCommandLineParser parser;
        // The value name OUT makes "-o" expect a value, which is why a lone "-o" is a fault;
        // "convert" is a plain flag.
        parser.addOptions({QCommandLineOption("convert"),
                           QCommandLineOption("o", QString(), QStringLiteral("OUT"))});
        const ArgumentsRead read = read_options(parser, c.arguments);
        EXPECT_EQ(read.ask, c.ask);
        EXPECT_EQ(read.fault.toStdString(), c.fault.toStdString());
    }
}

// Both spellings count towards the limit: "--table t" followed by "--table=u" is a repeat. The
// fault names the option without its dashes.
TEST(ReadOnce, AnOptionGivenTwiceIsAFault) {
    const QCommandLineOption output("o", QString(), QStringLiteral("OUT"));
    const QCommandLineOption table("table", QString(), QStringLiteral("FILE"));
    const struct {
        QStringList arguments;
        QString fault;
    } cases[] = {
        {{"pixdeck", "-o", "a", "--table", "t"}, {}},
        {{"pixdeck", "-o", "a", "-o", "b"}, "The option 'o' is given more than once."},
        {{"pixdeck", "--table", "t", "--table=u"}, "The option 'table' is given more than once."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QCommandLineParser parser;
        parser.addOptions({output, table});
        // read_once looks at what the parser has already parsed, so this call must come first. A
        // repeated option is no fault at this stage and still gives run().
        ASSERT_TRUE(read_options(parser, c.arguments).run());
        const ArgumentsRead read = read_once(parser, {output, table});
        EXPECT_EQ(read.run(), c.fault.isEmpty());
        EXPECT_EQ(read.fault.toStdString(), c.fault.toStdString());
    }
}

}  // namespace
}  // namespace common
