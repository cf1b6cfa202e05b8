/*
 * Checks the field of cells that the editor paints on: how an index maps to row and column, what
 * each tool leaves in a cell, and which writes are announced. Most grid tests go through a fixture
 * that passes its current tool to the grid and collects refusals and announced writes, so a test
 * can compare both the cells and the notifications. Because place_kind announces too, tests that
 * prepare cells with it empty the record before the step they measure. The head cell runs through
 * the tests as the exception: painting it is refused and clearing leaves it alone.
 */
#include "level_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace mazeplot {
namespace {

// A grid with a tool the test can change, the refusals it answered as the window shows them,
// and a record of written cells.
struct GridFixture {
    Tool tool = Tool::None;
    std::vector<std::string> messages;
    std::vector<int> written;
    std::vector<std::tuple<int, Kind, Kind>> announced;  // (cell, kind before, kind written)
    LevelGrid grid;

    // set_cell with the fixture's tool, the refusal's text kept as the window would show it.
    void set_cell(int index, bool erase) {
        // Only a refusal leaves a message. A call that changes nothing, such as one with no tool,
        // adds none, which lets tests tell the two apart.
        if (grid.set_cell(index, erase, tool) == Painted::Refused) {
            messages.emplace_back(kHeadRefusal);
        }
    }

    GridFixture() {
        // The callback holds `this`, so a fixture has to stay where it was constructed; a copy's
        // grid could still report into the original's vectors.
        grid.set_cell_changed([this](int index, Kind before, Kind after) {
            written.push_back(index);
            announced.emplace_back(index, before, after);
        });
    }
    int count(Kind kind) const {
        int n = 0;
        // Cells count from 1 to kCellCount inclusive; index 0 is not a cell.
        for (int i = 1; i <= kCellCount; ++i) {
            n += grid.cell_kind(i) == kind ? 1 : 0;
        }
        return n;
    }
};

struct Position {
    int index, row, column;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter when a case fails,
// in place of raw bytes.
void PrintTo(const Position& p, std::ostream* out) { *out << "cell " << p.index; }

class CellPosition : public ::testing::TestWithParam<Position> {};

// Rows count from 1, columns from 0 and indices from 1, with 40 cells to a row. Row 12, column 1
// is therefore 11 * 40 + 1 + 1 = 442.
TEST_P(CellPosition, IndexRowAndColumnAgree) {
    const Position p = GetParam();
    EXPECT_EQ(cell_index(p.row, p.column), p.index);
    EXPECT_EQ(cell_row(p.index), p.row);
    EXPECT_EQ(cell_column(p.index), p.column);
}

// The values sit where an error of one would show: both ends of the first row, the start of the
// second, the head cell 441 with its right neighbour, and the last cell.
INSTANTIATE_TEST_SUITE_P(Corners, CellPosition,
                         ::testing::Values(Position{1, 1, 0}, Position{40, 1, 39},
                                           Position{41, 2, 0}, Position{441, 12, 0},
                                           Position{442, 12, 1}, Position{1160, 29, 39}),
                         [](const ::testing::TestParamInfo<Position>& case_info) {
                             return "Cell" + std::to_string(case_info.param.index);
                         });

TEST(CellPositions, EveryCellMapsBackToItself) {
    for (int i = 1; i <= kCellCount; ++i) {
        // ASSERT ends the test at the first wrong cell, where EXPECT could report the same mistake
        // over a thousand times.
        ASSERT_EQ(cell_index(cell_row(i), cell_column(i)), i);
    }
}

TEST(Kinds, WordsAndPictureKeys) {
    struct Row {
        Kind kind;
        const char* text;
        const char* key;
    };
    // An empty cell has no word but still has a picture, so its text is "" while its key is
    // "tile".
    const Row rows[] = {{Kind::Empty, "", "tile"},
                        {Kind::Apple, "apple", "apple"},
                        {Kind::Mine, "mine", "mine"},
                        {Kind::Stone, "stone", "stone"},
                        {Kind::Head, "head", "head"}};
    for (const Row& r : rows) {
        EXPECT_EQ(kind_text(r.kind), r.text);
        EXPECT_EQ(picture_key(r.kind), r.key);
    }
}

TEST(LevelGrid, FreshGridIsEmptyButTheHead) {
    GridFixture f;
    EXPECT_EQ(f.count(Kind::Empty), kCellCount - 1);
    EXPECT_EQ(f.grid.cell_kind(kHeadCell), Kind::Head);
    // The neighbours are read as well, so a head placed one cell off is noticed.
    EXPECT_EQ(f.grid.cell_kind(kHeadCell - 1), Kind::Empty);
    EXPECT_EQ(f.grid.cell_kind(kHeadCell + 1), Kind::Empty);
    EXPECT_TRUE(f.written.empty());
}

// What set_cell leaves for one tool and erase flag; `keeps` when the cell must not change.
struct Paint {
    Tool tool;
    bool erase;
    Kind result;
    // When this is set, `result` is not looked at and the cell is expected to hold its starting
    // kind.
    bool keeps;
};

void PrintTo(const Paint& p, std::ostream* out) {
    *out << "tool " << static_cast<int>(p.tool) << (p.erase ? ", erase" : ", paint");
}

class SetCell : public ::testing::TestWithParam<Paint> {};

std::string paint_name(const ::testing::TestParamInfo<Paint>& case_info) {
    // The names are picked by the tool's numeric value, so their order has to follow the
    // enumerators of Tool. A case reads, for example, "MineErase"; GoogleTest requires these names
    // to be unique within the suite.
    const char* tools[] = {"NoTool", "Apple", "Mine", "Stone", "Delete"};
    return std::string(tools[static_cast<int>(case_info.param.tool)]) +
           (case_info.param.erase ? "Erase" : "Paint");
}

TEST_P(SetCell, OverEveryStartingKind) {
    const Paint p = GetParam();
    for (Kind before : {Kind::Empty, Kind::Apple, Kind::Mine, Kind::Stone}) {
        GridFixture f;
        const int cell = 442;
        f.grid.place_kind(cell, before);
        // Placing the starting kind was itself announced; without this the record would hold two
        // writes instead of one.
        f.written.clear();
        f.tool = p.tool;
        // The qualified name is needed because the test's own Paint hides the grid's type of that
        // name here. The forecast is taken before set_cell, so it can be compared with what
        // set_cell then does.
        const mazeplot::Paint foreseen = f.grid.paint_of(cell, p.erase, p.tool);
        EXPECT_EQ(f.grid.cell_kind(cell), before) << "paint_of wrote the cell";
        f.set_cell(cell, p.erase);
        const Kind expected = p.keeps ? before : p.result;
        EXPECT_EQ(foreseen.answer, Painted::Done);
        // An empty optional means that nothing will be written, which differs from a forecast of
        // Kind::Empty, where the cell is written empty.
        EXPECT_EQ(foreseen.kind, p.keeps ? std::optional<Kind>() : std::optional<Kind>(expected));
        EXPECT_EQ(f.grid.cell_kind(cell), expected) << "from " << kind_text(before);
        // Painting a kind over itself still counts as one write; only the case that keeps the cell
        // records none.
        EXPECT_EQ(f.written, p.keeps ? std::vector<int>{} : std::vector<int>{cell});
        EXPECT_TRUE(f.messages.empty());
        // With 1160 cells and the head, 1159 empty cells remain if this one ends empty and 1158 if
        // it does not.
        EXPECT_EQ(f.count(Kind::Empty), kCellCount - 1 - (expected == Kind::Empty ? 0 : 1))
            << "set_cell touched another cell";
    }
}

// The erase flag wins over every tool, and Delete empties the cell with or without it. No tool and
// no erase is the single combination that keeps the cell.
INSTANTIATE_TEST_SUITE_P(ToolsAndErase, SetCell,
                         ::testing::Values(Paint{Tool::None, false, Kind::Empty, true},
                                           Paint{Tool::None, true, Kind::Empty, false},
                                           Paint{Tool::Apple, false, Kind::Apple, false},
                                           Paint{Tool::Apple, true, Kind::Empty, false},
                                           Paint{Tool::Mine, false, Kind::Mine, false},
                                           Paint{Tool::Mine, true, Kind::Empty, false},
                                           Paint{Tool::Stone, false, Kind::Stone, false},
                                           Paint{Tool::Stone, true, Kind::Empty, false},
                                           Paint{Tool::Delete, false, Kind::Empty, false},
                                           Paint{Tool::Delete, true, Kind::Empty, false}),
                         paint_name);

TEST(LevelGrid, HeadIsRefusedWithEveryToolAndFlag) {
    const std::string refusal =
        "Leave me alone!\r\n"
        "It's not legal (to the best of my knowledge) to set something over the head, sorry.\r\n"
        "Try putting something over yourself! :)";
    EXPECT_EQ(kHeadRefusal, refusal);
    for (Tool tool : {Tool::None, Tool::Apple, Tool::Mine, Tool::Stone, Tool::Delete}) {
        for (bool erase : {false, true}) {
            GridFixture f;
            f.tool = tool;
            EXPECT_EQ(f.grid.paint_of(kHeadCell, erase, tool).answer, Painted::Refused);
            EXPECT_FALSE(f.grid.paint_of(kHeadCell, erase, tool).kind);
            f.set_cell(kHeadCell, erase);
            // The second call checks that a refusal is given each time and not only once.
            f.set_cell(kHeadCell, erase);
            EXPECT_EQ(f.messages, (std::vector<std::string>{refusal, refusal}))
                << "one message per call";
            EXPECT_EQ(f.grid.cell_kind(kHeadCell), Kind::Head);
            EXPECT_TRUE(f.written.empty());
        }
    }
}

TEST(LevelGrid, ReadsTheToolAtEachCall) {
    GridFixture f;
    f.tool = Tool::Apple;
    f.set_cell(1, false);
    f.tool = Tool::Mine;
    f.set_cell(2, false);
    // Cell 1 was painted with the apple tool and now takes a mine, since the tool of the current
    // call counts and not the one used before.
    f.set_cell(1, false);
    EXPECT_EQ(f.grid.cell_kind(1), Kind::Mine);
    EXPECT_EQ(f.grid.cell_kind(2), Kind::Mine);
    EXPECT_EQ(f.written, (std::vector<int>{1, 2, 1}));
}

TEST(LevelGrid, RepaintingTheSameKindStillAnnouncesTheWrite) {
    GridFixture f;
    f.tool = Tool::Apple;
    f.set_cell(7, false);
    f.set_cell(7, false);
    f.set_cell(8, true);  // erasing an empty cell writes it empty again
    EXPECT_EQ(f.grid.cell_kind(7), Kind::Apple);
    EXPECT_EQ(f.written, (std::vector<int>{7, 7, 8}));
    using Announced = std::tuple<int, Kind, Kind>;
    // Old and new kind may be equal in an announcement, so a listener that wants only real changes
    // has to compare them.
    EXPECT_EQ(f.announced, (std::vector<Announced>{{7, Kind::Empty, Kind::Apple},
                                                   {7, Kind::Apple, Kind::Apple},
                                                   {8, Kind::Empty, Kind::Empty}}));
}

TEST(LevelGrid, ClearTheMapWhateverTheTool) {
    for (Tool tool : {Tool::None, Tool::Apple, Tool::Mine, Tool::Stone, Tool::Delete}) {
        GridFixture f;
        const Kind fill[] = {Kind::Apple, Kind::Mine, Kind::Stone};
        for (int i = 1; i <= kCellCount; ++i) {
            if (i != kHeadCell) {
                // The remainder is never used to pick Empty, so each cell but the head starts
                // filled: cell 1 gets a mine, cell 2 a stone, cell 3 an apple.
                f.grid.place_kind(i, fill[i % 3]);
            }
        }
        f.written.clear();
        f.tool = tool;
        f.grid.clear_the_map();
        EXPECT_EQ(f.count(Kind::Empty), kCellCount - 1);
        EXPECT_EQ(f.grid.cell_kind(kHeadCell), Kind::Head);
        EXPECT_TRUE(f.messages.empty());
        // There is one write for each of the 1159 cells other than the head, beginning at cell 1
        // and ending at cell 1160.
        ASSERT_EQ(f.written.size(), static_cast<std::size_t>(kCellCount - 1));
        EXPECT_EQ(f.written.front(), 1);
        EXPECT_EQ(f.written.back(), kCellCount);
        EXPECT_EQ(std::count(f.written.begin(), f.written.end(), kHeadCell), 0);
    }
}

TEST(LevelGrid, PlaceKindIgnoresTheToolAndAnnounces) {
    GridFixture f;
    f.tool = Tool::Delete;
    f.grid.place_kind(1160, Kind::Stone);
    f.grid.place_kind(1, Kind::Mine);
    EXPECT_EQ(f.grid.cell_kind(1160), Kind::Stone);
    EXPECT_EQ(f.grid.cell_kind(1), Kind::Mine);
    EXPECT_EQ(f.written, (std::vector<int>{1160, 1}));
    EXPECT_TRUE(f.messages.empty());
}

TEST(LevelGrid, IndicesOutsideTheFieldAreNoCell) {
    GridFixture f;
    f.tool = Tool::Apple;
    // These are the values just outside the range 1 to 1160, and a negative one. Writes to them
    // are dropped without an announcement, and reading them gives Empty.
    for (int index : {0, -1, kCellCount + 1}) {
        f.set_cell(index, false);
        f.grid.place_kind(index, Kind::Stone);
        EXPECT_EQ(f.grid.cell_kind(index), Kind::Empty);
    }
    EXPECT_TRUE(f.written.empty());
    EXPECT_EQ(f.count(Kind::Empty), kCellCount - 1);
}

TEST(LevelGrid, WorksWithoutAListener) {
    // No callback is set on this grid, so the calls below pass only if a write copes with having
    // nobody to tell.
    LevelGrid grid;
    EXPECT_EQ(grid.set_cell(kHeadCell, true, Tool::Apple), Painted::Refused);
    // Done means "not refused": with no tool and no erase the cell stays as it was, yet the answer
    // is the same as after a write.
    EXPECT_EQ(grid.set_cell(1, false, Tool::None), Painted::Done);
    grid.set_cell(2, true, Tool::Apple);
    grid.place_kind(3, Kind::Apple);
    EXPECT_EQ(grid.cell_kind(kHeadCell), Kind::Head);
    EXPECT_EQ(grid.cell_kind(1), Kind::Empty);
    EXPECT_EQ(grid.cell_kind(3), Kind::Apple);
}

}  // namespace
}  // namespace mazeplot
