/*
 * Checks a table of code and replacement rows, above all that its lookups agree with a plain scan
 * of the rows. Fixed cases pin exact text matching, the order of duplicate codes, and the limits
 * on rows and texts. Two randomised tests then change a table through add, remove_at and assign,
 * and compare find_replacement and first_row_of with first_match_scan and first_position_scan. The
 * scans can act as the reference because they read the table's current rows and use none of its
 * lookups.
 */
#include "colour_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pixdeck {
namespace {

// What find_replacement must answer: the replacement of the first row with the code.
std::string first_match_scan(const std::vector<TableRow>& rows, const std::string& code) {
    for (const TableRow& row : rows) {
        if (row.code == code) return row.replacement;
    }
    // The same answer as for a row whose replacement is empty, so this scan cannot tell a missing
    // code from an emptied one. first_position_scan can, which is why the random tests compare
    // both.
    return "";
}

// The position find_replacement answers from: the first row with the code, -1 for none.
int first_position_scan(const std::vector<TableRow>& rows, const std::string& code) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].code == code) return static_cast<int>(row);
    }
    return -1;
}

TEST(FindReplacement, MatchesCodesExactlyAsText) {
    // The row with the empty code shows that an empty code is an ordinary key: looking up \"\"
    // finds its replacement, while a code that no row holds gives an empty text.
    const ColourTable table({{"255", "red"}, {"Ab", "mixed"}, {"", "empty code"}});
    struct Case {
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"255", "red"}, {" 255", ""}, {"255 ", ""}, {"0255", ""},    {"+255", ""},       {"25", ""},
        {"2550", ""},   {"ab", ""},   {"AB", ""},   {"Ab", "mixed"}, {"", "empty code"},
    };
    for (const Case& c : cases) EXPECT_EQ(table.find_replacement(c.code), c.expected) << c.code;
}

TEST(FindReplacement, CodesThatOnlyLookEqualNeverMatchTheColourCode) {
    const ColourTable table({{" 255", "a"}, {"0255", "b"}, {"+255", "c"}, {"255.0", "d"}});
    EXPECT_EQ(table.find_replacement("255"), "");
    EXPECT_EQ(table.find_replacement("0255"), "b");
}

TEST(FindReplacement, FirstOfDuplicateCodesWinsUntilItIsDeleted) {
    ColourTable table;
    table.add("7", "x");
    table.add("255", "first");
    table.add("9", "y");
    table.add("255", "second");
    EXPECT_EQ(table.find_replacement("255"), "first");

    table.remove_at(0);  // a row before both shifts their positions
    EXPECT_EQ(table.find_replacement("255"), "first");
    EXPECT_EQ(table.find_replacement("9"), "y");

    // The rows are now 255, 9, 255. Removing position 0 takes the first 255 and leaves 9, 255, so
    // the lookup must move on to the row at position 1, which the next removal deletes.
    table.remove_at(0);
    EXPECT_EQ(table.find_replacement("255"), "second");
    table.remove_at(1);
    EXPECT_EQ(table.find_replacement("255"), "");
    EXPECT_EQ(table.find_replacement("9"), "y");
}

TEST(FindReplacement, EmptyReplacementHidesALaterRowWithTheSameCode) {
    ColourTable table(std::vector<TableRow>{{"0", ""}});
    table.add("0", "1");
    // The first row with the code decides even when its replacement is empty. A lookup that took
    // the empty text for a miss and searched on would answer \"1\" here.
    EXPECT_EQ(table.find_replacement("0"), "");
    table.remove_at(0);
    EXPECT_EQ(table.find_replacement("0"), "1");
}

TEST(ColourTable, PositionsOutsideTheTableRemoveNothing) {
    ColourTable table({{"1", "a"}, {"2", "b"}});
    table.remove_at(-1);
    // With two rows the valid positions are 0 and 1, so 2 is the first one past the end and -1 the
    // last one before the start.
    table.remove_at(2);
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.find_replacement("2"), "b");
}

TEST(ColourTable, FullAtTheMostRows) {
    // Starting one row short of the limit tests both sides of it: kMaxRows - 1 rows are not full,
    // and a single add makes them so.
    ColourTable table(std::vector<TableRow>(kMaxRows - 1, TableRow{"0", "0"}));
    EXPECT_FALSE(table.full());
    table.add("1", "1");
    EXPECT_TRUE(table.full());
}

std::string repeated(const std::string& unit, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += unit;
    return text;
}

TEST(AddRefusal, RefusesWhatTheFileCannotHoldAndTextsLongerThan1024Characters) {
    const ColourTable table(std::vector<TableRow>{{"255", "1"}});
    struct Case {
        const char* why;
        std::string code;
        std::string replacement;
        // The whole message is compared, so a change of wording in add_refusal must be made here
        // too.
        std::string refusal;  // empty: the row may be added
    };
    const std::string not_stored =
        " holds a double quote or a line break, which the table file cannot store. The row was "
        "not added.";
    const std::string too_long =
        " characters long, more than the 1024 a table text may hold. "
        "The row was not added.";
    // The limit counts characters: 1024 two-byte characters are 2048 bytes and still pass. Bytes
    // that do not form UTF-8 count one each, so 1024 times 0xE9 passes as well. When both texts
    // hold a quote, the message names the code.
    const Case cases[] = {
        {"plain row", "0", "2", ""},
        {"empty texts and a code already in the table", "255", "", ""},
        {"quote in the code", "2\"55", "1", "The colour code" + not_stored},
        {"line feed in the replacement", "0", "1\n2", "The replacement text" + not_stored},
        {"carriage return in the replacement", "0", "1\r", "The replacement text" + not_stored},
        {"the code is checked first", "\"", "\"", "The colour code" + not_stored},
        {"1024 characters", repeated("9", 1024), repeated("x", 1024), ""},
        {"1025-character code", repeated("9", 1025), "1", "The colour code is 1025" + too_long},
        {"1025-character replacement", "0", repeated("x", 1025),
         "The replacement text is 1025" + too_long},
        {"counted in characters, not bytes", "0", repeated("\xc3\xa9", 1024), ""},
        {"1025 two-byte characters", "0", repeated("\xe2\x82\xac", 1025),
         "The replacement text is 1025" + too_long},
        {"Windows-1252 bytes are one character each", "0", repeated("\xe9", 1024), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.add_refusal(c.code, c.replacement), c.refusal) << c.why;
    }
}

TEST(AddRefusal, AFullTableRefusesEveryRowButStillReadsALongerText) {
    // The constructor takes 5000-character replacements that add_refusal would turn down. The
    // limit of 1024 therefore binds rows about to be added, not rows already in a table, and
    // lookups return the longer texts whole.
    ColourTable table(std::vector<TableRow>(kMaxRows - 1, TableRow{"0", repeated("x", 5000)}));
    EXPECT_EQ(table.find_replacement("0").size(), 5000u);
    EXPECT_EQ(table.add_refusal("1", "1"), "");
    table.add("1", "1");
    EXPECT_EQ(table.add_refusal("1", "1"),
              "The table already holds 32767 rows, the most it can hold. The row was not added.");
    // Both texts break a rule of their own here, yet the answer is about the row count: a full
    // table is reported before the texts are judged.
    EXPECT_EQ(table.add_refusal("\"", repeated("x", 2000)),
              "The table already holds 32767 rows, the most it can hold. The row was not added.");
}

// Random adds, deletes and loads on a few codes, each followed by a check of every code
// against a first-match scan: the index must never drift from the rows.
TEST(FindReplacement, AnswersAsAScanAfterEveryAddDeleteAndLoad) {
    std::mt19937 random(20240611u);
    // So few codes make duplicates and deleted first rows frequent. \" 0\" differs from \"0\" by a
    // blank alone, and the empty code takes part like the others.
    const std::vector<std::string> codes = {"0", "255", "65280", "16777215", " 0", ""};
    auto any_code = [&] { return codes[random() % codes.size()]; };
    auto any_text = [&] { return std::to_string(random() % 4 == 0 ? 0 : random() % 100); };
    auto maybe_empty = [&] { return random() % 5 == 0 ? std::string() : any_text(); };

    ColourTable table;
    for (int step = 0; step < 3000; ++step) {
        const auto action = random() % 10;
        // Of ten equally likely actions six add, three delete and one loads, so the table tends to
        // grow between loads, and each load cuts it back to at most 11 rows.
        if (action < 6) {
            table.add(any_code(), maybe_empty());
        } else if (action < 9) {
            // The check on the size also keeps the remainder from dividing by zero when a load has
            // left no rows.
            if (table.size() > 0) table.remove_at(static_cast<int>(random() % table.size()));
        } else {
            std::vector<TableRow> rows(random() % 12);
            for (TableRow& row : rows) row = {any_code(), maybe_empty()};
            table.assign(rows);
        }
        for (const std::string& code : codes) {
            ASSERT_EQ(table.find_replacement(code), first_match_scan(table.rows(), code))
                << "step " << step << ", code '" << code << "'";
            ASSERT_EQ(table.first_row_of(code), first_position_scan(table.rows(), code))
                << "step " << step << ", code '" << code << "'";
        }
    }
}

// Thousands of codes, so that the index grows many times while rows are added one by one and
// its places collide: every code, and codes no row holds, answer as a scan after each stage.
TEST(FindReplacement, AnswersAsAScanWhileTheIndexGrowsThroughManyCodes) {
    std::mt19937 random(7u);
    const std::vector<std::string> codes = [] {
        std::vector<std::string> texts;
        for (int i = 0; i < 3000; ++i) texts.push_back(std::to_string(i * 257));
        return texts;
    }();
    // None of these is a multiple of 257 written in plain digits, so no row ever holds them. \"0
    // \" and \"00\" come close to the code \"0\", which can be present.
    const std::vector<std::string> absent = {"-1", "", "0 ", "00"};

    ColourTable table;
    // A failed ASSERT returns from this lambda alone, so the test goes on to its later stages; the
    // stage in the message tells which check failed.
    const auto check = [&](const char* stage) {
        for (const auto* group : {&codes, &absent}) {
            for (const std::string& code : *group) {
                ASSERT_EQ(table.first_row_of(code), first_position_scan(table.rows(), code))
                    << stage << ", code '" << code << "'";
                ASSERT_EQ(table.find_replacement(code), first_match_scan(table.rows(), code))
                    << stage << ", code '" << code << "'";
            }
        }
    };
    for (int row = 0; row < 6000; ++row) {
        // Most codes come once or twice; a later row of a code must never answer for it.
        table.add(codes[random() % codes.size()], std::to_string(row));
        // True when row + 1 is a power of two, so the check runs at 1, 2, 4 and so on up to 4096
        // rows. Checking after each of the 6000 adds would cost a full scan per code every time.
        if ((row & (row + 1)) == 0) check("after growing");
    }
    check("after every add");
    for (int i = 0; i < 500; ++i) table.remove_at(static_cast<int>(random() % table.size()));
    check("after deletes through the table");
    // Adds right after deletes, with no lookup between them.
    for (int i = 0; i < 300; ++i) table.remove_at(static_cast<int>(random() % table.size()));
    for (int row = 0; row < 300; ++row) table.add(codes[random() % codes.size()], "again");
    check("after deletes and then adds");
    // Reversing makes the last row of a duplicated code its first, so answers kept from before the
    // load would be wrong. The reversed copy is complete before assign starts to change the table.
    table.assign(std::vector<TableRow>(table.rows().rbegin(), table.rows().rend()));
    check("after loading the rows in reverse");
}

}  // namespace
}  // namespace pixdeck
