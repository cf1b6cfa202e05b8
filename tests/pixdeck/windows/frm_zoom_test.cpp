#include "frm_zoom.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>

#include "find_control.h"
#include "form1.h"
#include "test_folder.h"
#include "white_png.h"
#include "window_test_main.h"

namespace {

using pixdeck::Form1;

// White 0, red 4, blue 7: green is missing.
const QByteArray kTable = "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n\"16711680\"\r\n\"7\"\r\n";

using pixdeck::testing::control;

QImage filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// A white 16 x 16 picture with red at (3, 0), green at (5, 7), blue at (15, 15) and a clear red
// pixel at (2, 2).
QImage sprite() {
    QImage picture = filled(QSize(16, 16), Qt::white, QImage::Format_ARGB32);
    picture.setPixelColor(2, 2, QColor(255, 0, 0, 0));
    picture.setPixelColor(3, 0, QColor(255, 0, 0));
    picture.setPixelColor(5, 7, QColor(0, 255, 0));
    picture.setPixelColor(15, 15, QColor(0, 0, 255));
    return picture;
}

// The centre of a pixel's square in the magnified picture.
QPoint magnified(QPoint pixel) {
    const int scale = pixdeck::FrmZoom::kScale;
    return pixel * scale + QPoint(scale / 2, scale / 2);
}

int selected(QListView* list) {
    const QModelIndexList rows = list->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

}  // namespace

class TestFrmZoom : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<common::testing::TestFolder> folder_;
    QStringList messages_;

    std::unique_ptr<Form1> open_form(const QByteArray& more_rows = {}) {
        folder_->write("color_codes.txt", kTable + more_rows);
        auto form = std::make_unique<Form1>(folder_->path(), [this](const QString& text, auto) {
            messages_.append(text);
            return QMessageBox::Ok;
        });
        form->show();
        activate(*form);
        return form;
    }

    // The window the keys go to; a window of Form1 counts as active with it, so this waits
    // for the window itself.
    static void activate(QWidget& window) {
        window.activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; })) {
            qFatal("window %s not active", qPrintable(window.objectName()));
        }
    }

    static void take_from_clipboard(Form1& form, const QImage& picture) {
        QGuiApplication::clipboard()->setImage(picture);
        QTest::mouseClick(control<QPushButton>(form, "cmdGet"), Qt::LeftButton);
    }

    // Ctrl++ in the window: the zoom window, shown and active.
    static pixdeck::FrmZoom* open_zoom(Form1& form) {
        QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
        auto* zoom = form.findChild<pixdeck::FrmZoom*>(QStringLiteral("frmZoom"));
        if (!zoom) qFatal("Ctrl++ opened no zoom window");
        return zoom;
    }

    static QWidget* view(QWidget& zoom) { return control<QWidget>(zoom, "imgZoom"); }

    static void point_at(QWidget& zoom, QPoint pixel) {
        const QPointF at = magnified(pixel);
        QMouseEvent move(QEvent::MouseMove, at, view(zoom)->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view(zoom), &move);
    }

    static QString pointer_text(QWidget& zoom) { return control<QLabel>(zoom, "lblPixel")->text(); }

    static QColor picture_pixel(Form1& form, QPoint pixel) {
        return control<QWidget>(form, "Picture1")->grab().toImage().pixelColor(pixel);
    }

    static QString tool_tip(Form1& form) { return control<QWidget>(form, "Picture1")->toolTip(); }

  private slots:
    void init() {
        folder_ = std::make_unique<common::testing::TestFolder>();
        messages_.clear();
        QGuiApplication::clipboard()->clear();
    }

    void ctrl_plus_opens_the_zoom_window_and_escape_closes_it_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+Plus") << int(Qt::Key_Plus);
        QTest::newRow("Ctrl+=") << int(Qt::Key_Equal);
    }

    void ctrl_plus_opens_the_zoom_window_and_escape_closes_it() {
        QFETCH(int, key);
        auto form = open_form();
        QTest::keyClick(form.get(), Qt::Key(key), Qt::ControlModifier);
        QPointer<QWidget> zoom = form->findChild<QWidget*>(QStringLiteral("frmZoom"));
        QVERIFY(zoom);
        QVERIFY(zoom->isVisible());
        QVERIFY(zoom->isWindow());
        QCOMPARE(zoom->windowTitle(), QStringLiteral("Zoom"));
        QCOMPARE(view(*zoom)->size(), QSize(256, 256));
        QVERIFY(!view(*zoom)->accessibleName().isEmpty());
        QVERIFY(!control<QLabel>(*zoom, "lblPixel")->accessibleName().isEmpty());

        // Asked again, the one window comes to the front.
        activate(*form);
        QTest::keyClick(form.get(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(form->findChildren<pixdeck::FrmZoom*>().size(), 1);

        activate(*zoom);
        QTest::keyClick(zoom.data(), Qt::Key_Escape);
        QTRY_VERIFY(!zoom);
        QVERIFY(form->isVisible());
    }

    // A click on a magnified pixel does what a press on that pixel of Picture1 does: its code
    // in the box, its colour in the swatch and the row that answers for it selected.
    void click_in_the_zoom_picks_that_pixel_of_picture1() {
        auto form = open_form();
        take_from_clipboard(*form, sprite());
        auto* zoom = open_zoom(*form);
        auto* code_box = control<QLineEdit>(*form, "txtVBColorCode");
        auto* codes = control<QListView>(*form, "lstVBcode");
        auto* replacements = control<QListView>(*form, "lstReplacer");

        QTest::mouseClick(view(*zoom), Qt::LeftButton, {}, magnified(QPoint(15, 15)));
        QCOMPARE(code_box->text(), QStringLiteral("16711680"));
        QCOMPARE(selected(codes), 2);
        QCOMPARE(selected(replacements), 2);
        QTest::mouseClick(view(*zoom), Qt::RightButton, {}, magnified(QPoint(3, 0)));
        QCOMPARE(code_box->text(), QStringLiteral("255"));
        QCOMPARE(selected(codes), 1);
        QCOMPARE(selected(replacements), 1);
        const QImage swatch = control<QLabel>(*form, "lblSelColor")->grab().toImage();
        QCOMPARE(swatch.pixelColor(swatch.rect().center()), QColor(255, 0, 0));
        // The grid line at a pixel's left edge still belongs to that pixel.
        QTest::mouseClick(view(*zoom), Qt::LeftButton, {}, QPoint(5 * 16, 7 * 16));
        QCOMPARE(code_box->text(), QStringLiteral("65280"));
        QVERIFY(messages_.isEmpty());
    }

    void pointer_names_the_pixel_under_it_data() {
        QTest::addColumn<QByteArray>("more_rows");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QString>("text");
        const QByteArray transparent = "\"transparent\"\r\n\"9\"\r\n";
        QTest::newRow("value") << QByteArray() << QPoint(3, 0) << "x 3, y 0, #FF0000, value 4";
        QTest::newRow("missing") << QByteArray() << QPoint(5, 7) << "x 5, y 7, #00FF00, missing";
        QTest::newRow("last pixel")
            << QByteArray() << QPoint(15, 15) << "x 15, y 15, #0000FF, value 7";
        QTest::newRow("background")
            << QByteArray() << QPoint(0, 15) << "x 0, y 15, #FFFFFF, value 0";
        QTest::newRow("clear, composed on white")
            << QByteArray() << QPoint(2, 2) << "x 2, y 2, #FFFFFF, value 0";
        QTest::newRow("clear, transparent row")
            << transparent << QPoint(2, 2) << "x 2, y 2, transparent, value 9";
        QTest::newRow("opaque white, transparent row")
            << transparent << QPoint(0, 15) << "x 0, y 15, #FFFFFF, value 0";
    }

    void pointer_names_the_pixel_under_it() {
        QFETCH(QByteArray, more_rows);
        QFETCH(QPoint, pixel);
        QFETCH(QString, text);
        auto form = open_form(more_rows);
        take_from_clipboard(*form, sprite());
        auto* zoom = open_zoom(*form);
        point_at(*zoom, pixel);
        QCOMPARE(pointer_text(*zoom), text);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view(*zoom), &leave);
        QCOMPARE(pointer_text(*zoom), QString());
    }

    // A new picture in Picture1 shows in the zoom window at once, and the pointer's text with it.
    void zoom_follows_picture1() {
        auto form = open_form();
        take_from_clipboard(*form, sprite());
        auto* zoom = open_zoom(*form);
        point_at(*zoom, QPoint(3, 0));
        QCOMPARE(pointer_text(*zoom), QStringLiteral("x 3, y 0, #FF0000, value 4"));

        take_from_clipboard(*form, filled(QSize(16, 16), QColor(0, 0, 255)));
        QCOMPARE(pointer_text(*zoom), QStringLiteral("x 3, y 0, #0000FF, value 7"));
        const QImage shown = view(*zoom)->grab().toImage();
        QCOMPARE(shown.pixelColor(magnified(QPoint(3, 0))), QColor(0, 0, 255));
        QCOMPARE(shown.pixelColor(magnified(QPoint(0, 15))), QColor(0, 0, 255));
    }

    // A 32 x 16 sheet, red on the left and blue on the right with a green pixel at (5, 7) of
    // that tile, taken each way the window takes a picture.
    void page_keys_step_through_a_sheet_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << "file"
                              << "sheet.png";
        QTest::newRow("clipboard") << "clipboard"
                                   << "the clipboard";
        QTest::newRow("drop") << "drop"
                              << "sheet.png";
    }

    void page_keys_step_through_a_sheet() {
        QFETCH(QString, way);
        QFETCH(QString, name);
        QImage sheet = filled(QSize(32, 16), QColor(255, 0, 0));
        for (int y = 0; y < 16; ++y) {
            for (int x = 16; x < 32; ++x) sheet.setPixelColor(x, y, QColor(0, 0, 255));
        }
        sheet.setPixelColor(16 + 5, 7, QColor(0, 255, 0));
        const QString file = folder_->path("sheet.png");
        QVERIFY(sheet.save(file));
        auto form = open_form();
        if (way == "file") {
            QVERIFY(form->open_picture_file(file));
        } else if (way == "clipboard") {
            take_from_clipboard(*form, sheet);
        } else {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(file)});
            auto* target = control<QWidget>(*form, "Picture1");
            const QPoint where = target->rect().center();
            QDragEnterEvent enter(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            QVERIFY(drop.isAccepted());
        }
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        QCOMPARE(tool_tip(*form), "tile 1 of 2 of " + name);
        QCOMPARE(picture_pixel(*form, QPoint(15, 15)), QColor(255, 0, 0));

        QTest::keyClick(form.get(), Qt::Key_PageDown);
        QCOMPARE(tool_tip(*form), "tile 2 of 2 of " + name);
        QCOMPARE(picture_pixel(*form, QPoint(0, 0)), QColor(0, 0, 255));
        QTest::mouseClick(control<QPushButton>(*form, "cmdMakeBin"), Qt::LeftButton);
        // Make Bin converts the tile shown: green, the one colour missing, is handed back.
        QCOMPARE(control<QLineEdit>(*form, "txtVBColorCode")->text(), QStringLiteral("65280"));
        activate(*form);

        // The last tile stays at Page Down; Page Up goes back, and stays at the first.
        QTest::keyClick(form.get(), Qt::Key_PageDown);
        QCOMPARE(tool_tip(*form), "tile 2 of 2 of " + name);
        QTest::keyClick(form.get(), Qt::Key_PageUp);
        QCOMPARE(tool_tip(*form), "tile 1 of 2 of " + name);
        QTest::keyClick(form.get(), Qt::Key_PageUp);
        QCOMPARE(tool_tip(*form), "tile 1 of 2 of " + name);
        QCOMPARE(picture_pixel(*form, QPoint(0, 0)), QColor(255, 0, 0));

        // The keys work in the zoom window too, which shows the tile.
        auto* zoom = open_zoom(*form);
        activate(*zoom);
        QTest::keyClick(zoom, Qt::Key_PageDown);
        QCOMPARE(tool_tip(*form), "tile 2 of 2 of " + name);
        point_at(*zoom, QPoint(5, 7));
        QCOMPARE(pointer_text(*zoom), QStringLiteral("x 5, y 7, #00FF00, missing"));

        // A picture of 16 x 16 is no sheet: no tool tip, and Page Down leaves it alone.
        take_from_clipboard(*form, sprite());
        QCOMPARE(tool_tip(*form), QString());
        activate(*form);
        QTest::keyClick(form.get(), Qt::Key_PageDown);
        QCOMPARE(picture_pixel(*form, QPoint(3, 0)), QColor(255, 0, 0));
        QCOMPARE(picture_pixel(*form, QPoint(15, 15)), QColor(0, 0, 255));
    }

    // An edge tile of a sheet whose sides are no multiple of 16 shows the background beyond
    // the picture, as the command line pads it.
    void edge_tile_of_an_uneven_sheet_shows_the_background() {
        auto form = open_form();
        take_from_clipboard(*form, filled(QSize(20, 18), QColor(255, 0, 0)));
        QCOMPARE(tool_tip(*form), QStringLiteral("tile 1 of 4 of the clipboard"));
        QTest::keyClick(form.get(), Qt::Key_PageDown);
        QCOMPARE(picture_pixel(*form, QPoint(3, 0)), QColor(255, 0, 0));
        QCOMPARE(picture_pixel(*form, QPoint(4, 0)), QColor(255, 255, 255));
        QTest::keyClick(form.get(), Qt::Key_PageDown);
        QCOMPARE(tool_tip(*form), QStringLiteral("tile 3 of 4 of the clipboard"));
        QCOMPARE(picture_pixel(*form, QPoint(0, 1)), QColor(255, 0, 0));
        QCOMPARE(picture_pixel(*form, QPoint(0, 2)), QColor(255, 255, 255));
    }

    // A picture is read whole as a sheet up to the command line's 4096 pixels a side; a wider
    // one gives its top-left corner as before, and is no sheet.
    void sheets_are_read_whole_up_to_4096_a_side_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("tip");
        QTest::newRow("4096") << 4096 << "tile 1 of 256 of wide.png";
        QTest::newRow("4097") << 4097 << "";
    }

    void sheets_are_read_whole_up_to_4096_a_side() {
        QFETCH(int, width);
        QFETCH(QString, tip);
        folder_->write("wide.png", pixdeck::testing::white_png(width, 16));
        auto form = open_form();
        QVERIFY(form->open_picture_file(folder_->path("wide.png")));
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        QCOMPARE(tool_tip(*form), tip);
        QCOMPARE(picture_pixel(*form, QPoint(1, 0)), QColor(255, 0, 0));
        QCOMPARE(picture_pixel(*form, QPoint(0, 15)), QColor(0, 0, 255));
        // The blue pixel at (20, 0) is (4, 0) of the second tile.
        QTest::keyClick(form.get(), Qt::Key_PageDown);
        QCOMPARE(picture_pixel(*form, QPoint(4, 0)),
                 tip.isEmpty() ? QColor(255, 255, 255) : QColor(0, 0, 255));
    }
};

QUILL_WINDOW_TEST_MAIN(TestFrmZoom)

#include "frm_zoom_test.moc"
