/*
 * Checks how level code text becomes a LevelGrid again, from the label scan through two layer
 * passes to a whole load. Text positions and cell numbers both count from 1. A load clears the
 * field, scans for a label, resumes where that scan stopped and takes up to 1,160 digits as
 * apples, then as many as mines. The mine pass builds on what the apple pass left in the grid,
 * because a 1 on a filled cell gives a stone. The scan and a single pass are tested alone first,
 * then the stepwise reader, and finally whole loads of the writer's own output.
 */
#include "level_code_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "level_code_writer.h"
#include "test_fields.h"

namespace mazeplot {
namespace {

using testing::fill_randomly;

// Widens byte by byte, so it suits ASCII alone: a two-byte UTF-8 character would become two units
// and shift each position after it.
std::u16string wide(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// The stop is the position of the character that ended the scan: in "LEVEL_" and a TAB, six
// letters are taken and the TAB gives 7. If the text runs out inside the word, it is one past the
// end. With no letter in the text it is 1, so a load then reads digits from the very beginning.
struct Scan {
    const char* name;
    std::u16string text;
    std::string label;
    std::size_t stop;
};

// GoogleTest picks this up by argument-dependent lookup and prints the name when a row fails,
// instead of the raw bytes of the struct.
void PrintTo(const Scan& s, std::ostream* out) { *out << s.name; }

class LabelScanCase : public ::testing::TestWithParam<Scan> {};

TEST_P(LabelScanCase, LabelAndStop) {
    const Scan& s = GetParam();
    const LabelScan scan = read_level_id(s.text);
    EXPECT_EQ(scan.label, s.label);
    EXPECT_EQ(scan.stop, s.stop);
    // The limit is a position in the text, not a label length: 97 blanks before "ABC" leave room
    // for "A" alone, and the scan stops at 99.
    EXPECT_EQ(scan.reached_limit, s.stop >= kLabelLimit);
}

std::u16string blanks(std::size_t n) { return std::u16string(n, u' '); }

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelScanCase,
    ::testing::Values(Scan{"Plain", u"LEVEL_\t\tDB\t00000001b", "LEVEL_", 7},
                      Scan{"DigitsInLabel", u"LEVEL_10\t\tDB\t1", "LEVEL_10", 9},
                      Scan{"AcrossLineBreak", u"LEV\r\nEL_\tX", "LEVEL_", 9},
                      Scan{"WordAlone", u"LEVEL_", "LEVEL_", 7},
                      Scan{"StopsAtBlank", u"  abc def", "abc", 6},
                      Scan{"PunctuationPassedOver", u"LE-VE.L;_ 1", "LEVEL_", 10},
                      Scan{"DigitsBeforeTheStart", u"12AB\t", "AB", 5},
                      Scan{"LetterClassBounds", u"@[\\]^_`{z|~9\t", "[\\]^_`z9", 13},
                      Scan{"AboveAscii", u"\u00e9t\u00e9\u0141s\u20act\tx", "tst", 8},
                      Scan{"NoLetter", u"0101 \t123", "", 1}, Scan{"Empty", u"", "", 1},
                      Scan{"DbLower", u"db\t0", "LEVEL_??", 3},
                      Scan{"DbUpper", u"DB\t0", "LEVEL_??", 3},
                      Scan{"DbMixed", u"dB\t0", "LEVEL_??", 3},
                      Scan{"PastedWithoutLabel", u"\t\tDB\t00000000b", "LEVEL_??", 5},
                      Scan{"DbPlusMore", u"dbx\t", "dbx", 4},
                      Scan{"StartAt98TakesOne", blanks(97) + u"ABC", "A", 99},
                      Scan{"StartAt99TakesNothing", blanks(98) + u"ABC", "", 99},
                      Scan{"StartBeyond99", blanks(120) + u"ABC\t", "", 121},
                      Scan{"LongWordCutAt98", std::u16string(150, u'Q'), std::string(98, 'Q'), 99}),
    [](const ::testing::TestParamInfo<Scan>& case_info) {
        // GoogleTest needs these names to be unique and made of letters, digits and underscores,
        // so a new row's name must keep to that.
        return std::string(case_info.param.name);
    });

// A layer of 1,160 digits in which the cells listed are "1".
std::u16string layer_digits(const std::vector<int>& ones) {
    std::u16string digits(kCellCount, u'0');
    for (int cell : ones) {
        // Cells start at 1 and string indexes at 0; a listed cell must lie within 1 to kCellCount
        // or this writes outside the string.
        digits[cell - 1] = u'1';
    }
    return digits;
}

// The first 1 falls on the head cell, which stays the head, and the second on the cell after it.
// The head's digit still uses up its place; otherwise both digits would land one cell early and
// cell() would not end at kHeadCell + 2.
TEST(LayerPass, HeadDigitIsReadAndIgnored) {
    LevelGrid grid;
    LayerPass pass(grid, Kind::Apple);
    for (char16_t c : std::u16string(kHeadCell - 1, u'0') + u"11") {
        pass.examine(c);
    }
    EXPECT_EQ(grid.cell_kind(kHeadCell), Kind::Head);
    EXPECT_EQ(grid.cell_kind(kHeadCell + 1), Kind::Apple);
    EXPECT_EQ(grid.cell_kind(kHeadCell - 1), Kind::Empty);
    EXPECT_EQ(pass.cell(), kHeadCell + 2);
}

// Cells 2 and 3 start out alike, and the digits "010" put a 1 on the first of them and a 0 on the
// second, so one pass shows both what a 1 changes and what a 0 leaves alone.
TEST(LayerPass, OneOnAFilledCellMakesAStone) {
    struct Row {
        Kind pass, before, after;
    };
    const Row rows[] = {
        {Kind::Apple, Kind::Empty, Kind::Apple}, {Kind::Apple, Kind::Mine, Kind::Stone},
        {Kind::Apple, Kind::Apple, Kind::Stone}, {Kind::Apple, Kind::Stone, Kind::Stone},
        {Kind::Mine, Kind::Empty, Kind::Mine},   {Kind::Mine, Kind::Apple, Kind::Stone},
        {Kind::Mine, Kind::Mine, Kind::Stone},   {Kind::Mine, Kind::Stone, Kind::Stone}};
    for (const Row& r : rows) {
        LevelGrid grid;
        grid.place_kind(2, r.before);
        grid.place_kind(3, r.before);
        LayerPass pass(grid, r.pass);
        // Looping over the literal itself also hands its closing NUL to the pass, which takes no
        // cell for it.
        for (char16_t c : u"010") {
            pass.examine(c);
        }
        EXPECT_EQ(grid.cell_kind(2), r.after)
            << kind_text(r.pass) << " pass over " << kind_text(r.before);
        EXPECT_EQ(grid.cell_kind(3), r.before) << "a 0 leaves the cell";
    }
}

TEST(LayerPass, OtherCharactersTakeNoCell) {
    LevelGrid grid;
    LayerPass pass(grid, Kind::Mine);
    // Only the first and last characters are ASCII ones and fill cells 1 and 2. The digits 2 and
    // 9, the Arabic-Indic one and the fullwidth one just before the end are passed over, so the
    // next cell is 3.
    for (char16_t c : std::u16string(u"1x2b,\t\r\n9DB\u0661\uff111")) {
        pass.examine(c);
    }
    EXPECT_EQ(grid.cell_kind(1), Kind::Mine);
    EXPECT_EQ(grid.cell_kind(2), Kind::Mine);
    EXPECT_EQ(grid.cell_kind(3), Kind::Empty);
    EXPECT_EQ(pass.cell(), 3);
}

TEST(LayerPass, StopsWanting1160Digits) {
    LevelGrid grid;
    int writes = 0;
    grid.set_cell_changed([&](int, Kind, Kind) { ++writes; });
    LayerPass pass(grid, Kind::Apple);
    for (int i = 0; i < kCellCount; ++i) {
        ASSERT_TRUE(pass.wants_more()) << i << " digits read";
        pass.examine(u'1');
    }
    EXPECT_FALSE(pass.wants_more());
    pass.examine(u'1');  // a step past the end changes nothing
    // One write fewer than digits, because the 1 read for the head sets nothing.
    EXPECT_EQ(writes, kCellCount - 1);
    EXPECT_EQ(pass.cell(), kCellCount + 1);
}

// Loads `text` into a fresh grid with the head at its place and returns the count of each kind.
struct Loaded {
    std::string label;
    int apples = 0, mines = 0, stones = 0;
};

// Sums over the whole field, so a caller that expects zero of a kind also learns of strays. The
// head is checked here for each caller, since no text may overwrite it.
Loaded load(LevelGrid& grid, std::u16string_view text) {
    Loaded result;
    result.label = load_level_code(grid, text).label;
    for (int i = 1; i <= kCellCount; ++i) {
        result.apples += grid.cell_kind(i) == Kind::Apple;
        result.mines += grid.cell_kind(i) == Kind::Mine;
        result.stones += grid.cell_kind(i) == Kind::Stone;
    }
    EXPECT_EQ(grid.cell_kind(kHeadCell), Kind::Head);
    return result;
}

// With 1,165 digits, the last five are mine digits for cells 1 to 5, which already hold apples:
// five stones, and 1,159 - 5 = 1,154 apples. With 2,319, the mine layer lacks its last digit, so
// cell 1160 stays an apple and 1,158 stones remain once the head is left out. Digits beyond 2,320
// are not read.
TEST(ReadLayer, DigitCountsDecideWhatIsSet) {
    struct Row {
        const char* name;
        std::size_t digits;
        int apples, mines, stones;
    };
    // Every digit is "1"; the head's digit is read and ignored.
    const Row rows[] = {
        {"FewerThanOneLayer", 10, 10, 0, 0},    {"ExactlyOneLayer", 1160, 1159, 0, 0},
        {"IntoTheMineLayer", 1165, 1154, 0, 5}, {"JustShortOfTwoLayers", 2319, 1, 0, 1158},
        {"TwoLayers", 2320, 0, 0, 1159},        {"MoreThanTwoLayers", 2400, 0, 0, 1159},
    };
    for (const Row& r : rows) {
        LevelGrid grid;
        // The TAB must stay: without it the ones would continue the label, as digits after a
        // letter do.
        const Loaded got = load(grid, u"L\t" + std::u16string(r.digits, u'1'));
        EXPECT_EQ(got.label, "L") << r.name;
        EXPECT_EQ(got.apples, r.apples) << r.name;
        EXPECT_EQ(got.mines, r.mines) << r.name;
        EXPECT_EQ(got.stones, r.stones) << r.name;
    }
}

// What a load reports of its text: where it stopped, the digits each layer took and whether
// the label scan ran to its limit.
TEST(LoadLevelCode, ReportsWhatItSaw) {
    struct Row {
        const char* name;
        std::u16string text;
        std::string label;
        bool reached_limit;
        int apples, mines;
        std::size_t stop;  // first position not examined
    };
    const std::u16string layer(kCellCount, u'0');
    const Row rows[] = {
        {"Empty", u"", "", false, 0, 0, 1},
        {"LabelAlone", u"LEVEL_", "LEVEL_", false, 0, 0, 7},
        {"ShortText", u"ab\t0101", "ab", false, 4, 0, 8},
        {"OneLayer", u"ab\t" + layer, "ab", false, kCellCount, 0, 4 + kCellCount},
        {"TwoLayersAndMore", u"ab " + layer + u"\r\n" + layer + u";|||", "ab", false, kCellCount,
         kCellCount, 6 + 2 * kCellCount},
        {"NoLabelStartsAtOne", u"0101", "", false, 4, 0, 5},
        {"WordOf98", std::u16string(98, u'Q') + u"\t1", std::string(98, 'Q'), true, 1, 0, 101},
        {"WordOf97", std::u16string(97, u'Q') + u"\t1", std::string(97, 'Q'), false, 1, 0, 100},
        {"StartAt99", std::u16string(98, u' ') + u"A1", "", true, 1, 0, 101},
    };
    for (const Row& r : rows) {
        LevelGrid grid;
        const LoadReport report = load_level_code(grid, r.text);
        EXPECT_EQ(report.label, r.label) << r.name;
        EXPECT_EQ(report.label_reached_limit, r.reached_limit) << r.name;
        EXPECT_EQ(report.apple_digits, r.apples) << r.name;
        EXPECT_EQ(report.mine_digits, r.mines) << r.name;
        EXPECT_EQ(report.stop, r.stop) << r.name;
    }
}

// A load starts from an empty field; one already empty (a load started again before it set
// anything) is not written again.
TEST(LevelCodeReader, ClearsTheFieldWhenItHoldsSomething) {
    for (const int painted : {0, 1, kHeadCell + 1, kCellCount}) {
        LevelGrid grid;
        if (painted != 0) {
            grid.place_kind(painted, Kind::Mine);
        }
        int writes = 0;
        grid.set_cell_changed([&](int, Kind, Kind) { ++writes; });
        const LevelCodeReader reader(grid);
        EXPECT_EQ(writes, painted == 0 ? 0 : kCellCount - 1) << "cell " << painted;
        for (int i = 1; i <= kCellCount; ++i) {
            ASSERT_EQ(grid.cell_kind(i), i == kHeadCell ? Kind::Head : Kind::Empty);
        }
    }
}

// The reader's steps as a window drives them: what each step did, the mine pass beginning at
// the first character that the apple pass left, and no step after the load is over.
TEST(LevelCodeReader, StepsSayWhatTheyDid) {
    LevelGrid grid;
    grid.place_kind(5, Kind::Stone);
    LevelCodeReader reader(grid);
    EXPECT_EQ(grid.cell_kind(5), Kind::Empty) << "a load starts from a cleared field";
    const std::u16string text = u"L\t1x0" + std::u16string(kCellCount - 2, u'0') + u"1,0";
    EXPECT_EQ(reader.read_label(text), "L");
    // The label scan stopped on the TAB without using it up, so the first step passes over that
    // TAB.
    const Examined expected[] = {Examined::PassedOver, Examined::One, Examined::PassedOver,
                                 Examined::Zero};
    for (Examined e : expected) {
        EXPECT_EQ(reader.examine_next(text), e);
    }
    // The digits begin at position 3 and the "x" takes one more place among them, which puts the
    // first mine digit at 3 + 1,160 + 1 = 1,164.
    while (reader.report().apple_digits < kCellCount) {
        ASSERT_EQ(reader.examine_next(text), Examined::Zero);
    }
    EXPECT_EQ(reader.report().stop, 3u + kCellCount + 1) << "the apple pass took 1,160 digits";
    EXPECT_EQ(reader.examine_next(text), Examined::One);
    EXPECT_EQ(reader.report().mine_digits, 1);
    EXPECT_EQ(grid.cell_kind(1), Kind::Stone) << "1 in both layers";
    EXPECT_EQ(reader.examine_next(text), Examined::PassedOver);
    EXPECT_EQ(reader.examine_next(text), Examined::Zero);
    EXPECT_FALSE(reader.done());
    EXPECT_EQ(reader.examine_next(text), Examined::Nothing);
    // Taking the last character does not finish the load; it is over only after a step that finds
    // nothing left, and it stays over from then on.
    EXPECT_TRUE(reader.done());
    // Text that grows after the load ended is read no further.
    EXPECT_EQ(reader.examine_next(text + u"111"), Examined::Nothing);
    EXPECT_EQ(grid.cell_kind(2), Kind::Empty);
}

// If the "10" of the label counted as cells, cell 1 would turn into an apple and the real digits
// would move along by two.
TEST(LoadLevelCode, LabelDigitsMoveNoCell) {
    LevelGrid grid;
    const std::string code = level_code(grid, "LEVEL_10");
    const Loaded got = load(grid, wide(code));
    EXPECT_EQ(got.label, "LEVEL_10");
    EXPECT_EQ(got.apples + got.mines + got.stones, 0);
}

TEST(LoadLevelCode, ClearsTheFieldEvenWithoutLevelCode) {
    for (const char16_t* text : {u"hello world", u"", u"\t\t"}) {
        LevelGrid grid;
        grid.place_kind(5, Kind::Stone);
        grid.place_kind(1160, Kind::Apple);
        const Loaded got = load(grid, text);
        EXPECT_EQ(got.apples + got.mines + got.stones, 0);
    }
}

TEST(LoadLevelCode, BothLayersMakeStones) {
    // cell 1: apple only, cell 2: mine only, cell 3: both, cell 4: neither.
    const std::u16string text =
        u"X\t" + layer_digits({1, 3}) + u"\r\n" + layer_digits({2, 3}) + u";|||";
    LevelGrid grid;
    load(grid, text);
    EXPECT_EQ(grid.cell_kind(1), Kind::Apple);
    EXPECT_EQ(grid.cell_kind(2), Kind::Mine);
    EXPECT_EQ(grid.cell_kind(3), Kind::Stone);
    EXPECT_EQ(grid.cell_kind(4), Kind::Empty);
}

TEST(LoadLevelCode, TextFarBeyondSixteenBitPositions) {
    // The label, 70,000 characters that take no part, then the two layers.
    LevelGrid source;
    std::mt19937 random(5);
    fill_randomly(source, random);
    const std::string code = level_code(source, "LEVEL_BIG");
    const std::size_t body = code.find('\t');
    // The dots are neither letters nor digits, so they add nothing to the label or the layers, yet
    // they push the first digit beyond position 65,535. The ones at the end would show up as wrong
    // cells if loading went on after the second layer.
    const std::u16string text = wide(code.substr(0, body)) + std::u16string(70000, u'.') +
                                wide(code.substr(body)) + std::u16string(40000, u'1');
    LevelGrid grid;
    EXPECT_EQ(load(grid, text).label, "LEVEL_BIG");
    for (int i = 1; i <= kCellCount; ++i) {
        ASSERT_EQ(grid.cell_kind(i), source.cell_kind(i)) << "cell " << i;
    }
    // A label scan that finds its start past 32,767 still stops there.
    const LabelScan late = read_level_id(std::u16string(40000, u' ') + u"A");
    EXPECT_EQ(late.label, "");
    EXPECT_EQ(late.stop, 40001u);
}

// Labels that the scan reads back as typed: a letter-class start, then letters and digits,
// at most 98 characters. Empty, or "db" in any case, reads back as "LEVEL_??".
std::string random_label(std::mt19937& random) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz";
    const std::string rest = letters + "0123456789";
    std::uniform_int_distribution<int> shape(0, 9);
    switch (shape(random)) {
        case 0:
            return "";
        case 1:
            return std::string(1, "dD"[random() % 2]) + "bB"[random() % 2];
        case 2:
            return "LEVEL_";
        default:
            break;
    }
    // One starting letter and up to 97 more characters end at position 98, the last one the label
    // scan takes.
    std::uniform_int_distribution<std::size_t> length(0, 97);
    std::string label(1, letters[random() % letters.size()]);
    for (std::size_t n = length(random); n > 0; --n) {
        label += rest[random() % rest.size()];
    }
    return label;
}

TEST(RoundTrip, RandomFieldsUnderRandomLabels) {
    std::mt19937 random(20261221);
    for (int run = 0; run < 300; ++run) {
        LevelGrid source;
        fill_randomly(source, random);
        const std::string label = random_label(random);
        // Setting bit 0x20 lowers an ASCII capital: 'D' is 0x44 and becomes 0x64, 'd'. The test is
        // made on the finished label because the random branch can also happen to produce "db".
        const bool as_db =
            label.size() == 2 && (label[0] | 0x20) == 'd' && (label[1] | 0x20) == 'b';
        // An empty label makes the code begin with the first row, so the scan takes that row's DB
        // for the word. It stops behind it and before the digits, which is why the cells must
        // still match.
        const std::string expected = label.empty() || as_db ? "LEVEL_??" : label;

        LevelGrid target;
        fill_randomly(target, random);  // whatever the field held before
        EXPECT_EQ(load_level_code(target, wide(level_code(source, label))).label, expected);
        for (int i = 1; i <= kCellCount; ++i) {
            ASSERT_EQ(target.cell_kind(i), source.cell_kind(i))
                << "run " << run << ", cell " << i << ", label [" << label << "]";
        }
    }
}

}  // namespace
}  // namespace mazeplot
