// A command line as a table of options and a table of modes with their checks: the faults come
// from the rows, in the order of a mode's checks.
#include "common/cli/option_table.h"

#include <gtest/gtest.h>

namespace common {
namespace {

enum : unsigned { kDraw = 1, kList = 2, kSave = 4 };

using Role = OptionRow::Role;

const std::vector<OptionRow> kOptions = {
    {"draw", {}, kDraw, Role::Mode},
    {"list", {}, kList, Role::Mode},
    {"grid", {}, kList},
    {"name", "NAME", kDraw | kSave},
    {"wide", {}, kSave},
    {"o", "OUT", kDraw | kList},
    {"x", {}, kList},
    {"from", "FILE", kSave, Role::Companion},
    {"save", "TARGET", kSave, Role::Mode},
};

const std::vector<ModeRow> kModes = {
    {kDraw,
     "draw",
     {ModeCheck::exactly_one_file("picture"), ModeCheck::needs("o", "OUT.png"),
      ModeCheck::takes_no()}},
    {kList, "list", {ModeCheck::at_least_one_file("file"), ModeCheck::takes_no({"name", "o"})}},
    {kSave,
     "save",
     {ModeCheck::needs("name", "NAME"), ModeCheck::goes_with("o"),
      ModeCheck::custom([](const OptionsRead& options) {
          return options.value("name") == "bad" ? QStringLiteral("a bad name") : QString();
      })}},
};

TEST(ModeFault, ComesFromTheRowsInTheOrderOfTheChecks) {
    const struct {
        QStringList arguments;
        QString fault;
    } cases[] = {
        {{"--draw", "a.png", "-o", "x.png"}, {}},
        {{"--draw", "-o", "x.png"}, "--draw needs exactly one picture."},
        {{"--draw", "a.png", "b.png", "-o", "x.png"}, "--draw needs exactly one picture."},
        // The files are looked at before what the options need.
        {{"--draw"}, "--draw needs exactly one picture."},
        {{"--draw", "a.png"}, "--draw needs -o OUT.png."},
        // Without a list of its own, every setting the mode does not take: the short ones first,
        // then in the table's order.
        {{"--draw", "a.png", "-o", "x.png", "--wide"}, "--draw takes no -x, --grid or --wide."},
        {{"--draw", "a.png", "-o", "x.png", "-x"}, "--draw takes no -x, --grid or --wide."},
        // Another mode's companion is refused before anything else.
        {{"--draw", "--from", "f"}, "Only --save takes --from."},
        {{"--list"}, "--list needs at least one file."},
        {{"--list", "a", "b"}, {}},
        {{"--list", "a", "-o", "x"}, "--list takes no --name or -o."},
        {{"--save", "t", "--name", "n", "--from", "f", "--wide"}, {}},
        {{"--save", "t"}, "--save needs --name NAME."},
        {{"--save", "t", "--name", "n", "-o", "x"}, "-o goes with --draw or --list."},
        {{"--save", "t", "--name", "bad"}, "a bad name"},
        // The first check that fails speaks.
        {{"--save", "t", "--name", "bad", "-o", "x"}, "-o goes with --draw or --list."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const OptionsRead options(kOptions, QStringList{"program"} + c.arguments);
        ASSERT_TRUE(options.read().run());
        const std::vector<const ModeRow*> modes = modes_given(options, kModes);
        ASSERT_EQ(modes.size(), 1u);
        EXPECT_EQ(mode_fault(options, *modes.front()).toStdString(), c.fault.toStdString());
    }
}

TEST(OptionsRead, ReadsValuesModesAndRepeatsAsTheTableSays) {
    const OptionsRead options(kOptions, {"program", "--draw", "--list", "--grid", "--grid", "-o",
                                         "x", "a", "b", "--name=n", "-o", "y", "--name", "m"});
    ASSERT_TRUE(options.read().run());
    EXPECT_EQ(modes_given(options, kModes).size(), 2u);
    EXPECT_EQ(options.files(), (QStringList{"a", "b"}));
    EXPECT_EQ(options.value("name"), "m");
    EXPECT_EQ(options.optional_value("from"), std::nullopt);
    EXPECT_EQ(options.value("from", "-"), "-");
    EXPECT_EQ(options.count("o"), 2);
    // A switch may be given twice; an option with a value may not, the first in the table's
    // order named.
    EXPECT_EQ(options.once().fault.toStdString(), "The option 'name' is given more than once.");
    EXPECT_EQ(options.modes_taking("name"), (QStringList{"--draw", "--save"}));

    const OptionsRead faulty(kOptions, {"program", "--draw", "--bogus"});
    EXPECT_EQ(faulty.read().ask, ArgumentsRead::Ask::Fault);
    EXPECT_EQ(faulty.read().fault.toStdString(), "Unknown option 'bogus'.");
    EXPECT_EQ(OptionsRead(kOptions, {"program", "--save"}).read().fault.toStdString(),
              "Missing value after '--save'.");
}

TEST(Listed, JoinsWithCommasAndTheLastWord) {
    EXPECT_EQ(listed({}, "or"), "");
    EXPECT_EQ(listed({"-o"}, "or"), "-o");
    EXPECT_EQ(listed({"-o", "--grid"}, "or"), "-o or --grid");
    EXPECT_EQ(listed({"--a", "--b", "--c"}, "and"), "--a, --b and --c");
    EXPECT_EQ(shown_option("o"), "-o");
    EXPECT_EQ(shown_option("check"), "--check");
}

}  // namespace
}  // namespace common
