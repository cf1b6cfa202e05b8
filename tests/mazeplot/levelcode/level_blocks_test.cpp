#include "level_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/asm/source_lines.h"
#include "level_code_writer.h"
#include "test_fields.h"

namespace mazeplot {
namespace {

using testing::fill_randomly;

// The level code of a field with a few cells set, under `label`, in `line_end` style.
std::string level_text(std::string_view label, std::string_view line_end = "\r\n",
                       const LevelGrid* grid = nullptr) {
    LevelGrid field;
    if (grid == nullptr) {
        field.place_kind(1, Kind::Apple);
        field.place_kind(40, Kind::Stone);
        field.place_kind(1160, Kind::Mine);
        grid = &field;
    }
    std::string code = level_code(*grid, label);
    for (std::size_t at = code.find("\r\n"); at != std::string::npos;
         at = code.find("\r\n", at + line_end.size())) {
        code.replace(at, 2, line_end);
    }
    return code;
}

// `text` with line `index` (0-based) replaced by `line`.
std::string with_line(const std::string& text, std::size_t index, std::string_view line) {
    return common::replace_lines(text, index, 1, line);
}

Field field_of_code(std::string_view code) { return read_leniently(code).cells; }

TEST(LevelBlocks, WrittenCodeIsOneCleanBlock) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(end)));
        const std::string text = level_text("LEVEL_3", end);
        const std::vector<LevelBlock> blocks = read_level_blocks(text);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].label, "LEVEL_3");
        EXPECT_EQ(blocks[0].first_line, 0u);
        EXPECT_EQ(blocks[0].line_count, 60u);  // the closing comment line belongs to the block
        EXPECT_TRUE(blocks[0].diagnostics.empty());
        EXPECT_EQ(blocks[0].cells[1], Kind::Apple);
        EXPECT_EQ(blocks[0].cells[40], Kind::Stone);
        EXPECT_EQ(blocks[0].cells[1160], Kind::Mine);
        EXPECT_EQ(blocks[0].cells[kHeadCell], Kind::Head);
        EXPECT_EQ(blocks[0].cells[2], Kind::Empty);
    }
}

// Both readers give back the field the writer wrote, whatever the field.
TEST(LevelBlocks, BothReadersReadBackRandomFields) {
    std::mt19937 random(19);
    for (int round = 0; round < 50; ++round) {
        LevelGrid grid;
        fill_randomly(grid, random);
        const std::string label = "LEVEL_" + std::to_string(round);
        const std::string text = level_text(label, round % 2 ? "\n" : "\r\n", &grid);
        const std::vector<LevelBlock> blocks = read_level_blocks(text);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_TRUE(blocks[0].diagnostics.empty());
        EXPECT_EQ(blocks[0].cells, field_of(grid));
        const LenientReading lenient = read_leniently(text);
        EXPECT_EQ(lenient.cells, field_of(grid));
        EXPECT_EQ(lenient.label, label);
    }
}

constexpr const char* kGameStart =
    "; Quillrun\n"
    "segment CODE_SEG\n"
    "start:\tmov ax, LEVEL_SEG\n"
    "\tret\n"
    "hero:\tdb 0,0,1,1,0,0,0,0,0,0,0,0,0,0,1,1\n"
    "\tdb 0,1,1,1,1,0,0,0,0,0,0,0,0,1,1,1\n"
    "segment LEVEL_SEG\n";

TEST(LevelBlocks, FindsEveryLevelAmongCodeAndData) {
    const std::string first = level_text("LEVEL_1", "\n");
    std::string second = level_text("LEVEL_2:", "\n");
    std::string third = level_text("lvl_3", "\n");
    third = third.substr(0, third.rfind(';'));  // no closing line
    const std::string text = std::string(kGameStart) + first + "table:\tdb 1,2,3\n" + second +
                             "\n; after\n" + third + "\tdb 7,7,7,7,7\n";
    const std::vector<LevelBlock> blocks = read_level_blocks(text);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].label, "LEVEL_1");
    EXPECT_EQ(blocks[0].first_line, 7u);
    EXPECT_EQ(blocks[0].line_count, 60u);
    EXPECT_EQ(blocks[1].label, "LEVEL_2");
    EXPECT_EQ(blocks[1].first_line, 68u);
    EXPECT_EQ(blocks[2].label, "lvl_3");
    EXPECT_EQ(blocks[2].first_line, 68u + 60 + 2);
    EXPECT_EQ(blocks[2].line_count, 59u);
    for (const LevelBlock& block : blocks) {
        EXPECT_TRUE(block.diagnostics.empty())
            << block.label << ": " << block.diagnostics.front().message;
    }
}

TEST(LevelBlocks, LabelAloneOnItsLineOpensABlock) {
    std::string code = level_text("", "\n");  // begins with the first row's TABs
    const std::vector<LevelBlock> with_colon =
        read_level_blocks("LEVEL_7:  ; the seventh\n" + code);
    ASSERT_EQ(with_colon.size(), 1u);
    EXPECT_EQ(with_colon[0].label, "LEVEL_7");
    EXPECT_EQ(with_colon[0].line_count, 61u);
    EXPECT_TRUE(with_colon[0].diagnostics.empty());

    EXPECT_EQ(read_level_blocks("LEVEL_7\n\n" + code).size(), 1u);
    // A lone word before a short table is an instruction as likely as a label: passed over.
    EXPECT_TRUE(read_level_blocks("\tret\n\tdb 1,2,3,4,5\n\tdb 1,2,3,4,5\n").empty());
    // A label before DB lines of another shape is no level.
    EXPECT_TRUE(read_level_blocks("sprite:\n\tdb 1,2,3,4,5,6,7,8\n").empty());
    EXPECT_TRUE(read_level_blocks(code).empty());  // no label at all
}

struct Finding {
    const char* name;
    std::size_t line;         // 0-based line of the level code to replace
    const char* replacement;  // the new line
    Severity severity;
    std::size_t at_line;  // 1-based, as the diagnostic gives it
    std::size_t at_column;
    const char* message_part;
};

void PrintTo(const Finding& f, std::ostream* out) { *out << f.name; }

// Level code with the few cells of level_text; line 0 holds the label and the first apple row.
const Finding kFindings[] = {
    {"ExtraDigit", 3, "\t\tDB\t000000100b,00000000b,00000000b,00000000b,00000000b",
     Severity::Warning, 4, 14, "\"000000100b\" holds more than eight digits"},
    {"CommentHoldsAOne", 4, "\t\tDB\t00000000b,00000000b,00000000b,00000000b,00000000b ; room 10",
     Severity::Warning, 5, 63, "it takes the \"1\" in this comment as a cell"},
    {"CommentLineBetween", 29, "; room 1", Severity::Warning, 30, 8,
     "it takes the \"1\" in this comment as a cell"},
    {"HexValue", 2, "\t\tDB\t0h,00000000b,00000000b,00000000b,00000000b", Severity::Warning, 3, 6,
     "\"0h\" is not written as eight binary digits"},
    {"DecimalValue", 2, "\t\tDB\t16,00000000b,00000000b,00000000b,00000000b", Severity::Warning, 3,
     6, "\"16\" is not written as eight binary digits"},
    {"PrefixedBinary", 2, "\t\tDB\t0b0001_0000,00000000b,00000000b,00000000b,00000000b",
     Severity::Warning, 3, 16, "holds more than eight digits"},
    {"SixValues", 5, "\t\tDB\t0,0,0,0,0,0", Severity::Error, 6, 16, "holds 6 values"},
    {"FourValues", 5, "\t\tdb\t0,0,0,0", Severity::Error, 6, 3, "holds 4 values"},
    {"NoByte", 6, "\t\tDB\t0,0,256,0,0", Severity::Error, 7, 10, "\"256\" is 256, more than"},
    {"Symbol", 6, "\t\tDB\t0,ffh,0,0,0", Severity::Error, 7, 8, "\"ffh\" is no number"},
    {"EmptyValue", 6, "\t\tDB\t0,,0,0,0", Severity::Error, 7, 8, "missing between two commas"},
    {"RowMissing", 20, "" /* the line removed */, Severity::Error, 58, 1, "ends after 57 rows"},
    {"CodeBreaksIn", 40, "\tmov ax, bx", Severity::Error, 41, 2, "ends after 39 rows"},
    {"BadLabel", 0, "LEVEL-3\t\tDB\t0,0,0,0,0", Severity::Error, 1, 1,
     "\"LEVEL-3\" is no assembler label"},
    {"LabelWithBlank", 0, "LEVEL 3 DB 0,0,0,0,0", Severity::Error, 1, 1,
     "\"LEVEL 3\" is no assembler label"},
    {"LocalLabel", 0, ".lvl3\t\tDB\t00000000b,00000000b,00000000b,00000000b,00000000b",
     Severity::Warning, 1, 1, "Load would read the label as \"lvl3\""},
    {"ReservedLabel", 0, "eax\t\tDB\t10000000b,00000000b,00000000b,00000000b,00000001b",
     Severity::Error, 1, 1, "\"eax\" is no assembler label: nasm reserves the word"},
};

std::string shown(const std::vector<Diagnostic>& found) {
    std::string text;
    for (const Diagnostic& d : found) {
        text += std::to_string(d.line) + ":" + std::to_string(d.column) + ": " + d.message + "\n";
    }
    return text;
}

class BlockFinding : public ::testing::TestWithParam<Finding> {};

TEST_P(BlockFinding, ReportedWhereItStands) {
    const Finding& f = GetParam();
    const std::string text = with_line(level_text("LEVEL_3"), f.line, f.replacement);
    const std::vector<LevelBlock> blocks = read_level_blocks(text);
    ASSERT_EQ(blocks.size(), 1u);
    const std::vector<Diagnostic>& found = blocks[0].diagnostics;
    ASSERT_EQ(found.size(), 1u) << shown(found);
    EXPECT_EQ(found[0].severity, f.severity);
    EXPECT_EQ(found[0].line, f.at_line);
    EXPECT_EQ(found[0].column, f.at_column);
    EXPECT_NE(found[0].message.find(f.message_part), std::string::npos) << found[0].message;
    // A block with an error holds what Load reads; a clean one what the assembler makes.
    if (f.severity == Severity::Error) {
        const std::vector<common::SourceLine> lines = common::split_lines(text);
        const std::size_t end = lines[blocks[0].first_line + blocks[0].line_count - 1].next();
        EXPECT_EQ(blocks[0].cells, field_of_code(text.substr(0, end)));
    }
    // Read without its warnings, the block is the same and keeps its errors.
    const std::vector<LevelBlock> unwarned = read_level_blocks(text, Warnings::Skipped);
    ASSERT_EQ(unwarned.size(), 1u);
    EXPECT_EQ(unwarned[0].cells, blocks[0].cells);
    EXPECT_EQ(unwarned[0].label, blocks[0].label);
    EXPECT_EQ(unwarned[0].line_count, blocks[0].line_count);
    EXPECT_EQ(shown(unwarned[0].diagnostics), f.severity == Severity::Error ? shown(found) : "");
}

INSTANTIATE_TEST_SUITE_P(Faults, BlockFinding, ::testing::ValuesIn(kFindings),
                         [](const auto& row) { return std::string(row.param.name); });

// nasm reads a form feed or a vertical tab as a blank between the words of a line.
TEST(LevelBlocks, FormFeedAndVerticalTabSeparateWords) {
    const std::string code = level_text("LEVEL_3", "\n");
    const std::string rows = code.substr(code.find('\n') + 1);
    const std::string first_row = "\t\tDB\t10000000b,00000000b,00000000b,00000000b,00000001b\n";
    for (const std::string& text : {
             "LEVEL_3\f" + first_row + rows,
             "LEVEL_3:\v" + first_row + rows,
             "LEVEL_3\f\n" + first_row + rows,
             "\vLEVEL_3:\f\n" + first_row + rows,
         }) {
        SCOPED_TRACE(::testing::PrintToString(text.substr(0, 12)));
        const std::vector<LevelBlock> blocks = read_level_blocks(text);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].label, "LEVEL_3");
        EXPECT_EQ(blocks[0].cells[40], Kind::Stone);
        EXPECT_EQ(shown(blocks[0].diagnostics), "");
    }
}

// nasm reads a byte order mark as characters of the first line: right before the label they
// are part of its name, after a blank a label of their own.
TEST(LevelBlocks, ByteOrderMarkBeforeTheFirstLabel) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string text =
        mark + level_text("LEVEL_3", "\n") + "\n" + level_text("LEVEL_4", "\n");
    const std::vector<LevelBlock> blocks = read_level_blocks(text);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].label, "LEVEL_3");
    EXPECT_EQ(blocks[0].first_line, 0u);
    EXPECT_EQ(blocks[0].label_column, 1u);
    EXPECT_EQ(blocks[0].cells[1], Kind::Apple);
    ASSERT_EQ(blocks[0].diagnostics.size(), 1u) << shown(blocks[0].diagnostics);
    EXPECT_EQ(blocks[0].diagnostics[0].severity, Severity::Warning);
    EXPECT_EQ(shown(blocks[0].diagnostics),
              "1:1: nasm reads the byte order mark (EF BB BF) that starts the file as part of "
              "this label, so the label it defines is not \"LEVEL_3\"; save the file without the "
              "mark\n");
    EXPECT_EQ(shown(blocks[1].diagnostics), "");
    EXPECT_EQ(shown(read_level_blocks(text, Warnings::Skipped)[0].diagnostics), "");

    const std::vector<LevelBlock> indented = read_level_blocks(mark + "\t" + level_text("L3"));
    ASSERT_EQ(indented.size(), 1u);
    EXPECT_EQ(indented[0].label, "L3");
    EXPECT_TRUE(indented[0].has_errors());
    EXPECT_NE(shown(indented[0].diagnostics).find("1:2: nasm reads the byte order mark"),
              std::string::npos)
        << shown(indented[0].diagnostics);
}

TEST(LevelBlocks, WarningOnlyWhereTheFieldsDiffer) {
    LevelGrid empty;
    // A "0" in a comment after the last digit of a zero row moves nothing Load sees... except
    // that every later digit shifts by one; with an empty field the fields stay equal.
    const std::string text =
        with_line(level_text("LEVEL_3", "\n", &empty), 2, "\t\tDB\t0,0,0,0,0 ; 0");
    const std::vector<LevelBlock> blocks = read_level_blocks(text);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(blocks[0].diagnostics.empty());
}

// Load stops taking a label's characters at its 99th; a digit from there on, outside any
// comment, becomes one of its cells.
TEST(LevelBlocks, ADigitLoadTakesOutsideACommentIsShownHere) {
    struct Case {
        const char* tail;  // what follows the label's first 98 characters
        std::size_t column;
        const char* digit;
    };
    const Case cases[] = {{"1", 99, "1"}, {"0", 99, "0"}, {"_1", 100, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        const std::string kept = "L" + std::string(97, 'A');
        const std::vector<LevelBlock> blocks = read_level_blocks(level_text(kept + c.tail));
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(shown(blocks[0].diagnostics),
                  "1:1: Load would read the label as \"" + kept +
                      "\"\n1:" + std::to_string(c.column) +
                      ": Load would read another field: it takes the \"" + c.digit +
                      "\" here as a cell\n");
    }
}

TEST(LevelBlocks, AssemblerBytesWinOverLoadsReading) {
    LevelGrid empty;
    // 10h is cell 4 of the first row: an apple to the assembler.
    const std::string text =
        with_line(level_text("LEVEL_3", "\n", &empty), 0, "LEVEL_3\tdb 10h,0,0,0,0");
    const std::vector<LevelBlock> blocks = read_level_blocks(text);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].cells[4], Kind::Apple);
    EXPECT_EQ(blocks[0].cells[1], Kind::Empty);
    ASSERT_EQ(blocks[0].diagnostics.size(), 1u);
    EXPECT_EQ(blocks[0].diagnostics[0].severity, Severity::Warning);
}

TEST(LevelBlocks, BlockAfterABrokenOneIsStillFound) {
    const std::string broken = level_text("LEVEL_1", "\n").substr(0, 200);  // three rows
    const std::string text = broken.substr(0, broken.rfind('\n') + 1) + level_text("LEVEL_2", "\n");
    const std::vector<LevelBlock> blocks = read_level_blocks(text);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(blocks[0].has_errors());
    EXPECT_EQ(blocks[0].diagnostics[0].line, 4u);  // where LEVEL_2 begins
    EXPECT_EQ(blocks[1].label, "LEVEL_2");
    EXPECT_TRUE(blocks[1].diagnostics.empty());
}

TEST(LevelBlocks, HoldsABlockWhereTheReadFindsOne) {
    const std::string code = level_text("", "\n");  // the rows alone
    const std::string level = level_text("LEVEL_1", "\n");
    const std::string three_rows = code.substr(0, code.find('\n', 120) + 1);
    const struct {
        std::string text;
        bool holds;
    } cases[] = {
        {level, true},
        {std::string(kGameStart) + level, true},
        {"LEVEL_7:\n" + three_rows, true},  // kept with an error where it breaks
        {"LEVEL_7\n\n" + code, true},
        {"LEVEL_7\n" + three_rows, false},  // a lone word before a short table
        {"LEVEL_7\n" + three_rows + level, true},
        {"sprite:\n\tdb 1,2,3,4,5,6,7,8\n", false},
        {code, false},
        {kGameStart, false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(holds_level_block(c.text), c.holds);
        EXPECT_EQ(!read_level_blocks(c.text).empty(), c.holds);
    }
}

// The labels of the blocks of `text`, "LINE:LABEL" each, and what the whole source finds.
struct SourceCheck {
    std::vector<std::string> labels;
    std::string findings;
};

SourceCheck check_source(const std::string& text) {
    SourceCheck check;
    std::vector<LabelPlace> places;
    for (const LevelBlock& block : read_level_blocks(text)) {
        check.labels.push_back(std::to_string(block.label_line()) + ":" + block.label);
        places.push_back({block.label, block.label_line(), block.label_column, block.scope});
    }
    check.findings = shown(source_findings(places));
    return check;
}

struct SourceCase {
    const char* name;
    std::vector<std::string> pieces;  // a piece "@LABEL" is a level block under that label
    std::vector<std::string> labels;
    const char* findings;
};

// A block is 60 lines; "a:\n" before one puts it at line 2.
const SourceCase kSourceCases[] = {
    {"local labels under two parents",
     {"A:\n", "@.lvl", "B:\tdb 1\n", "@.lvl"},
     {"2:.lvl", "63:.lvl"},
     ""},
    {"local labels under one parent",
     {"A:\n", "@.lvl", "@.lvl"},
     {"2:.lvl", "62:.lvl"},
     "62:1: the label \".lvl\" is already used at line 2\n"},
    {"a level block is the parent of the local labels after it",
     {"@LEVEL_1", "@.extra", "@LEVEL_2", "@.extra"},
     {"1:LEVEL_1", "61:.extra", "121:LEVEL_2", "181:.extra"},
     ""},
    {"the parent named in full",
     {"A:\n", "@.lvl", "@A.lvl"},
     {"2:.lvl", "62:A.lvl"},
     "62:1: the label \"A.lvl\" is already used at line 2\n"},
    {"an equ is no parent, nor a special label",
     {"A:\n", "@.lvl", "B equ 5\n..@m:\n", "@.lvl"},
     {"2:.lvl", "64:.lvl"},
     "64:1: the label \".lvl\" is already used at line 2\n"},
    {"an instruction's label is a parent, the instruction none",
     {"A:\n", "@.lvl", "B mov ax, 1\n\tret\n", "@.lvl"},
     {"2:.lvl", "64:.lvl"},
     ""},
    {"a block inside if 0 is none",
     {"@LEVEL_1", "%if 0\n", "@LEVEL_1", "%endif\n", "@LEVEL_2"},
     {"1:LEVEL_1", "123:LEVEL_2"},
     ""},
    {"the branch if 1 leaves out",
     {"%if 1\n", "@LEVEL_1", "%else\n", "@LEVEL_1", "%endif\n"},
     {"2:LEVEL_1"},
     ""},
    {"two branches of an unknown condition",
     {"%ifdef EASY\n", "@LEVEL_1", "%else\n", "@LEVEL_1", "%endif\n"},
     {"2:LEVEL_1", "63:LEVEL_1"},
     ""},
    {"an unknown branch and what follows the conditional",
     {"%ifdef EASY\n", "@LEVEL_1", "%endif\n", "@LEVEL_1"},
     {"2:LEVEL_1", "63:LEVEL_1"},
     "63:1: the label \"LEVEL_1\" is already used at line 2\n"},
    {"nested in a skipped branch",
     {"%if 0\n%ifdef X\n", "@LEVEL_1", "%else\n", "@LEVEL_1", "%endif\n%endif\n"},
     {},
     ""},
};

TEST(LevelBlocks, NamesAsNasmDefinesThem) {
    for (const SourceCase& row : kSourceCases) {
        SCOPED_TRACE(row.name);
        std::string text;
        for (const std::string& piece : row.pieces) {
            text += piece.starts_with("@") ? level_text(piece.substr(1), "\n") : piece;
        }
        const SourceCheck check = check_source(text);
        EXPECT_EQ(check.labels, row.labels);
        EXPECT_EQ(check.findings, row.findings);
    }
}

// A text of one-line "levels": each is a block cut short after its first row.
std::string one_line_levels(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "A DB 1,1,1,1,1\n";
    return text;
}

TEST(LevelBlocks, KeepsTheFirstFindingsAndCountsTheRest) {
    // 150 broken blocks, then a clean one and one with a warning.
    LevelGrid empty;
    const std::string text = one_line_levels(150) + level_text("LEVEL_1", "\n") +
                             with_line(level_text("LEVEL_2", "\n", &empty), 2,
                                       "\t\tDB\t16,00000000b,00000000b,00000000b,00000000b");
    const SourceRead read = read_level_source(text);
    ASSERT_EQ(read.blocks.size(), kFindingsKept + 2);
    std::size_t kept = 0;
    for (const LevelBlock& block : read.blocks) kept += block.diagnostics.size();
    EXPECT_EQ(kept, kFindingsKept);
    EXPECT_EQ(read.blocks[kFindingsKept - 1].label_line(), kFindingsKept);
    EXPECT_EQ(read.left_out.errors, 50u);
    EXPECT_EQ(read.left_out.warnings, 1u);
    // The levels without an error are kept whatever comes before them.
    EXPECT_EQ(read.blocks[kFindingsKept].label, "LEVEL_1");
    EXPECT_EQ(read.blocks[kFindingsKept + 1].label, "LEVEL_2");
    EXPECT_TRUE(read.blocks[kFindingsKept + 1].diagnostics.empty());
    EXPECT_EQ(read.blocks[kFindingsKept + 1].cells[1], Kind::Empty);

    const SourceRead few = read_level_source(one_line_levels(3));
    EXPECT_EQ(few.blocks.size(), 3u);
    EXPECT_EQ(few.left_out.errors + few.left_out.warnings, 0u);
}

TEST(Utf16, DecodesAsTheTextBoxHoldsIt) {
    std::vector<std::size_t> offsets;
    EXPECT_EQ(utf16_of("a\xc3\xa9z\xff\xf0\x9f\x98\x80", &offsets), u"a\u00e9z\ufffd\U0001F600");
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 3, 4, 5, 5}));
    EXPECT_EQ(utf16_of("\xc0\x80"), u"\ufffd\ufffd");  // an overlong form is no character
}

}  // namespace
}  // namespace mazeplot
