// Undo steps replayed on the core alone: random sequences of presses, Shift strokes, clears and
// loads, undone and redone in random order, with the level code compared at every point.
#include "grid_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "level_code_reader.h"
#include "level_code_writer.h"

namespace mazeplot {
namespace {

// The field and label of an editor, with every write recorded while an action is open, the way
// the main window records them.
struct Editor {
    Tool tool = Tool::Apple;
    int refusals = 0;
    std::string label = "LEVEL_";
    StepRecorder recorder;
    LevelGrid grid;

    Editor() {
        grid.set_cell_changed(
            [this](int index, Kind before, Kind after) { recorder.note(index, before, after); });
    }
    std::string code() const { return level_code(grid, label); }
    void set_cell(int index, bool erase) {
        refusals += grid.set_cell(index, erase, tool) == Painted::Refused ? 1 : 0;
    }
    void apply_label(const GridStep& step, bool undo) {
        if (step.label()) {
            label = undo ? step.label()->before : step.label()->after;
        }
    }
};

// Cells in which two fields differ.
std::size_t differing_cells(const LevelGrid& a, const LevelGrid& b) {
    std::size_t n = 0;
    for (int i = 1; i <= kCellCount; ++i) {
        n += a.cell_kind(i) != b.cell_kind(i) ? 1 : 0;
    }
    return n;
}

class Actions {
  public:
    explicit Actions(unsigned seed) : random_(seed) {}

    int cell() { return pick(1, kCellCount); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    Tool tool() {
        const Tool tools[] = {Tool::None, Tool::Apple, Tool::Mine, Tool::Stone, Tool::Delete};
        return tools[pick(0, 4)];
    }

    // One user action on `e`; returns its step (possibly empty, as a Shift move over cells that
    // already hold the tool's kind is).
    GridStep act(Editor& e) {
        switch (pick(0, 9)) {
            case 0:
                return clear(e);
            case 1:
            case 2:
                return load(e);
            case 3:
            case 4:
            case 5:
                return stroke(e);
            default:
                return press(e);
        }
    }

  private:
    GridStep press(Editor& e) {
        e.tool = tool();
        e.recorder.open();
        // The head cell is among the candidates: its refusal must leave no step.
        e.set_cell(pick(0, 20) == 0 ? kHeadCell : cell(), pick(0, 3) == 0);
        return e.recorder.close();
    }
    // Shift moves recorded one at a time and merged, as the window pushes and merges them.
    GridStep stroke(Editor& e) {
        e.tool = tool();
        GridStep step;
        int at = cell();
        for (int moves = pick(1, 60); moves > 0; --moves) {
            e.recorder.open();
            e.set_cell(at, false);
            step.append(e.recorder.close());
            at = std::clamp(at + std::array{-41, -40, -39, -1, 0, 1, 39, 40, 41}[pick(0, 8)], 1,
                            kCellCount);
        }
        return step;
    }
    GridStep clear(Editor& e) {
        e.recorder.open();
        e.grid.clear_the_map();
        return e.recorder.close();
    }
    // A load of level code painted elsewhere, sometimes cut short so that a layer is partial.
    GridStep load(Editor& e) {
        LevelGrid source;
        const Kind kinds[] = {Kind::Empty, Kind::Apple, Kind::Mine, Kind::Stone};
        const int density = pick(0, 8);
        for (int i = 1; i <= kCellCount; ++i) {
            if (i != kHeadCell && pick(0, 8) < density) {
                source.place_kind(i, kinds[pick(0, 3)]);
            }
        }
        const char* labels[] = {"LEVEL_", "", "LEVEL_10", "db", "Cave"};
        std::string text = level_code(source, labels[pick(0, 4)]);
        if (pick(0, 2) == 0) {
            text.resize(static_cast<std::size_t>(pick(0, static_cast<int>(text.size()))));
        }
        const std::string before = e.label;
        e.recorder.open();
        e.label = load_level_code(e.grid, std::u16string(text.begin(), text.end())).label;
        GridStep step = e.recorder.close();
        step.set_label(before, e.label);
        return step;
    }

    std::mt19937 random_;
};

class UndoProperty : public ::testing::TestWithParam<unsigned> {};

TEST_P(UndoProperty, UndoAndRedoGiveTheLevelCodeOfEachPoint) {
    Actions actions(GetParam());
    Editor e;
    // The stack as QUndoStack keeps it: steps, the codes before the first and after each, and
    // the index of the next redo. A new step drops every step above the index.
    std::vector<GridStep> steps;
    std::vector<std::string> codes{e.code()};
    std::size_t index = 0;
    for (int round = 0; round < 400; ++round) {
        const int choice = actions.pick(0, 5);
        if (choice == 0 && index > 0) {
            --index;
            steps[index].undo(e.grid);
            e.apply_label(steps[index], true);
        } else if (choice == 1 && index < steps.size()) {
            steps[index].redo(e.grid);
            e.apply_label(steps[index], false);
            ++index;
        } else {
            const LevelGrid before = e.grid;
            const std::string code_before = e.code();
            GridStep step = actions.act(e);
            // Memory follows the cells changed: one record per cell that differs.
            ASSERT_EQ(step.changes().size(), differing_cells(before, e.grid)) << "round " << round;
            ASSERT_EQ(step.empty(), e.code() == code_before) << "round " << round;
            if (step.empty()) {
                continue;
            }
            steps.resize(index);
            codes.resize(index + 1);
            steps.push_back(std::move(step));
            codes.push_back(e.code());
            ++index;
        }
        ASSERT_EQ(e.code(), codes[index]) << "round " << round << ", at step " << index;
    }
    while (index > 0) {
        --index;
        steps[index].undo(e.grid);
        e.apply_label(steps[index], true);
        ASSERT_EQ(e.code(), codes[index]) << "undo to step " << index;
    }
    while (index < steps.size()) {
        steps[index].redo(e.grid);
        e.apply_label(steps[index], false);
        ++index;
        ASSERT_EQ(e.code(), codes[index]) << "redo to step " << index;
    }
    EXPECT_EQ(e.grid.cell_kind(kHeadCell), Kind::Head);
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoProperty, ::testing::Range(1u, 21u));

TEST(StepRecorder, KeepsTheFirstOldAndLastNewKindAndDropsCellsThatEndAsTheyBegan) {
    StepRecorder recorder;
    recorder.note(5, Kind::Empty, Kind::Apple);  // closed: not recorded
    recorder.open();
    recorder.note(1, Kind::Apple, Kind::Empty);  // cleared by a load ...
    recorder.note(2, Kind::Mine, Kind::Empty);
    recorder.note(3, Kind::Stone, Kind::Stone);  // written again unchanged
    recorder.note(1, Kind::Empty, Kind::Apple);  // ... and set back by its apple pass
    recorder.note(2, Kind::Empty, Kind::Apple);
    recorder.note(2, Kind::Apple, Kind::Stone);  // and turned to a stone by the mine pass
    recorder.open();                             // a nested action joins the outer one
    recorder.note(4, Kind::Empty, Kind::Mine);
    EXPECT_TRUE(recorder.close().empty());
    EXPECT_TRUE(recorder.is_open());
    const GridStep step = recorder.close();
    EXPECT_FALSE(recorder.is_open());
    EXPECT_EQ(step.changes(), (std::vector<CellChange>{{2, Kind::Mine, Kind::Stone},
                                                       {4, Kind::Empty, Kind::Mine}}));
    // The next action starts afresh, with cell 2 not remembered from the last one.
    recorder.open();
    recorder.note(2, Kind::Stone, Kind::Empty);
    EXPECT_EQ(recorder.close().changes(), (std::vector<CellChange>{{2, Kind::Stone, Kind::Empty}}));
}

TEST(GridStep, BetweenTwoFieldsHoldsEveryCellThatDiffersAndNoOther) {
    LevelGrid before;
    before.place_kind(1, Kind::Apple);
    before.place_kind(2, Kind::Mine);
    before.place_kind(1160, Kind::Stone);
    int announced = 0;
    before.set_cell_changed([&](int, Kind, Kind) { ++announced; });
    // The copy holds the cells but tells no one of its writes.
    LevelGrid after = before.cells_only();
    after.clear_the_map();
    after.place_kind(2, Kind::Mine);
    after.place_kind(40, Kind::Apple);
    EXPECT_EQ(announced, 0);
    const GridStep step = step_between(before, after);
    EXPECT_EQ(step.changes(), (std::vector<CellChange>{{1, Kind::Apple, Kind::Empty},
                                                       {40, Kind::Empty, Kind::Apple},
                                                       {1160, Kind::Stone, Kind::Empty}}));
    step.redo(before);
    EXPECT_EQ(level_code(before, ""), level_code(after, ""));
    EXPECT_EQ(announced, 3);
    EXPECT_TRUE(step_between(after, after).empty());
}

TEST(GridStep, AppendingALaterStepMergesCellsAndLabels) {
    GridStep step({{7, Kind::Empty, Kind::Apple}, {8, Kind::Empty, Kind::Apple}});
    step.append(GridStep({{8, Kind::Apple, Kind::Empty}, {9, Kind::Mine, Kind::Apple}}));
    EXPECT_EQ(step.changes(), (std::vector<CellChange>{{7, Kind::Empty, Kind::Apple},
                                                       {9, Kind::Mine, Kind::Apple}}));
    GridStep named;
    named.set_label("LEVEL_", "Cave");
    EXPECT_FALSE(named.empty());
    GridStep renamed_back;
    renamed_back.set_label("Cave", "LEVEL_");
    named.append(renamed_back);
    EXPECT_TRUE(named.empty()) << "the label ends as it began";
}

}  // namespace
}  // namespace mazeplot
