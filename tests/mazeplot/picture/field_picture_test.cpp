// The field as drawn into an image against the field view's own grab: one drawing, pixel for
// pixel, with and without Grid, after painting through the pointer and after placing kinds.
#include "field_picture.h"

#include <QCheckBox>
#include <QProcess>

#include "editor_fixture.h"
#include "field_view.h"
#include "image_list.h"
#include "level_code_writer.h"
#include "level_file.h"
#include "test_folder.h"
#include "window_test_main.h"

using namespace mazeplot;
using mazeplot::testing::Editor;
using mazeplot::testing::place;

namespace {

// Both sides of a comparison are brought to RGB32, so an alpha channel or another pixel format
// cannot count as a difference.
QImage grab_field(const Editor& editor) {
    return editor.control<FieldView>("imgD")->grab().toImage().convertToFormat(
        QImage::Format_RGB32);
}

// The first pixel where two images differ, for a readable failure.
QString first_difference(const QImage& a, const QImage& b) {
    // Sizes are compared first because pixel() is valid only inside an image. A picture that
    // failed to load is null and shows up here as 0 x 0.
    if (a.size() != b.size()) {
        return QStringLiteral("sizes %1 x %2 and %3 x %4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return QStringLiteral("pixel (%1, %2): %3 and %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
            }
        }
    }
    // An empty string means the images are equal; callers test for just that.
    return {};
}

}  // namespace

// Qt Test runs each private slot as a test of its own. The slots share no members: each builds its
// own Editor or grid.
class TestFieldPicture : public QObject {
    Q_OBJECT

  private slots:
    // The render is the view's drawing: an empty field, a painted one, with Grid and without.
    void render_equals_the_views_grab() {
        Editor editor;
        // A reference to the window's own field, so `same` renders the cells as they stand after
        // each later step.
        const LevelGrid& grid = editor.window->grid();
        // `borders` must match the state of chkGrid at the call. QVERIFY2 returns from the lambda
        // only, so the steps after a failed comparison still run.
        auto same = [&](bool borders) {
            const QString difference =
                first_difference(grab_field(editor), render_field(grid, borders));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        };
        same(false);

        // These clicks come before optStone is chosen and paint Apple.
        editor.click(1);
        editor.click(kCellCount);
        editor.choose("optStone");
        editor.click(kHeadCell + 1);
        place(*editor.window, 40, Kind::Mine);
        place(*editor.window, kCellCount - 39, Kind::Stone);
        place(*editor.window, 700, Kind::Apple);
        // Without these checks, clicks that painted nothing would go unnoticed, since view and
        // render would still agree.
        QCOMPARE(grid.cell_kind(1), Kind::Apple);
        QCOMPARE(grid.cell_kind(kHeadCell + 1), Kind::Stone);
        same(false);

        editor.control<QCheckBox>("chkGrid")->click();
        same(true);
        // Changes a cell while Grid is on, right beside the Apple at 700, so the view has to
        // redraw a cell together with its frame.
        place(*editor.window, 701, Kind::Mine);
        same(true);
        editor.control<QCheckBox>("chkGrid")->click();
        same(false);
    }

    // The command line's --render, run with no display, draws what the view shows, pixel for
    // pixel, with and without Grid.
    void render_command_equals_the_views_grab() {
        Editor editor;
        const LevelGrid& grid = editor.window->grid();
        place(*editor.window, 1, Kind::Apple);
        place(*editor.window, 40, Kind::Stone);
        place(*editor.window, kHeadCell + 1, Kind::Mine);
        place(*editor.window, kCellCount, Kind::Apple);
        const common::testing::TestFolder folder;
        const QString level = folder.path(QStringLiteral("level.inc"));
        QVERIFY(write_level_file(level, level_code(grid, "LEVEL_1")).isEmpty());
        for (const bool borders : {false, true}) {
            // Clicks only when the box differs from what this pass needs, as a click toggles it.
            if (editor.control<QCheckBox>("chkGrid")->isChecked() != borders) {
                editor.control<QCheckBox>("chkGrid")->click();
            }
            // Both passes write to the same path. If the second wrote nothing, the frameless
            // picture of the first would remain and differ from the view with Grid.
            const QString picture = folder.path(QStringLiteral("field.png"));
            QStringList arguments{QStringLiteral("--render"), level, QStringLiteral("-o"), picture};
            if (borders) arguments << QStringLiteral("--grid");
            QProcess render;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The child would otherwise inherit these from the test run, and could then find a
            // display or a platform chosen for the tests.
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
                environment.remove(QString::fromLatin1(name));
            }
            render.setProcessEnvironment(environment);
            render.start(QStringLiteral(MAZEPLOT_PROGRAM), arguments);
            // False both when the program cannot start and when it runs longer than 30 seconds.
            QVERIFY(render.waitForFinished(30000));
            QCOMPARE(render.exitCode(), 0);
            const QImage rendered = QImage(picture).convertToFormat(QImage::Format_RGB32);
            const QString difference = first_difference(grab_field(editor), rendered);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    // Each cell's picture sits at the cell's place; Grid frames every cell in black.
    void cells_are_drawn_where_they_lie() {
        LevelGrid grid;
        grid.place_kind(1, Kind::Apple);
        grid.place_kind(40, Kind::Mine);
        grid.place_kind(kCellCount, Kind::Stone);
        const ImageList pictures;
        const QImage plain = render_field(grid, false);
        QCOMPARE(plain.size(), QSize(640, 464));
        // Places are written out by hand, not computed. Cells count from 1 along rows of 40, each
        // 16 pixels square: cell 1160 is column 39, row 28 counted from 0, so its corner is (624,
        // 448). The Head was never placed; the grid starts with it.
        const struct {
            int cell;
            QPoint top_left;
            Kind kind;
        } cells[] = {{1, {0, 0}, Kind::Apple},
                     {40, {624, 0}, Kind::Mine},
                     {kHeadCell, {0, 176}, Kind::Head},
                     {kHeadCell + 1, {16, 176}, Kind::Empty},
                     {kCellCount, {624, 448}, Kind::Stone}};
        for (const auto& c : cells) {
            QCOMPARE(FieldPicture::cell_rect(c.cell), QRect(c.top_left, QSize(16, 16)));
            QCOMPARE(plain.copy(FieldPicture::cell_rect(c.cell)), pictures.picture(c.kind));
        }
        const QImage framed = render_field(grid, true);
        for (const auto& c : cells) {
            const QRect r = FieldPicture::cell_rect(c.cell);
            // QRect's right and bottom edges lie inside the rectangle, so all six points belong to
            // this cell: four corners, one point along the top and one down the left side.
            for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(),
                                   QPoint(r.left() + 7, r.top()), QPoint(r.left(), r.top() + 9)}) {
                QCOMPARE(framed.pixel(p), qRgb(0, 0, 0));
            }
            // One pixel in from the corner the picture must show unshifted, so the frame covers
            // the picture's edge and is one pixel wide at the top left.
            const QPoint inside(r.left() + 1, r.top() + 1);
            QCOMPARE(framed.pixel(inside), pictures.picture(c.kind).pixel(1, 1));
        }
    }
};

QUILL_WINDOW_TEST_MAIN(TestFieldPicture)
#include "field_picture_test.moc"
