/*
 * Checks how nasm source text is read: byte constants, label names, character classes and whole
 * "db" statements, for the most part by walking tables of cases. The table of constants is used
 * twice, once against read_byte and once against the nasm program itself, so a row has to hold for
 * both. The second use writes each constant to a small source file, runs nasm through the shell
 * and compares the byte that comes out, and it is skipped where nasm does not run. The label and
 * statement tables are compared with the reader alone.
 */
#include "common/asm/asm_syntax.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace common {
namespace {

// One constant and what reading it must give. In a NotNumber row `number` is a filler that no test
// compares.
struct ByteCase {
    const char* text;
    ByteStatus status;
    std::uint64_t number;  // the value nasm gives, for Byte and TooLarge
};

// Every row was checked against nasm 2.16: "db TEXT" assembles to the byte `number` (a
// TooLarge row with nasm's "byte data exceeds bounds" warning) or fails.
const ByteCase kByteCases[] = {
    {"200", ByteStatus::Byte, 200},
    {"0200", ByteStatus::Byte, 200},
    {"0200d", ByteStatus::Byte, 200},
    {"0d200", ByteStatus::Byte, 200},
    {"0t12", ByteStatus::Byte, 12},
    {"12t", ByteStatus::Byte, 12},
    {"0c8h", ByteStatus::Byte, 0xc8},
    {"0C8H", ByteStatus::Byte, 0xc8},
    {"$0c8", ByteStatus::Byte, 0xc8},
    {"$1_0", ByteStatus::Byte, 0x10},
    {"$0b", ByteStatus::Byte, 0x0b},
    {"0xc8", ByteStatus::Byte, 0xc8},
    {"0XC8", ByteStatus::Byte, 0xc8},
    {"0hc8", ByteStatus::Byte, 0xc8},
    {"12x", ByteStatus::Byte, 0x12},
    {"0X_FF", ByteStatus::Byte, 0xff},
    {"310q", ByteStatus::Byte, 0310},
    {"310o", ByteStatus::Byte, 0310},
    {"0o310", ByteStatus::Byte, 0310},
    {"0q310", ByteStatus::Byte, 0310},
    {"11001000b", ByteStatus::Byte, 0xc8},
    {"00010000b", ByteStatus::Byte, 16},
    {"000000100b", ByteStatus::Byte, 4},
    {"1100_1000b", ByteStatus::Byte, 0xc8},
    {"1100_1000y", ByteStatus::Byte, 0xc8},
    {"0b1100_1000", ByteStatus::Byte, 0xc8},
    {"0b0001_0000", ByteStatus::Byte, 16},
    {"0y1100_1000", ByteStatus::Byte, 0xc8},
    {"0B11", ByteStatus::Byte, 3},
    {"1__0", ByteStatus::Byte, 10},
    {"0_1b", ByteStatus::Byte, 1},
    {"1_b", ByteStatus::Byte, 1},
    {"0b1_", ByteStatus::Byte, 1},
    {"0x_1", ByteStatus::Byte, 1},
    {"0x__", ByteStatus::Byte, 0},
    {"0x", ByteStatus::Byte, 0},
    {"0b", ByteStatus::Byte, 0},
    {"00x", ByteStatus::Byte, 0},
    {"0bh", ByteStatus::Byte, 0x0b},  // the suffix's base is larger: hexadecimal 0b
    {"0b0h", ByteStatus::Byte, 0xb0},
    {"1Dh", ByteStatus::Byte, 0x1d},
    {"255", ByteStatus::Byte, 255},
    {"0ffh", ByteStatus::Byte, 255},
    {"256", ByteStatus::TooLarge, 256},
    {"100000000b", ByteStatus::TooLarge, 256},
    {"0d12h", ByteStatus::TooLarge, 0xd12},
    {"12dh", ByteStatus::TooLarge, 0x12d},
    {"ffh", ByteStatus::NotNumber, 0},  // a symbol: hex needs a leading digit
    {"$c8", ByteStatus::NotNumber, 0},  // "$" escapes the symbol c8
    {"_1", ByteStatus::NotNumber, 0},
    {"0x1h", ByteStatus::NotNumber, 0},  // prefix and suffix of one base: read as decimal
    {"0b1b", ByteStatus::NotNumber, 0},
    {"$0ffh", ByteStatus::NotNumber, 0},
    {"$0x1", ByteStatus::NotNumber, 0},
    {"8q", ByteStatus::NotNumber, 0},
    {"19b", ByteStatus::NotNumber, 0},
    {"0b2", ByteStatus::NotNumber, 0},
    {"0o8", ByteStatus::NotNumber, 0},
    {"0a", ByteStatus::NotNumber, 0},
    {"0xg", ByteStatus::NotNumber, 0},
    {"1b_", ByteStatus::NotNumber, 0},
    {"1.5", ByteStatus::NotNumber, 0},  // a float
    {"1e0", ByteStatus::NotNumber, 0},
    {"", ByteStatus::NotNumber, 0},
};

// The fixture holds no state. Its instantiated cases run under the suite name
// "Constants/ReadByte", so the plain TEST(ReadByte, ...) cases below form a suite of their own.
class ReadByte : public ::testing::TestWithParam<ByteCase> {};

TEST_P(ReadByte, ReadsTheConstantAsNasmDoes) {
    const ByteCase& row = GetParam();
    const ByteValue value = read_byte(row.text);
    EXPECT_EQ(value.status, row.status);
    if (row.status != ByteStatus::NotNumber) {
        EXPECT_EQ(value.number, row.number);
    }
    // A TooLarge value has no byte to compare: 256 is checked through `number` above and `byte` is
    // left out.
    if (row.status == ByteStatus::Byte) {
        EXPECT_EQ(value.byte, row.number);
    }
}

// "0c8h" is shown as 6_0c8h, "$0c8" as 8__0c8: the row number keeps the names apart.
std::string case_name(const ::testing::TestParamInfo<ByteCase>& info) {
    // The index also gives the row with the empty text a usable name, and gtest needs names that
    // are unique and made of letters, digits and underscores.
    std::string name = std::to_string(info.index) + "_";
    for (const char* c = info.param.text; *c != '\0'; ++c) {
        // isalnum is undefined for negative values other than EOF, which a plain char above 127
        // can be, hence the cast.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Constants, ReadByte, ::testing::ValuesIn(kByteCases), case_name);

// Both constants need more than 64 bits (the first has 20 hex digits, so 80 bits), so no exact
// `number` exists and the status alone is checked.
TEST(ReadByte, LongConstantsStayTooLarge) {
    EXPECT_EQ(read_byte("0xffffffffffffffffff00").status, ByteStatus::TooLarge);
    EXPECT_EQ(read_byte("99999999999999999999999").status, ByteStatus::TooLarge);
}

// Assembles `source` with nasm; the bytes, or nothing with `ok` false when nasm refused it.
std::string assemble(const std::string& source, bool& ok) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("asm_syntax_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const auto input = folder / "case.asm";
    const auto output = folder / "case.bin";
    // Output left by an earlier run must not be read as the result of this one when nasm refuses
    // the source.
    std::filesystem::remove(output);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before nasm opens it.
    std::ofstream(input, std::ios::binary) << source;
    const std::string command =
        "nasm -f bin -o '" + output.string() + "' '" + input.string() + "' 2>/dev/null";
    // A warning leaves nasm's exit status at 0, so TooLarge rows still count as assembled.
    ok = std::system(command.c_str()) == 0;
    // When nasm wrote no output the stream fails to open and `bytes` ends up empty.
    std::ifstream in(output, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    return bytes;
}

// The table above agrees with the nasm installed here, so that it cannot drift from it.
TEST(ReadByte, NasmAgreesWithTheTable) {
    if (std::system("nasm -v >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "nasm is not installed";
    }
    for (const ByteCase& row : kByteCases) {
        // "db " with nothing after it would ask nasm about a missing operand, not about a
        // constant.
        if (row.text[0] == '\0') continue;
        SCOPED_TRACE(row.text);
        bool ok = false;
        const std::string bytes = assemble(std::string("db ") + row.text + "\n", ok);
        if (row.status == ByteStatus::NotNumber) {
            // nasm reads floats into a byte of its own; they are no integer constant.
            const std::string text = row.text;
            // Of the NotNumber rows this exempts "1.5" and "1e0". The others must make nasm fail,
            // also those shaped like symbols such as "ffh", since the source defines no label.
            if (text.find('.') == std::string::npos && text.find('e') == std::string::npos) {
                EXPECT_FALSE(ok);
            }
            continue;
        }
        ASSERT_TRUE(ok);
        ASSERT_EQ(bytes.size(), 1u);
        // nasm keeps the low byte of a value that is too large: 256 gives 0 and 0xd12 gives 0x12.
        // The cast keeps a byte such as 0xc8 from comparing as a negative char.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), row.number & 0xff);
    }
}

struct LabelCase {
    const char* name;
    bool label;
};

// The rows come in near pairs, so that a rule that is too wide or too narrow fails one of them:
// "L9" against "3L", "a$#@~.?" against "$a" and "@a" (characters allowed later but not first),
// "mov" against "movx" and ".mov".
const LabelCase kLabelCases[] = {
    {"LEVEL_1", true},
    {"level3", true},
    {"_", true},
    {".local", true},
    {"?a", true},
    {".", true},
    {"a$#@~.?", true},
    {"L9", true},
    {"", false},
    {"3L", false},
    {"LEVEL-3", false},
    {"LEVEL 3", false},
    {"@a", false},
    {"~a", false},
    {"$a", false},
    {"#a", false},
    {"L\xc3\xa9", false},  // bytes above 127 belong to no class
    {"a:", false},
    // Words nasm reserves, in any case; words that only look like them are labels.
    {"mov", false},
    {"EAX", false},
    {"Byte", false},
    {"times", false},
    {"seg", false},
    {"wrt", false},
    {"?", false},
    {"..start", false},
    {"movx", true},
    {"eax1", true},
    {".mov", true},
    {"rip", true},
    {"LEVEL_", true},
};

TEST(Label, TheRuleOfOneTable) {
    for (const LabelCase& row : kLabelCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(is_label(row.name), row.label);
    }
}

// A head is a label with at most one colon after it. A lone ":" fails because the name left before
// it is empty, and label_name drops the colon.
TEST(Label, HeadTakesOneColon) {
    EXPECT_TRUE(is_label_head("LEVEL_1:"));
    EXPECT_TRUE(is_label_head("LEVEL_1"));
    EXPECT_FALSE(is_label_head("LEVEL_1::"));
    EXPECT_FALSE(is_label_head(":"));
    EXPECT_EQ(label_name("LEVEL_1:"), "LEVEL_1");
}

// The range from 'A' to 'z' also takes in the six characters between 'Z' and 'a', such as '[' and
// '`'. '@' and '{' are the neighbours just outside its two ends.
TEST(CharClass, LoaderLettersRunFromAToLowerZ) {
    EXPECT_TRUE(in_class('[', kLoaderLetter));
    EXPECT_TRUE(in_class('`', kLoaderLetter));
    EXPECT_FALSE(in_class('[', kLabelChar));
    EXPECT_FALSE(in_class('@', kLoaderLetter));
    EXPECT_FALSE(in_class('{', kLoaderLetter));
    // Where char is signed this value is negative, so it must not slip under a range check or
    // index a table.
    EXPECT_FALSE(in_class(static_cast<char>(0xe9), kLoaderLetter));
    // The low byte of U+0141 is 0x41, the letter 'A': cutting the character down to a char before
    // the lookup would wrongly accept it.
    EXPECT_FALSE(in_class(u'\u0141', kLabelChar));
    EXPECT_TRUE(in_class(u'_', kLabelStart | kLabelChar));
    EXPECT_FALSE(in_class('$', kLabelStart));
}

// `db` tells whether a db directive is found. Without one, the text before the comment is all
// `head` and `values` is empty.
struct StatementCase {
    const char* line;
    const char* head;
    bool db;
    std::vector<std::string> values;
    const char* comment;
};

// Splitting does not judge the label, so "LEVEL 3" comes back whole as a head. A ';' in quotes
// starts no comment, a comma at the end adds no value, but a gap between two commas gives an empty
// one. "dbx" and "dw" are not taken for db.
const StatementCase kStatementCases[] = {
    {"LEVEL_\t\tDB\t00000000b,00000001b", "LEVEL_", true, {"00000000b", "00000001b"}, ""},
    {"  db 1, 2 ,3 ; room 10", "", true, {"1", "2", "3"}, "; room 10"},
    {"L:db 1", "L:", true, {"1"}, ""},
    {"LEVEL 3 DB 1", "LEVEL 3", true, {"1"}, ""},
    {"L db ';',1 ; c", "L", true, {"';'", "1"}, "; c"},
    {"L DB 1,", "L", true, {"1"}, ""},
    {"L db 1, ,2", "L", true, {"1", "", "2"}, ""},
    {"db", "", true, {}, ""},
    {"mov ax, bx", "mov ax, bx", false, {}, ""},
    {"dbx 1", "dbx 1", false, {}, ""},
    {"LEVEL_1:", "LEVEL_1:", false, {}, ""},
    {"   ; only a comment", "", false, {}, "; only a comment"},
    {"table dw 1", "table dw 1", false, {}, ""},
};

TEST(Statement, SplitsLabelDirectiveValuesAndComment) {
    for (const StatementCase& row : kStatementCases) {
        SCOPED_TRACE(row.line);
        const Statement s = read_statement(row.line);
        EXPECT_EQ(s.head.text, row.head);
        EXPECT_EQ(!s.directive.text.empty(), row.db);
        // The loop below indexes s.values by the row's count, so a different size has to end the
        // test here.
        ASSERT_EQ(s.values.size(), row.values.size());
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            EXPECT_EQ(s.values[i].text, row.values[i]);
        }
        EXPECT_EQ(s.comment.text, row.comment);
    }
}

// Columns count characters from 0 and a tab counts as one: "LEVEL_" fills 0 to 5, the tabs 6 and
// 7, "DB" starts at 8, and after the tab at 10 the first value starts at 11.
TEST(Statement, ColumnsPointIntoTheLine) {
    const std::string line = "LEVEL_\t\tDB\t00000000b, 12h";
    const Statement s = read_statement(line);
    ASSERT_EQ(s.values.size(), 2u);
    EXPECT_EQ(s.directive.column, 8u);
    EXPECT_EQ(s.values[0].column, 11u);
    EXPECT_EQ(s.values[1].column, line.find("12h"));
    EXPECT_TRUE(read_statement(" \t; c").empty);
    EXPECT_TRUE(read_statement("").empty);
}

}  // namespace
}  // namespace common
