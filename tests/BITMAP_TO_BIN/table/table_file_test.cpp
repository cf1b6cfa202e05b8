/*
 * Checks the text form in which a colour code table is stored. write_table_file puts each code and
 * each replacement in quotes on a line of its own; read_table_file takes that form and looser
 * ones, pairing the items it meets as code and replacement. A file either reads completely or
 * yields an error and no rows. has_file_form tells which texts can be stored in the quoted form.
 */
#include "table_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pixdeck {
namespace {

using Rows = std::vector<TableRow>;

TEST(TableFileWrite, WritesEachTextQuotedOnItsOwnCrLfLine) {
    const Rows rows = {{"16777215", "0"}, {"255", "4"}};
    EXPECT_EQ(write_table_file(rows), "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n");
    EXPECT_EQ(write_table_file({}), "");
    // A row of two empty texts still writes two quoted lines, which keeps it distinct from a table
    // without rows.
    EXPECT_EQ(write_table_file({{"", ""}}), "\"\"\r\n\"\"\r\n");
}

// The name becomes part of the test's name, so it must be unique in the suite and use only
// letters, digits and underscores.
struct RoundTripCase {
    const char* name;
    Rows rows;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class TableFileRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(TableFileRoundTrip, ReadsBackWhatWasWritten) {
    const Rows& rows = GetParam().rows;
    const TableFileContent content = read_table_file(write_table_file(rows));
    ASSERT_TRUE(content.ok()) << content.error;
    EXPECT_EQ(content.rows, rows);
}

// Quoting is what lets commas, outer blanks and empty texts survive; unquoted, they would be split
// or trimmed. The bytes of EightBitBytes include some that are not valid UTF-8, so they must pass
// through without any text conversion. Duplicate codes stay as two rows in their order.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableFileRoundTrip,
    testing::Values(RoundTripCase{"Empty", {}},
                    RoundTripCase{"Plain", {{"16777215", "0"}, {"255", "4"}}},
                    RoundTripCase{"Commas", {{"1,2", "3,4,5"}, {",", ",,"}}},
                    RoundTripCase{"Blanks", {{" 255", "  "}, {"0 ", " a b "}}},
                    RoundTripCase{"EmptyTexts", {{"", "x"}, {"0", ""}, {"", ""}}},
                    RoundTripCase{"EightBitBytes", {{"\xe9\xff", "caf\xc3\xa9"}}},
                    RoundTripCase{"DuplicateCodes", {{"255", "1"}, {"255", "2"}}}),
    [](const testing::TestParamInfo<RoundTripCase>& case_info) { return case_info.param.name; });

// For a failing case rows stays empty and error must match the message exactly.
struct ReadCase {
    const char* name;
    std::string bytes;
    Rows rows;
    std::string error;  // empty when the file must read
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class TableFileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(TableFileRead, GivesRowsOrAnError) {
    const ReadCase& c = GetParam();
    const TableFileContent content = read_table_file(c.bytes);
    if (c.error.empty()) {
        ASSERT_TRUE(content.ok()) << content.error;
        EXPECT_EQ(content.rows, c.rows);
    } else {
        EXPECT_EQ(content.error, c.error);
        // Rows completed before the failure are dropped too: the case that ends in row 3 has two
        // full rows before it.
        EXPECT_TRUE(content.rows.empty());
    }
}

// Commas and line ends both separate items, so 255,4 on one line and then 0 and 1 on two lines
// make two rows. After a comma, an item before the line end may be empty, as in 255, but a comma
// at the very end of the file leaves the row without its replacement. Rows in messages count from
// 1: five items are two rows and the code of row 3.
INSTANTIATE_TEST_SUITE_P(
    Files, TableFileRead,
    testing::Values(
        ReadCase{"EmptyFile", "", {}, ""}, ReadCase{"OnlyLineEnds", "\r\n\r\n", {}, ""},
        ReadCase{"OneLineForm", "\"a\",\"b\"\r\n\"c\",\"d\"\r\n", {{"a", "b"}, {"c", "d"}}, ""},
        ReadCase{"OneLineFormNoLineEnd", "\"a\",\"b\"", {{"a", "b"}}, ""},
        ReadCase{"Unquoted", "255,4\r\n0\r\n1\r\n", {{"255", "4"}, {"0", "1"}}, ""},
        ReadCase{"UnquotedBlanksDropped", "  255 , 4 \r\n", {{"255", "4"}}, ""},
        ReadCase{"UnquotedEmptyItem", "255,\r\n", {{"255", ""}}, ""},
        ReadCase{
            "QuotedKeepsCommasAndBlanks", "\" 1,2 \"\r\n\"a, b\"\r\n", {{" 1,2 ", "a, b"}}, ""},
        ReadCase{
            "QuotedMixedWithUnquoted", "\"255\",4\r\n7,\"x\"\r\n", {{"255", "4"}, {"7", "x"}}, ""},
        ReadCase{"LfLineEnds", "\"1\"\n\"2\"\n", {{"1", "2"}}, ""},
        ReadCase{"CrLineEnds", "\"1\"\r\"2\"\r", {{"1", "2"}}, ""},
        ReadCase{"TrailingBlankLines", "\"1\"\r\n\"2\"\r\n\r\n\r\n", {{"1", "2"}}, ""},
        ReadCase{"JunkAfterClosingQuoteIgnored", "\"1\"xy,\"2\"z\r\n", {{"1", "2"}}, ""},
        ReadCase{"UnclosedQuoteRunsToTheEnd", "\"1\",\"2,3", {{"1", "2,3"}}, ""},
        ReadCase{"QuoteInsideUnquotedKept", "a\"b,c\r\n", {{"a\"b", "c"}}, ""},
        ReadCase{"EndsAfterFirstCode", "\"255\"\r\n", {}, "the file ends after the code of row 1"},
        ReadCase{"EndsAfterCodeOfRowThree",
                 "\"1\"\r\n\"a\"\r\n\"2\"\r\n\"b\"\r\n\"3\"\r\n",
                 {},
                 "the file ends after the code of row 3"},
        ReadCase{"EndsAfterCodeAndComma", "\"1\",", {}, "the file ends after the code of row 1"},
        ReadCase{"EndsAfterCodeWithoutLineEnd",
                 "\"1\"\r\n\"a\"\r\n\"2\"",
                 {},
                 "the file ends after the code of row 2"}),
    [](const testing::TestParamInfo<ReadCase>& case_info) { return case_info.param.name; });

// The limit itself is accepted and one row more is refused, not cut off. Appending text works
// because the written file already ends with a line end.
TEST(TableFileRead, TakesTheMostRowsAndRefusesOneMore) {
    Rows rows(kMaxRows, TableRow{"16777215", "0"});
    const std::string full = write_table_file(rows);
    const TableFileContent content = read_table_file(full);
    ASSERT_TRUE(content.ok()) << content.error;
    EXPECT_EQ(content.rows.size(), static_cast<std::size_t>(kMaxRows));

    const TableFileContent too_many = read_table_file(full + "\"1\"\r\n\"2\"\r\n");
    // The limit is spelled out here, so a change of kMaxRows needs this text changed as well.
    EXPECT_EQ(too_many.error, "the file holds more than 32767 rows");
    EXPECT_TRUE(too_many.rows.empty());
}

// Texts are written between quotes without escapes, so a quote inside would end the text early:
// a"b would be stored as "a"b" and read back as a, with the rest dropped as junk. Commas, blanks,
// single quotes and an empty text do no harm inside the quotes.
TEST(TableFileForm, RefusesQuotesAndLineBreaksOnly) {
    for (const char* text : {"", "255", "a,b", " x ", "caf\xc3\xa9", "'single'"}) {
        EXPECT_TRUE(has_file_form(text)) << text;
    }
    for (const char* text : {"\"", "a\"b", "a\rb", "a\nb", "a\r\nb", "\"0\""}) {
        EXPECT_FALSE(has_file_form(text)) << text;
    }
}

}  // namespace
}  // namespace pixdeck
