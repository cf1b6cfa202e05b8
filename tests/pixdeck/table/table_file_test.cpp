/*
 * Checks the table file format on bytes in memory, with no file on disk. Tables of named cases fix
 * which shapes read, which rows they give and the exact words of each refusal. Random tests then
 * check two rules in both directions: rows that the format can hold read back as written, and a
 * file that reads can be saved without changing its rows. The last tests cover which texts may be
 * stored, and the adding of rows to a file while keeping its bytes. Most checks run through both
 * read_table_file and write_table_file, so a change to one side has to fit the other.
 */
#include "table_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace pixdeck {
namespace {

using Rows = std::vector<TableRow>;

TEST(TableFileWrite, WritesEachTextQuotedOnItsOwnCrLfLine) {
    const Rows rows = {{"16777215", "0"}, {"255", "4"}};
    EXPECT_EQ(write_table_file(rows), "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n");
    // No rows give no bytes at all, while a row of two empty texts still gives two lines of
    // quotes. That is how the two stay apart when read back.
    EXPECT_EQ(write_table_file({}), "");
    EXPECT_EQ(write_table_file({{"", ""}}), "\"\"\r\n\"\"\r\n");
}

TEST(TableFileWrite, AByteOrderMarkReadIsNotWrittenBack) {
    // The mark is dropped on reading and is no part of the first code, so a save writes a plain
    // file. Left in, it would make the first code differ from 255.
    const TableFileContent content = read_table_file("\xef\xbb\xbf\"255\"\r\n\"4\"\r\n");
    ASSERT_TRUE(content.ok()) << content.error;
    EXPECT_EQ(write_table_file(content.rows), "\"255\"\r\n\"4\"\r\n");
}

// The name becomes part of the test's name, so it must be unique within its list and made of
// letters, digits and underscores.
struct RoundTripCase {
    const char* name;
    Rows rows;
};

// GoogleTest finds this through the type's namespace and prints the case by its name, not as a
// dump of its bytes.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class TableFileRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Writing and then reading must give the same rows in the same order. Since both sides are under
// test, a fault they share would pass here; the tests with fixed bytes cover that.
TEST_P(TableFileRoundTrip, ReadsBackWhatWasWritten) {
    const Rows& rows = GetParam().rows;
    const TableFileContent content = read_table_file(write_table_file(rows));
    ASSERT_TRUE(content.ok()) << content.error;
    EXPECT_EQ(content.rows, rows);
}

// Each case holds something that a reader could easily lose. Commas and blanks inside a text must
// not split or trim it: {"1,2", "3,4,5"} is written as two quoted lines and stays one row. Empty
// texts must still count as items, or the rows after them would shift by one. Bytes above 0x7f
// pass through untouched, and two rows with the same code both stay, in their order.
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

// One input and what must come of it. Items pair up in order, whether a comma or a line end parts
// them: 255,4 and then 0 and 1 on lines of their own give {255, 4} and {0, 1}. Blank lines before
// a later item are empty items, so three of them and then "1" give {"", ""} and {"", "1"}.
struct ReadCase {
    const char* name;
    // A std::string, not a char pointer, so that a case can hold zero bytes, as UTF-16 text does.
    std::string bytes;
    Rows rows;
    std::string error;  // empty when the file must read
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class TableFileRead : public testing::TestWithParam<ReadCase> {};

// Runs for each case of the lists below, both those that must read and those that must be refused.
TEST_P(TableFileRead, GivesRowsOrAnError) {
    const ReadCase& c = GetParam();
    const TableFileContent content = read_table_file(c.bytes);
    if (c.error.empty()) {
        ASSERT_TRUE(content.ok()) << content.error;
        EXPECT_EQ(content.rows, c.rows);
    } else {
        EXPECT_EQ(content.error, c.error);
        // A refused file gives no rows, not even the good ones before the fault, so a caller
        // cannot go on with half a table.
        EXPECT_TRUE(content.rows.empty());
    }
}

// Shapes that read the same rows as they always have: hand-made files, other line ends, blank
// lines (each an empty item), blanks around items.
INSTANTIATE_TEST_SUITE_P(
    KeptShapes, TableFileRead,
    testing::Values(
        ReadCase{"EmptyFile", "", {}, ""}, ReadCase{"OnlyLineEnds", "\r\n\r\n", {}, ""},
        ReadCase{"OnlyBlanksAndLineEnds", " \t\r\n  \n\r", {}, ""},
        ReadCase{"OneLineForm", "\"a\",\"b\"\r\n\"c\",\"d\"\r\n", {{"a", "b"}, {"c", "d"}}, ""},
        ReadCase{"OneLineFormNoLineEnd", "\"a\",\"b\"", {{"a", "b"}}, ""},
        ReadCase{"CommaAfterTheLastItem", "\"a\",\"b\",", {{"a", "b"}}, ""},
        ReadCase{"Unquoted", "255,4\r\n0\r\n1\r\n", {{"255", "4"}, {"0", "1"}}, ""},
        ReadCase{"UnquotedBlanksDropped", "  255 , 4 \r\n", {{"255", "4"}}, ""},
        ReadCase{"UnquotedEmptyItem", "255,\r\n", {{"255", ""}}, ""},
        ReadCase{
            "UnquotedEightBitBytes", "\xe9\x81,caf\xc3\xa9\r\n", {{"\xe9\x81", "caf\xc3\xa9"}}, ""},
        ReadCase{
            "QuotedKeepsCommasAndBlanks", "\" 1,2 \"\r\n\"a, b\"\r\n", {{" 1,2 ", "a, b"}}, ""},
        ReadCase{"BlanksAroundQuotedItems", "  \"1\" \t, \"2\"  \r\n", {{"1", "2"}}, ""},
        ReadCase{
            "QuotedMixedWithUnquoted", "\"255\",4\r\n7,\"x\"\r\n", {{"255", "4"}, {"7", "x"}}, ""},
        ReadCase{"LfLineEnds", "\"1\"\n\"2\"\n", {{"1", "2"}}, ""},
        ReadCase{"CrLineEnds", "\"1\"\r\"2\"\r", {{"1", "2"}}, ""},
        ReadCase{"TrailingBlankLines", "\"1\"\r\n\"2\"\r\n\r\n\r\n", {{"1", "2"}}, ""},
        ReadCase{
            "BlankLinesBeforeARowAreEmptyItems", "\r\n\n\r\"1\"\r\n", {{"", ""}, {"", "1"}}, ""},
        ReadCase{
            "BlankLinePairBeforeARow", "\r\n\r\n\"1\"\r\n\"2\"\r\n", {{"", ""}, {"1", "2"}}, ""},
        ReadCase{"BlankLineAfterTheLastCode", "\"1\"\r\n\r\n", {{"1", ""}}, ""},
        ReadCase{"UnclosedQuoteRunsToTheEnd", "\"1\",\"2,3", {{"1", "2,3"}}, ""},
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

// A byte order mark is skipped only where an editor puts it, before the first item.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMark, TableFileRead,
    testing::Values(
        ReadCase{"BeforeAQuotedCode", "\xef\xbb\xbf\"255\"\r\n\"4\"\r\n", {{"255", "4"}}, ""},
        ReadCase{"BeforeAnUnquotedCode",
                 "\xef\xbb\xbf"
                 "255,4\r\n",
                 {{"255", "4"}},
                 ""},
        ReadCase{"Alone", "\xef\xbb\xbf", {}, ""},
        ReadCase{"BeforeLineEndsOnly", "\xef\xbb\xbf\r\n", {}, ""},
        ReadCase{"InsideTheFirstQuotes",
                 "\"\xef\xbb\xbf"
                 "1\"\r\n\"2\"\r\n",
                 {{"\xef\xbb\xbf"
                   "1",
                   "2"}},
                 ""},
        ReadCase{"TwoMarksKeepTheSecond",
                 "\xef\xbb\xbf\xef\xbb\xbf"
                 "1,2\r\n",
                 {{"\xef\xbb\xbf"
                   "1",
                   "2"}},
                 ""},
        ReadCase{"CutShortIsText",
                 "\xef\xbb"
                 "1,2\r\n",
                 {{"\xef\xbb"
                   "1",
                   "2"}},
                 ""},
        ReadCase{"BeforeACodeThatEndsTheFile",
                 "\xef\xbb\xbf\"1\"",
                 {},
                 "the file ends after the code of row 1"}),
    [](const testing::TestParamInfo<ReadCase>& case_info) { return case_info.param.name; });

// A table saved again as UTF-16 by a Windows editor is refused for that cause; bytes that merely
// look like its mark, in a file that reads, stay text.
const std::string kUtf16Refusal =
    "the file is written in UTF-16 (\"Unicode\" in Notepad), which the table file is not; save "
    "it again as UTF-8 or ANSI text";
// The length of 22 is given because the text holds zero bytes, at the first of which a plain
// literal would end: two bytes of mark and ten characters of two bytes each. The literals are
// split before the digits, since \0 followed by 1 would be read as one octal escape. The last case
// has the same mark bytes but reads as ordinary text, so the mark alone must not lead to a
// refusal.
INSTANTIATE_TEST_SUITE_P(Utf16, TableFileRead,
                         testing::Values(ReadCase{"LittleEndian",
                                                  std::string("\xff\xfe\"\0"
                                                              "1\0\"\0\r\0\n\0\"\0"
                                                              "2\0\"\0\r\0\n\0",
                                                              22),
                                                  {},
                                                  kUtf16Refusal},
                                         ReadCase{"BigEndian",
                                                  std::string("\xfe\xff\0\"\0"
                                                              "1\0\"\0\r\0\n\0\"\0"
                                                              "2\0\"\0\r\0\n",
                                                              22),
                                                  {},
                                                  kUtf16Refusal},
                                         ReadCase{"MarkBytesAsAnsiText",
                                                  "\xff\xfe"
                                                  "1,2\r\n",
                                                  {{"\xff\xfe"
                                                    "1",
                                                    "2"}},
                                                  ""}),
                         [](const testing::TestParamInfo<ReadCase>& case_info) {
                             // GoogleTest puts the parts together, as in
                             // Utf16/TableFileRead.GivesRowsOrAnError/LittleEndian.
                             return case_info.param.name;
                         });

// Files that no write gives and that would not survive a save: refused, naming the row, the
// item, its line and what is wrong.
INSTANTIATE_TEST_SUITE_P(
    Refused, TableFileRead,
    testing::Values(
        ReadCase{"QuoteInsideUnquotedCode",
                 "a\"b,c\r\n",
                 {},
                 "the code of row 1 (line 1) holds a double quote but does not begin with one"},
        ReadCase{"QuoteAtTheEndOfUnquotedReplacement",
                 "\"1\"\r\n\"2\"\r\n3\r\nx\"\r\n",
                 {},
                 "the replacement text of row 2 (line 4) holds a double quote but does not "
                 "begin with one"},
        ReadCase{"TextAfterClosingQuote",
                 "\"1\"\r\n\"ab\"cd\r\n",
                 {},
                 "the replacement text of row 1 (line 2) has more text after its closing "
                 "double quote"},
        ReadCase{"QuoteAfterClosingQuote",
                 "\"1\"\"\r\n\"2\"\r\n",
                 {},
                 "the code of row 1 (line 1) has more text after its closing double quote"},
        ReadCase{"TextAfterBlanksAfterClosingQuote",
                 "\"1\",\"2\"\r\n\"3\"  x,\"4\"\r\n",
                 {},
                 "the code of row 2 (line 2) has more text after its closing double quote"},
        ReadCase{"LinesCountedOverEveryLineEnd",
                 "\"1\"\n\"a\"\r\"2\"\r\n\r\n\"b\"\r\n\"x\"\r\n\"ok\"z",
                 {},
                 "the code of row 4 (line 7) has more text after its closing double quote"},
        // A text with a line break would put the DB lines of its pixels on several lines.
        ReadCase{"LineBreakInsideQuotes",
                 "\"1\"\r\n\"a\"\r\n\"2\"\r\n\"DB 1\r\nDB 2\"\r\n",
                 {},
                 "the replacement text of row 2 (line 4) holds a line break inside its double "
                 "quotes, which a text of the table cannot hold"},
        ReadCase{"LfInsideQuotedCode",
                 "\"25\n5\",\"4\"\r\n",
                 {},
                 "the code of row 1 (line 1) holds a line break inside its double quotes, which "
                 "a text of the table cannot hold"},
        ReadCase{"UnclosedQuoteRunsOverALineEnd",
                 "\"1\"\r\n\"2\r\n\"3\"\r\n",
                 {},
                 "the replacement text of row 1 (line 2) holds a line break inside its double "
                 "quotes, which a text of the table cannot hold"},
        ReadCase{"AfterAByteOrderMark",
                 "\xef\xbb\xbf"
                 "a\"",
                 {},
                 "the code of row 1 (line 1) holds a double quote but does not begin with one"}),
    [](const testing::TestParamInfo<ReadCase>& case_info) { return case_info.param.name; });

TEST(TableFileRead, TakesTheMostRowsAndRefusesOneMore) {
    // Round brackets give kMaxRows copies of one row. The repeated code does no harm, as the
    // reader keeps duplicates.
    Rows rows(kMaxRows, TableRow{"16777215", "0"});
    const std::string full = write_table_file(rows);
    const TableFileContent content = read_table_file(full);
    ASSERT_TRUE(content.ok()) << content.error;
    EXPECT_EQ(content.rows.size(), static_cast<std::size_t>(kMaxRows));

    // The added row is well formed, so nothing but the count can be the cause of the refusal. The
    // message names the limit as a number, so it has to change along with kMaxRows.
    const TableFileContent too_many = read_table_file(full + "\"1\"\r\n\"2\"\r\n");
    EXPECT_EQ(too_many.error, "the file holds more than 32767 rows");
    EXPECT_TRUE(too_many.rows.empty());
}

// The bytes that shape a table file, and bytes of text around them.
constexpr char kFileBytes[] = {'"', ',', '\r',   '\n',   ' ',    '\t',
                               'a', '1', '\xe9', '\xef', '\xbb', '\xbf'};

// Random bytes of a whole file, or (texts_only) of a text the file can hold.
std::string random_bytes(std::mt19937& random, std::size_t most, bool texts_only) {
    std::string bytes;
    // Any length from 0 to most, both ends included, so empty texts and empty files turn up too.
    const std::size_t length = random() % (most + 1);
    while (bytes.size() < length) {
        // The array is a list of characters without a closing zero byte, so sizeof is exactly the
        // twelve choices.
        const char c = kFileBytes[random() % sizeof kFileBytes];
        // A byte that no text may hold is drawn again, not counted, so the length stays as chosen.
        // Of the twelve, the double quote, CR and LF drop out and nine remain. Testing bytes one
        // by one is enough, because a text is refused for holding such a byte, wherever it stands.
        if (!texts_only || has_file_form(std::string_view(&c, 1))) bytes += c;
    }
    return bytes;
}

TEST(TableFileRoundTrip, AnyRowsOfTextsTheFileHoldsReadBackAsWritten) {
    // The fixed seed gives the same tables on each run, so a failure can be repeated. One more
    // draw anywhere changes all the tables after it.
    std::mt19937 random(1);
    for (int table = 0; table < 20000; ++table) {
        // None to three rows, which takes in the empty table.
        Rows rows(random() % 4);
        for (TableRow& row : rows) {
            row.code = random_bytes(random, 6, true);
            row.replacement = random_bytes(random, 6, true);
        }
        const TableFileContent content = read_table_file(write_table_file(rows));
        ASSERT_TRUE(content.ok()) << content.error;
        // Prints the bytes with escapes, so that blanks and odd bytes can be seen and copied into
        // a named case.
        ASSERT_EQ(content.rows, rows) << testing::PrintToString(write_table_file(rows));
    }
}

TEST(TableFileRoundTrip, EveryFileThatReadsIsWrittenBackToTheSameRows) {
    std::mt19937 random(2);
    // Counts the files that read. Without it the test would pass even if the reader refused
    // everything.
    int accepted = 0;
    for (int file = 0; file < 100000; ++file) {
        // Bytes of any kind this time, quotes and line ends included, so many of these files are
        // broken.
        const std::string bytes = random_bytes(random, 20, false);
        const TableFileContent content = read_table_file(bytes);
        // A refusal is a proper outcome here; the rule under test is about the files that read.
        if (!content.ok()) continue;
        ++accepted;
        const std::string written = write_table_file(content.rows);
        const TableFileContent again = read_table_file(written);
        ASSERT_TRUE(again.ok()) << testing::PrintToString(bytes) << ": " << again.error;
        // A save may change the form of a file, such as its line ends or missing quotes, but not
        // its rows.
        ASSERT_EQ(again.rows, content.rows) << testing::PrintToString(bytes);
        // The written file must not begin with a mark, which the next read would drop. A first
        // code that itself starts with those bytes, as after two marks in a row, is kept because
        // its opening quote comes before them.
        ASSERT_FALSE(written.starts_with("\xef\xbb\xbf")) << testing::PrintToString(bytes);
    }
    // The shapes must reach the accepting paths, not only the refusals.
    EXPECT_GT(accepted, 10000);
}

TEST(TableFileForm, RefusesQuotesAndLineBreaksOnly) {
    // Commas, blanks, single quotes, eight-bit bytes and the empty text are all fine, because the
    // double quotes around a text protect them.
    for (const char* text : {"", "255", "a,b", " x ", "caf\xc3\xa9", "'single'"}) {
        EXPECT_TRUE(has_file_form(text)) << text;
    }
    // The format has no way to escape a double quote, so one is refused wherever it stands. Even
    // "0" with its quotes is refused: the writer adds the quotes itself.
    for (const char* text : {"\"", "a\"b", "a\rb", "a\nb", "a\r\nb", "\"0\""}) {
        EXPECT_FALSE(has_file_form(text)) << text;
    }
}

// The old file's bytes and the exact bytes expected after the row {255, 4} has been added.
struct AppendCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.name; }

// Rows added to a file keep every byte of it; a file in a form of its own that would not read
// back with them appended is written whole in the Save format.
const AppendCase kAppendCases[] = {
    {"save_format_kept", "\"1\"\r\n\"a\"\r\n", "\"1\"\r\n\"a\"\r\n\"255\"\r\n\"4\"\r\n"},
    {"empty_file", "", "\"255\"\r\n\"4\"\r\n"},
    {"other_line_ends_and_a_row_on_one_line_kept", "1,\"a, b\"\n",
     "1,\"a, b\"\n\"255\"\r\n\"4\"\r\n"},
    {"no_line_end_at_the_end", "\"1\"\r\n\"a\"", "\"1\"\r\n\"a\"\r\n\"255\"\r\n\"4\"\r\n"},
    {"byte_order_mark_kept", "\xEF\xBB\xBF\"1\"\r\n\"a\"\r\n",
     "\xEF\xBB\xBF\"1\"\r\n\"a\"\r\n\"255\"\r\n\"4\"\r\n"},
    // A trailing comma opens an item that the appended code would fill.
    {"trailing_comma_rewritten", "\"1\",\"a\",", "\"1\"\r\n\"a\"\r\n\"255\"\r\n\"4\"\r\n"},
};

class TableFileWithRows : public testing::TestWithParam<AppendCase> {};

TEST_P(TableFileWithRows, KeepsTheFileAndAppendsInTheSaveFormat) {
    // The old bytes must read, since their rows are handed over together with the bytes. Both have
    // to come from the same file.
    const TableFileContent old = read_table_file(GetParam().bytes);
    ASSERT_TRUE(old.ok()) << old.error;
    const std::vector<TableRow> added = {{"255", "4"}};
    const std::string bytes = table_file_with_rows(GetParam().bytes, old.rows, added);
    // Compares bytes, not rows, because keeping the user's own form is the point. The file 1,"a,
    // b" with its LF stays as it is and only the new lines end in CRLF. A file without a line end
    // gets one first, or the new code would run into its last text.
    EXPECT_EQ(bytes, GetParam().expected);
    std::vector<TableRow> all = old.rows;
    all.push_back(added[0]);
    // Whichever way the file was made, by appending or by writing it anew, it must read as the old
    // rows followed by the new one.
    EXPECT_EQ(read_table_file(bytes).rows, all);
}

// The names must fit GoogleTest's rules for test names, so they use underscores and no blanks.
INSTANTIATE_TEST_SUITE_P(Cases, TableFileWithRows, testing::ValuesIn(kAppendCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace pixdeck
