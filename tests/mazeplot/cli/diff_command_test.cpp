/*
 * Writes two versions of a level as level code into a test folder, has diff_levels compare them,
 * and checks both its return value and the picture it leaves in diff.png. The expected picture is
 * render_field of the new grid, with the frame colour wherever on_frame finds the border of a
 * changed cell. Differing levels are expected to return 1, equal ones 0.
 */
#include "mazeplot/cli/diff_command.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "field_geometry.h"
#include "field_picture.h"
#include "level_code_writer.h"
#include "level_grid.h"
#include "mazeplot/cli/picture_output.h"
#include "test_folder.h"

namespace mazeplot {
namespace {

QByteArray code_of(const LevelGrid& grid) {
    return QByteArray::fromStdString(level_code(grid, "LEVEL_1"));
}

// Whether pixel (x, y) of the field lies on the frame of cell `index`.
bool on_frame(int index, int x, int y) {
    // The picture starts at row 1, not row 0: cell (12, 1) has its left edge at kCellSize and its
    // top edge at 11 * kCellSize.
    const int left = cell_column(index) * kCellSize;
    const int top = (cell_row(index) - 1) * kCellSize;
    if (x < left || x >= left + kCellSize || y < top || y >= top + kCellSize) return false;
    return x < left + kFrameWidth || x >= left + kCellSize - kFrameWidth || y < top + kFrameWidth ||
           y >= top + kCellSize - kFrameWidth;
}

// The new level drawn as --render draws it, the changed cells framed and nothing else touched:
// a cell painted, one erased, one changed from apple to mine, at the field's corners and edges.
TEST(DiffPicture, FramesExactlyTheChangedCells) {
    LevelGrid old_grid;
    old_grid.place_kind(cell_index(1, 0), Kind::Apple);
    old_grid.place_kind(cell_index(29, 39), Kind::Stone);
    old_grid.place_kind(cell_index(5, 5), Kind::Mine);
    // The new grid starts from the old cells, so the three placings below are the whole
    // difference; the mine at (5, 5) stays in both and must get no frame.
    LevelGrid new_grid = old_grid.cells_only();
    new_grid.place_kind(cell_index(1, 0), Kind::Mine);
    new_grid.place_kind(cell_index(29, 39), Kind::Empty);
    new_grid.place_kind(cell_index(12, 1), Kind::Stone);
    const std::vector<int> changed{cell_index(1, 0), cell_index(12, 1), cell_index(29, 39)};

    const common::testing::TestFolder dir;
    dir.write(QStringLiteral("old.inc"), code_of(old_grid));
    dir.write(QStringLiteral("new.inc"), code_of(new_grid));
    EXPECT_EQ(diff_levels(dir.path(QStringLiteral("old.inc")), dir.path(QStringLiteral("new.inc")),
                          {}, dir.path(QStringLiteral("diff.png"))),
              1);
    const QImage picture =
        QImage(dir.path(QStringLiteral("diff.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage expected = render_field(new_grid, false).convertToFormat(QImage::Format_RGB32);
    // The sizes must agree before the loop, which reads `expected` at the coordinates of
    // `picture`.
    ASSERT_EQ(picture.size(), expected.size());
    int framed_pixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            bool framed = false;
            for (const int index : changed) framed = framed || on_frame(index, x, y);
            const QRgb want = framed ? kFrameColour : expected.pixel(x, y);
            framed_pixels += framed;
            ASSERT_EQ(picture.pixel(x, y), want) << "pixel " << x << ", " << y;
        }
    }
    // Checks on_frame itself: three frames, each a cell's square less an inner square of 12 by 12,
    // so kCellSize - 2 * kFrameWidth has to be 12.
    EXPECT_EQ(framed_pixels, 3 * (kCellSize * kCellSize - 12 * 12));
}

TEST(DiffPicture, SameLevelsGiveThePlainFieldAndExitZero) {
    LevelGrid grid;
    grid.place_kind(cell_index(3, 3), Kind::Apple);
    const common::testing::TestFolder dir;
    dir.write(QStringLiteral("old.inc"), code_of(grid));
    dir.write(QStringLiteral("new.inc"), code_of(grid));
    EXPECT_EQ(diff_levels(dir.path(QStringLiteral("old.inc")), dir.path(QStringLiteral("new.inc")),
                          {}, dir.path(QStringLiteral("diff.png"))),
              0);
    // QImage compares formats as well as pixels, so both sides are converted to the same one
    // first.
    EXPECT_EQ(QImage(dir.path(QStringLiteral("diff.png"))).convertToFormat(QImage::Format_RGB32),
              render_field(grid, false).convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace mazeplot
