/*
 * Checks that ColourTable finds the replacement of the first row whose code equals the searched
 * text, character for character, and goes on doing so as rows are added, removed and loaded. Small
 * tables pin down the single rules: exact match, duplicates, empty replacements, positions out of
 * range and the row limit. The last test then applies random changes to one table and compares
 * each answer with a plain scan of its rows.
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
    // An unknown code gives the same answer as a row with an empty replacement, so callers cannot
    // tell the two apart.
    return "";
}

TEST(FindReplacement, MatchesCodesExactlyAsText) {
    const ColourTable table({{"255", "red"}, {"Ab", "mixed"}, {"", "empty code"}});
    struct Case {
        const char* code;
        const char* expected;
    };
    // Near misses on each side of a match: blanks, a leading zero or sign, a shorter or longer
    // number, and other letter case. An empty code is a code like the others and can be found.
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

    // The rows are now 255 first, 9, 255 second. This removes the first, which leaves 9 at
    // position 0 and the second 255 at position 1, the one removed next.
    table.remove_at(0);
    EXPECT_EQ(table.find_replacement("255"), "second");
    table.remove_at(1);
    EXPECT_EQ(table.find_replacement("255"), "");
    EXPECT_EQ(table.find_replacement("9"), "y");
}

// The search stops at the first matching code and does not look on for a row with text. The later
// row answers only once the empty one is gone.
TEST(FindReplacement, EmptyReplacementHidesALaterRowWithTheSameCode) {
    ColourTable table(std::vector<TableRow>{{"0", ""}});
    table.add("0", "1");
    EXPECT_EQ(table.find_replacement("0"), "");
    table.remove_at(0);
    EXPECT_EQ(table.find_replacement("0"), "1");
}

TEST(ColourTable, PositionsOutsideTheTableRemoveNothing) {
    ColourTable table({{"1", "a"}, {"2", "b"}});
    table.remove_at(-1);
    // Two rows have positions 0 and 1, so 2 is the first one past the end.
    table.remove_at(2);
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.find_replacement("2"), "b");
}

TEST(ColourTable, FullAtTheMostRows) {
    ColourTable table(std::vector<TableRow>(kMaxRows - 1, TableRow{"0", "0"}));
    EXPECT_FALSE(table.full());
    table.add("1", "1");
    EXPECT_TRUE(table.full());
}

// Random adds, deletes and loads on a few codes, each followed by a check of every code
// against a first-match scan: the index must never drift from the rows.
TEST(FindReplacement, AnswersAsAScanAfterEveryAddDeleteAndLoad) {
    // The fixed seed lets the same build repeat a failing run. With only six codes, duplicates are
    // frequent, and " 0" beside "0" catches a match that ignores blanks.
    std::mt19937 random(20240611u);
    const std::vector<std::string> codes = {"0", "255", "65280", "16777215", " 0", ""};
    auto any_code = [&] { return codes[random() % codes.size()]; };
    auto any_text = [&] { return std::to_string(random() % 4 == 0 ? 0 : random() % 100); };
    auto maybe_empty = [&] { return random() % 5 == 0 ? std::string() : any_text(); };

    ColourTable table;
    for (int step = 0; step < 3000; ++step) {
        // Of ten values, six add a row, three delete one and one loads a new table of 0 to 11
        // rows.
        const auto action = random() % 10;
        if (action < 6) {
            table.add(any_code(), maybe_empty());
        } else if (action < 9) {
            // The size check also guards the remainder, which is undefined for a divisor of 0.
            if (table.size() > 0) table.remove_at(static_cast<int>(random() % table.size()));
        } else {
            std::vector<TableRow> rows(random() % 12);
            for (TableRow& row : rows) row = {any_code(), maybe_empty()};
            table.assign(rows);
        }
        for (const std::string& code : codes) {
            ASSERT_EQ(table.find_replacement(code), first_match_scan(table.rows(), code))
                << "step " << step << ", code '" << code << "'";
        }
    }
}

}  // namespace
}  // namespace pixdeck
