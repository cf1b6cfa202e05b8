/*
 * Drives the real Form1 window through Qt Test: it clicks, types, drags and closes as a user
 * would, then compares the controls, the clipboard and the table file on disk. init gives every
 * test a new folder and an empty message log. The window gets both through its constructor, so
 * message boxes turn into recorded texts with answers queued in advance. Most tests follow one
 * path: write color_codes.txt, open the form, put a picture on the clipboard, press cmdGet and
 * cmdMakeBin, and compare txtOutput with 16 lines of 16 values. Colour codes are red + 256 * green
 * + 65536 * blue throughout, so 255 is red, 65280 green and 16711680 blue. Slots ending in _data
 * supply the rows for the test of the same name.
 */
#include "form1.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QToolTip>
#include <QUrl>
#include <csignal>
#include <memory>

#include "find_control.h"
#include "test_folder.h"
#include "text_box.h"
#include "white_png.h"
#include "window_test_main.h"

namespace {

using pixdeck::Form1;

using Buttons = common::MessageButtons;

// Records what the window tells the user and answers from a queue (Yes or Ok when empty).
struct Messages {
    // texts and buttons grow together, so index i in both belongs to the same message. Both
    // accumulate over a whole test, which is why later checks count earlier messages too.
    QStringList texts;
    QList<Buttons> buttons;
    // Used up from the front, one answer per message of either kind. A plain notice takes an
    // answer as well, so a question that follows an error needs Ok queued ahead of its own Yes or
    // No.
    QList<QMessageBox::StandardButton> answers;

    // The returned function captures this object's address, so the Messages must outlive every
    // window holding the function and must not move. Assigning a new value to it in place is fine.
    Form1::MessageFunction function() {
        return [this](const QString& text, Buttons shown) {
            texts.append(text);
            buttons.append(shown);
            // With an empty queue the fallback depends on the buttons: a question gets Yes, a
            // notice gets Ok. A test that needs No must therefore queue it.
            if (!answers.isEmpty()) return answers.takeFirst();
            return shown == Buttons::YesNo ? QMessageBox::Yes : QMessageBox::Ok;
        };
    }
};

// Two table rows as the file stores them: each item quoted on its own CRLF line, the code first
// and then its replacement. White becomes 0 and red becomes 4, so an area with no picture converts
// to 256 zeros. Tests also compare saved files with these exact bytes.
const QByteArray kWhiteRed = "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n";

using pixdeck::testing::control;

// What a swatch shows when it has no colour to show. It is read from the form itself, so the
// expectation follows the palette in use.
QColor base_colour(QWidget& form) { return form.palette().color(QPalette::Base); }

// What the picture area shows where no picture covers it, whatever the palette.
const QColor kPictureBackground(255, 255, 255);

// The colour the swatch shows inside its border.
QColor shown_colour(QLabel* swatch) {
    // Renders the widget to an image and reads the middle pixel, which is clear of the one-pixel
    // frame. This checks what is painted, not a stored property.
    const QImage image = swatch->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The expected output when all 256 pixels have the same value. For "0" a line is DB, eight spaces
// and 0,0,...,0 with 16 values, ended by CRLF. The clipboard is compared with this directly; the
// text box is compared after CRLF is turned into a bare line feed.
QString db_block(const QString& value) {
    QString line = QStringLiteral("DB        ") + value;
    for (int x = 1; x < 16; ++x) line += QLatin1Char(',') + value;
    line += QStringLiteral("\r\n");
    return line.repeated(16);
}

// The default format has no alpha channel, so a test about transparency must pass Format_ARGB32 or
// its alpha would be lost.
QImage filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(colour);
    return image;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests, once per data
// row where a _data slot exists. The other members are helpers and stay outside the slots section
// so that they are not run.
class TestForm1 : public QObject {
    Q_OBJECT

  private:
    // Replaced in init, so files left by one test or data row cannot reach the next.
    std::unique_ptr<common::testing::TestFolder> folder_;
    // Windows hold a function that points into this member. The forms are locals of the tests and
    // are destroyed while it still exists.
    Messages messages_;

    QString path(const QString& name) const { return folder_->path(name); }

    // Opens the window on the test's folder and shows it, because mouse clicks, focus and tool
    // tips need a visible window. Returning ownership lets a test destroy the form or start a
    // second one on the same files. Tests of a failing start build Form1 directly instead.
    std::unique_ptr<Form1> open_form() {
        auto form = std::make_unique<Form1>(folder_->path(), messages_.function());
        form->show();
        return form;
    }

    static void click(Form1& form, const char* button) {
        QTest::mouseClick(control<QAbstractButton>(form, button), Qt::LeftButton);
    }

    // The index uses the column the list displays, so text, selection and rectangles all refer to
    // the item the user sees.
    static QModelIndex row_index(QListView* list, int row) {
        return list->model()->index(row, list->modelColumn());
    }

    // Scrolls first, because visualRect of a row outside the view lies outside the viewport and
    // the click would miss it. That matters for long tables such as the one with 32767 rows.
    static void click_row(QListView* list, int row) {
        list->scrollTo(row_index(list, row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(row_index(list, row)).center());
    }

    // Gives the row of the first selected index, or -1 with no selection. It asks the selection
    // model, not the current index, because a row can stay current without being selected.
    static int selected(QListView* list) {
        const QModelIndexList rows = list->selectionModel()->selectedIndexes();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    static int count(QListView* list) { return list->model()->rowCount(); }

    static QString text_at(QListView* list, int row) {
        return row_index(list, row).data().toString();
    }

    // Copies the texts out in row order, so one QCOMPARE checks number, order and content
    // together.
    static QStringList texts(QListView* list) {
        QStringList all;
        for (int row = 0; row < count(list); ++row) all.append(text_at(list, row));
        return all;
    }

    // Goes through the boxes and the Add button like a user, so the window's own checks apply and
    // a refused row shows up in messages_. The boxes keep their texts afterwards, and each call
    // overwrites both.
    static void add_row(Form1& form, const QString& code, const QString& replacement) {
        control<QLineEdit>(form, "txtVBColorCode")->setText(code);
        control<QLineEdit>(form, "txtReplaceCode")->setText(replacement);
        click(form, "cmdAddCode");
    }

    // toPlainText separates lines with a bare line feed, while db_block uses CRLF. Callers convert
    // the expected text before comparing.
    static QString output(Form1& form) {
        return control<QPlainTextEdit>(form, "txtOutput")->toPlainText();
    }

    // Through the window, as a real press arrives (and so that pixel (0, 0) is no "centre").
    static void press_picture(Form1& form, QPoint pixel, Qt::MouseButton button) {
        // QTest takes a null point to mean the widget's centre, so a press at (0, 0) of Picture1
        // would land in the middle. Mapped to the form, the same pixel becomes (53, 29), which is
        // not null.
        const QPoint at = control<QWidget>(form, "Picture1")->mapTo(&form, pixel);
        QTest::mousePress(form.windowHandle(), button, {}, at);
        QTest::mouseRelease(form.windowHandle(), button, {}, at);
    }

    // Drags local files over target and drops them there, as a file manager does; whether the
    // window took the drop.
    static bool drop_file(QWidget* target, const QStringList& files) {
        // The events keep only a pointer to this object, so it has to live until the last of them
        // has been handled.
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& file : files) urls.append(QUrl::fromLocalFile(file));
        mime.setUrls(urls);
        const QPoint where = target->rect().center();
        // Enter, move and drop are sent in the order a real drag produces them. The function stops
        // at the first one refused, since a refused drag never reaches its drop.
        QDragEnterEvent enter(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDragMoveEvent move(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        if (!move.isAccepted()) return false;
        QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

  private slots:
    // Qt Test calls this before every test and before every data row, so each row starts from the
    // same state.
    void init() {
        folder_ = std::make_unique<common::testing::TestFolder>();
        // Assigns into the existing object, which keeps its address, so functions made from it
        // stay valid. Texts, buttons and unused answers all go.
        messages_ = Messages{};
        // The clipboard belongs to the whole process, so a picture left by an earlier test would
        // otherwise be taken by the next cmdGet.
        QGuiApplication::clipboard()->clear();
    }

    void window_has_its_title_size_and_frame() {
        Form1 form(folder_->path(), messages_.function());
        QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(form.size(), QSize(474, 376));
        // Equal minimum and maximum sizes would mean a window of fixed size, so a difference shows
        // that the user can resize it.
        QVERIFY(form.minimumSize() != form.maximumSize());
    }

    // One row per control: its object name, the object name of its direct parent, its geometry
    // relative to that parent, and its text. A null text means there is none to compare, while an
    // empty string demands an empty control.
    void control_sits_at_its_place_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        struct Row {
            const char* name;
            const char* frame;
            QRect geometry;
            const char* text;
        };
        const Row rows[] = {
            {"Picture1", "Form1", {53, 29, 16, 16}, nullptr},
            {"cmdGet", "Form1", {98, 25, 135, 33}, "Get image from Clipboard"},
            {"txtOutput", "Form1", {17, 129, 256, 155}, ""},
            {"cmdMakeBin", "Form1", {86, 91, 120, 33}, "Make Bin"},
            {"cmdClear", "Form1", {160, 287, 64, 22}, "clear"},
            {"cmdCut", "Form1", {49, 288, 81, 22}, "Cut"},
            {"Frame1", "Form1", {290, 6, 172, 129}, nullptr},
            {"Label2", "Frame1", {6, 20, 72, 22}, "Selected Color:"},
            {"lblSelColor", "Frame1", {86, 18, 25, 22}, ""},
            {"Label1", "Frame1", {7, 51, 77, 15}, "VB color code:"},
            {"txtVBColorCode", "Frame1", {88, 48, 73, 20}, ""},
            {"Label3", "Frame1", {8, 78, 80, 16}, "Replace with:"},
            {"txtReplaceCode", "Frame1", {87, 74, 74, 19}, ""},
            {"cmdAddCode", "Frame1", {51, 99, 72, 22}, "Add"},
            {"Frame2", "Form1", {284, 138, 187, 231}, nullptr},
            {"Label4", "Frame2", {10, 17, 77, 15}, "VB color code:"},
            {"Label5", "Frame2", {106, 18, 80, 16}, "Replace with:"},
            {"lstVBcode", "Frame2", {10, 38, 73, 121}, nullptr},
            {"lstReplacer", "Frame2", {104, 39, 75, 121}, nullptr},
            {"lblShowColor", "Frame2", {11, 161, 19, 17}, ""},
            {"cmdDelete", "Frame2", {55, 164, 79, 23}, "Delete"},
            {"cmdLoad", "Frame2", {7, 199, 39, 20}, "Load"},
            {"txtFileName", "Frame2", {91, 198, 87, 20}, "color_codes.txt"},
            {"cmdSave", "Frame2", {49, 200, 39, 20}, "Save"},
        };
        // The distinction survives the conversion to QString: nullptr becomes a null string and ""
        // becomes an empty one that is not null. Using isEmpty later would skip the checks on
        // boxes that must start empty.
        for (const Row& row : rows) {
            QTest::newRow(row.name)
                << QString::fromLatin1(row.name) << QString::fromLatin1(row.frame) << row.geometry
                << (row.text ? QString::fromUtf8(row.text) : QString());
        }
    }

    void control_sits_at_its_place() {
        QFETCH(QString, name);
        QFETCH(QString, frame);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        Form1 form(folder_->path(), messages_.function());
        // Looked up by object name at any depth, so a wrong parent shows as a failed parent check
        // and not as a missing control.
        auto* widget = form.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), frame);
        QCOMPARE(widget->geometry(), geometry);
        // Ends here for the picture area, the frames and the lists, which have no text of their
        // own to compare.
        if (text.isNull()) return;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QCOMPARE(button->text(), text);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), text);
            // A caption must fit its label, or the window shows it cut off.
            QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= geometry.width(),
                     qPrintable(text));
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(box->text(), text);
        } else {
            QCOMPARE(qobject_cast<QPlainTextEdit*>(widget)->toPlainText(), text);
        }
    }

    // Walks the window's focus chain once around, starting from cmdGet, and keeps the names of the
    // controls that Tab can reach.
    void tab_runs_through_the_controls_in_order() {
        Form1 form(folder_->path(), messages_.function());
        // The order does not follow the layout everywhere: lstReplacer comes before lstVBcode, and
        // txtFileName before cmdLoad and cmdSave.
        const QStringList expected = {
            "cmdGet",         "txtOutput",      "cmdMakeBin", "cmdClear",    "cmdCut",
            "txtVBColorCode", "txtReplaceCode", "cmdAddCode", "lstReplacer", "lstVBcode",
            "cmdDelete",      "txtFileName",    "cmdLoad",    "cmdSave"};
        QStringList order;
        QWidget* widget = control<QWidget>(form, "cmdGet");
        // The chain is a ring, so coming back to cmdGet ends the walk. The size limit ends it too,
        // one name past the expected 14, which is enough for the comparison to fail on surplus
        // controls.
        do {
            if (widget->focusPolicy() & Qt::TabFocus) order.append(widget->objectName());
            widget = widget->nextInFocusChain();
        } while (widget != control<QWidget>(form, "cmdGet") && order.size() <= expected.size());
        QCOMPARE(order, expected);
    }

    // With no row selected and no pixel picked, both swatches must be painted in the form's base
    // colour, not just have empty text.
    void swatches_are_bordered_blank_and_in_the_background_colour() {
        auto form = open_form();
        for (const char* name : {"lblSelColor", "lblShowColor"}) {
            auto* swatch = control<QLabel>(*form, name);
            QCOMPARE(swatch->frameShape(), QFrame::Box);
            QCOMPARE(swatch->lineWidth(), 1);
            QVERIFY(swatch->text().isEmpty());
            QCOMPARE(shown_colour(swatch), base_colour(*form));
        }
    }

    // A code counts as a colour when it is a whole number from 0 to 16777215. 0255 still reads as
    // red, while 16777216 is one past the largest value. An invalid QColor in a row stands for the
    // background colour.
    void selecting_a_row_selects_its_pair_and_shows_its_colour_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QColor>("colour");  // invalid: the background colour
        QTest::newRow("red") << QByteArray("255") << QColor(255, 0, 0);
        QTest::newRow("green") << QByteArray("65280") << QColor(0, 255, 0);
        QTest::newRow("blue") << QByteArray("16711680") << QColor(0, 0, 255);
        QTest::newRow("leading zero") << QByteArray("0255") << QColor(255, 0, 0);
        QTest::newRow("no number") << QByteArray("red") << QColor();
        QTest::newRow("out of range") << QByteArray("16777216") << QColor();
        QTest::newRow("fraction") << QByteArray("2.5") << QColor();
        QTest::newRow("empty") << QByteArray("") << QColor();
    }

    void selecting_a_row_selects_its_pair_and_shows_its_colour() {
        QFETCH(QByteArray, code);
        QFETCH(QColor, colour);
        // The code under test sits in row 1 between black and white. Each move of the selection
        // below therefore changes the swatch, and a colour left over from the previous row would
        // be noticed.
        folder_->write("color_codes.txt",
                       "\"0\"\r\n\"a\"\r\n\"" + code + "\"\r\n\"b\"\r\n\"16777215\"\r\n\"c\"\r\n");
        auto form = open_form();
        auto* codes = control<QListView>(*form, "lstVBcode");
        auto* replacements = control<QListView>(*form, "lstReplacer");
        auto* swatch = control<QLabel>(*form, "lblShowColor");
        const QColor expected = colour.isValid() ? colour : base_colour(*form);

        // Clicked in the replacement list first and in the code list afterwards, so the pairing is
        // checked in both directions.
        click_row(replacements, 1);
        QCOMPARE(selected(codes), 1);
        QCOMPARE(selected(replacements), 1);
        QCOMPARE(shown_colour(swatch), expected);

        // Row 0 has code 0, which is black. A zero code is a real colour and must not be taken for
        // no colour.
        click_row(codes, 0);
        QCOMPARE(selected(replacements), 0);
        QCOMPARE(shown_colour(swatch), QColor(0, 0, 0));

        // Keys move the selection as a click does.
        QTest::keyClick(codes, Qt::Key_Down);
        QCOMPARE(selected(replacements), 1);
        QCOMPARE(shown_colour(swatch), expected);
        QTest::keyClick(replacements, Qt::Key_Down);
        QCOMPARE(selected(codes), 2);
        QCOMPARE(shown_colour(swatch), QColor(255, 255, 255));
    }

    // Follows one table through adds, a deletion and a save. Duplicates, empty texts and codes
    // that are no number are all accepted as rows, and at every step both lists must have the same
    // length and order.
    void add_and_delete_keep_the_lists_paired() {
        auto form = open_form();
        auto* codes = control<QListView>(*form, "lstVBcode");
        auto* replacements = control<QListView>(*form, "lstReplacer");
        add_row(*form, "16777215", "0");
        add_row(*form, "", "");
        click_row(codes, 0);
        // A second row for white. Make Bin uses the first matching row, so this one has no effect
        // until row 0 is deleted.
        add_row(*form, "16777215", "9");
        add_row(*form, "not a code", "x, y");

        // The new rows went to the end, and the selection made on row 0 is still there in both
        // lists.
        QCOMPARE(texts(codes), QStringList({"16777215", "", "16777215", "not a code"}));
        QCOMPARE(texts(replacements), QStringList({"0", "", "9", "x, y"}));
        QCOMPARE(selected(codes), 0);
        QCOMPARE(selected(replacements), 0);
        // Add leaves the typed texts in the boxes, so they still show the last row added.
        QCOMPARE(control<QLineEdit>(*form, "txtVBColorCode")->text(), QStringLiteral("not a code"));
        QCOMPARE(control<QLineEdit>(*form, "txtReplaceCode")->text(), QStringLiteral("x, y"));

        click(*form, "cmdMakeBin");
        // No picture was taken, so all 256 pixels are white and the first white row answers with
        // 0, not the later one with 9.
        QCOMPARE(output(*form), db_block("0").replace("\r\n", "\n"));

        click(*form, "cmdDelete");  // deletes the selected first row: the duplicate now answers
        QCOMPARE(texts(codes), QStringList({"", "16777215", "not a code"}));
        QCOMPARE(texts(replacements), QStringList({"", "9", "x, y"}));
        // Deleting leaves nothing selected, not the next row, so a second press of Delete cannot
        // take another row by accident.
        QCOMPARE(selected(codes), -1);
        QCOMPARE(selected(replacements), -1);
        QCOMPARE(shown_colour(control<QLabel>(*form, "lblShowColor")), base_colour(*form));
        click(*form, "cmdMakeBin");
        QCOMPARE(output(*form), db_block("9").replace("\r\n", "\n"));

        click(*form, "cmdDelete");  // nothing selected: nothing happens
        QCOMPARE(count(codes), 3);
        QCOMPARE(count(replacements), 3);

        // Row 2 is now "not a code". After it goes, the empty row and the remaining white row are
        // left, and the file must hold exactly those, with the empty texts written as a pair of
        // quotes.
        click_row(codes, 2);
        click(*form, "cmdDelete");
        click(*form, "cmdSave");
        QCOMPARE(folder_->read("color_codes.txt"),
                 QByteArray("\"\"\r\n\"\"\r\n\"16777215\"\r\n\"9\"\r\n"));
        QVERIFY(messages_.texts.isEmpty());
    }

    // When Make Bin meets a colour with no row, it writes no output. It puts the code in
    // txtVBColorCode and its colour in the swatch, empties the replacement box and gives it the
    // focus, so the user can type the value and add the row.
    void missing_colour_is_handed_to_the_table_boxes() {
        folder_->write("color_codes.txt", "\"16777215\"\r\n\"0\"\r\n");
        auto form = open_form();
        // The application reports a focus widget only while one of its windows is active, so the
        // focus check below depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QImage picture = filled(QSize(16, 16), Qt::white);
        // The pixels are set out of order on purpose. Make Bin reads row by row from the top, so
        // the red one at (4, 2) comes first, then blue at (9, 2), then green at (1, 7).
        picture.setPixelColor(9, 2, QColor(0, 0, 255));
        picture.setPixelColor(4, 2, QColor(255, 0, 0));
        picture.setPixelColor(1, 7, QColor(0, 255, 0));
        QGuiApplication::clipboard()->setImage(picture);
        click(*form, "cmdGet");

        auto* code_box = control<QLineEdit>(*form, "txtVBColorCode");
        auto* replacement_box = control<QLineEdit>(*form, "txtReplaceCode");
        auto* text_box = control<QPlainTextEdit>(*form, "txtOutput");
        // Both boxes are filled first, so the empty texts checked afterwards prove that Make Bin
        // cleared them.
        replacement_box->setText("left over");
        text_box->setPlainText("earlier output");
        click(*form, "cmdMakeBin");

        QCOMPARE(code_box->text(), QStringLiteral("255"));
        QCOMPARE(shown_colour(control<QLabel>(*form, "lblSelColor")), QColor(255, 0, 0));
        QCOMPARE(QApplication::focusWidget(), replacement_box);
        QCOMPARE(replacement_box->text(), QString());
        QCOMPARE(text_box->toPlainText(), QString());

        // Adding 255 with 4 settles red. The next run gets past (4, 2) and stops at the blue pixel
        // of the same row, so the code becomes 16711680 while green is still waiting.
        QTest::keyClicks(replacement_box, "4");
        click(*form, "cmdAddCode");
        click(*form, "cmdMakeBin");
        QCOMPARE(code_box->text(), QStringLiteral("16711680"));
        QCOMPARE(shown_colour(control<QLabel>(*form, "lblSelColor")), QColor(0, 0, 255));
        QCOMPARE(text_box->toPlainText(), QString());
    }

    // With no rows at all the very first pixel is already missing from the table. No picture was
    // taken either, so that pixel is the white background, 16777215.
    void empty_table_reports_the_background_at_the_corner() {
        auto form = open_form();
        click(*form, "cmdMakeBin");
        QCOMPARE(control<QLineEdit>(*form, "txtVBColorCode")->text(), QStringLiteral("16777215"));
        QCOMPARE(shown_colour(control<QLabel>(*form, "lblSelColor")), kPictureBackground);
        QCOMPARE(output(*form), QString());
    }

    // The game's data must not follow the desktop's colours: under a dark palette a small,
    // partly transparent picture gives the lines the command line writes for it.
    void make_bin_under_a_dark_palette_gives_the_command_lines_lines() {
        const QString golden = QStringLiteral(PIXDECK_GOLDEN_DIR "/convert_transparent_picture/");
        // Gives an empty array when the file cannot be opened. The check on the DB prefix below
        // turns that into a failure instead of a comparison with nothing.
        const auto golden_file = [&](const char* name) {
            QFile file(golden + QString::fromLatin1(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray expected = golden_file("expected_stdout");
        QVERIFY(expected.startsWith("DB        "));
        folder_->write("color_codes.txt", golden_file("color_codes.txt"));

        // The palette belongs to the application, so it is put back by a scope guard. That also
        // runs when a failed check returns early, which would otherwise leave later tests with
        // dark colours.
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QPalette dark = before;
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window}) {
            dark.setColor(role, QColor(32, 32, 32));
        }
        QApplication::setPalette(dark);
        auto form = open_form();
        // Confirms that the dark palette really reached the form. Otherwise the output could match
        // without the palette having been tried.
        QCOMPARE(base_colour(*form), QColor(32, 32, 32));

        // The clipboard takes ownership of the QMimeData, so it is allocated with new and never
        // deleted here.
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("image/png"), golden_file("sprite.png"));
        QGuiApplication::clipboard()->setMimeData(mime);
        click(*form, "cmdGet");
        click(*form, "cmdMakeBin");
        QCOMPARE(output(*form), QString::fromUtf8(expected).replace("\r\n", "\n"));
        QVERIFY(messages_.texts.isEmpty());

        // Before any picture the area is the same white, not the palette's colour.
        auto fresh = open_form();
        press_picture(*fresh, QPoint(7, 7), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(*fresh, "txtVBColorCode")->text(), QStringLiteral("16777215"));
    }

    // A second run must give one block of 16 lines, not 32: the output is replaced, not appended
    // to.
    void make_bin_twice_replaces_the_text() {
        folder_->write("color_codes.txt", kWhiteRed);
        auto form = open_form();
        click(*form, "cmdMakeBin");
        click(*form, "cmdMakeBin");
        QCOMPARE(output(*form), db_block("0").replace("\r\n", "\n"));
    }

    // Each row gives a picture, the pixel to press and the colour expected there. An invalid
    // colour stands for the white background, which shows beside a small picture and through a
    // transparent one.
    void picture_comes_from_the_clipboard_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("colour");  // invalid: the background colour

        // In a picture of 5 x 3 the last pixel is (4, 2). Pressing at x = 5 or y = 3 hits the
        // first column or row outside it.
        QImage small = filled(QSize(5, 3), Qt::red);
        QTest::newRow("smaller: inside") << small << QPoint(4, 2) << QColor(255, 0, 0);
        QTest::newRow("smaller: right of it") << small << QPoint(5, 0) << QColor();
        QTest::newRow("smaller: below it") << small << QPoint(0, 3) << QColor();

        // A picture larger than the area is cut, not shrunk. Pixel (15, 15) keeps its own colour,
        // and its neighbour (14, 15) stays pure green, which scaling 40 x 30 down to 16 x 16 would
        // not guarantee.
        QImage large = filled(QSize(40, 30), Qt::green);
        large.setPixelColor(15, 15, QColor(1, 2, 3));
        QTest::newRow("larger: last pixel") << large << QPoint(15, 15) << QColor(1, 2, 3);
        QTest::newRow("larger: unscaled") << large << QPoint(14, 15) << QColor(0, 255, 0);

        QImage clear = filled(QSize(16, 16), QColor(255, 0, 0, 0), QImage::Format_ARGB32);
        QTest::newRow("transparent") << clear << QPoint(3, 3) << QColor();
        QImage opaque = filled(QSize(16, 16), QColor(10, 20, 30, 255), QImage::Format_ARGB32);
        QTest::newRow("opaque alpha") << opaque << QPoint(3, 3) << QColor(10, 20, 30);
        // Black at alpha 128 over white leaves 255 - 128 = 127 in each channel.
        QImage half = filled(QSize(16, 16), QColor(0, 0, 0, 128), QImage::Format_ARGB32);
        QTest::newRow("half alpha") << half << QPoint(8, 8) << QColor(127, 127, 127);

        QTest::newRow("no picture") << QImage() << QPoint(0, 0) << QColor();
    }

    void picture_comes_from_the_clipboard() {
        QFETCH(QImage, picture);
        QFETCH(QPoint, pixel);
        QFETCH(QColor, colour);
        auto form = open_form();
        // An earlier picture must not show through the new one.
        QGuiApplication::clipboard()->setImage(filled(QSize(16, 16), QColor(9, 9, 9)));
        click(*form, "cmdGet");
        // A null image means a clipboard with no picture. Taking that must also remove the earlier
        // dark picture and leave the background.
        if (picture.isNull()) {
            QGuiApplication::clipboard()->clear();
        } else {
            QGuiApplication::clipboard()->setImage(picture);
        }
        click(*form, "cmdGet");

        press_picture(*form, pixel, Qt::LeftButton);
        QColor expected = colour.isValid() ? colour : kPictureBackground;
        const QColor shown = shown_colour(control<QLabel>(*form, "lblSelColor"));
        // Composing half alpha may round either way.
        QVERIFY2(qAbs(shown.red() - expected.red()) <= 1 &&
                     qAbs(shown.green() - expected.green()) <= 1 &&
                     qAbs(shown.blue() - expected.blue()) <= 1,
                 qPrintable(shown.name() + " " + expected.name()));
        // Computed from the colour the swatch shows, so box and swatch must agree exactly even
        // where the colour itself may be one off. For (1, 2, 3) this is 1 + 512 + 196608 = 197121.
        const int value = shown.red() + 256 * shown.green() + 65536 * shown.blue();
        QCOMPARE(control<QLineEdit>(*form, "txtVBColorCode")->text(), QString::number(value));
    }

    // The three presses use three corners of the area, one with each button. Swapped axes would
    // exchange green at (15, 0) with blue at (0, 15).
    void any_mouse_button_picks_a_colour() {
        auto form = open_form();
        QImage picture = filled(QSize(16, 16), Qt::white);
        picture.setPixelColor(0, 0, QColor(255, 0, 0));
        picture.setPixelColor(15, 0, QColor(0, 255, 0));
        picture.setPixelColor(0, 15, QColor(0, 0, 255));
        QGuiApplication::clipboard()->setImage(picture);
        click(*form, "cmdGet");
        auto* code_box = control<QLineEdit>(*form, "txtVBColorCode");

        press_picture(*form, QPoint(15, 0), Qt::RightButton);
        QCOMPARE(code_box->text(), QStringLiteral("65280"));
        press_picture(*form, QPoint(0, 15), Qt::MiddleButton);
        QCOMPARE(code_box->text(), QStringLiteral("16711680"));
        QCOMPARE(shown_colour(control<QLabel>(*form, "lblSelColor")), QColor(0, 0, 255));
        press_picture(*form, QPoint(0, 0), Qt::LeftButton);
        QCOMPARE(code_box->text(), QStringLiteral("255"));
    }

    // The row that answers for the colour is selected in both lists and scrolled into view: the
    // first of two rows with the code, even past many rows; a colour the table lacks leaves the
    // selection where it was.
    void pixel_click_selects_the_row_that_answers_for_its_colour() {
        // Red is in row 0 and again in row 61. Rows 1 to 59 hold codes that are no number, and
        // green sits in row 60, far enough down that the list must scroll.
        QByteArray table = "\"255\"\r\n\"2\"\r\n";
        for (int row = 1; row < 60; ++row)
            table += "\"x" + QByteArray::number(row) + "\"\r\n\"\"\r\n";
        table += "\"65280\"\r\n\"3\"\r\n\"255\"\r\n\"second\"\r\n";
        folder_->write("color_codes.txt", table);
        auto form = open_form();
        QImage picture = filled(QSize(16, 16), Qt::white);
        picture.setPixelColor(0, 0, QColor(255, 0, 0));
        picture.setPixelColor(1, 0, QColor(0, 255, 0));
        picture.setPixelColor(2, 0, QColor(0, 0, 255));
        QGuiApplication::clipboard()->setImage(picture);
        click(*form, "cmdGet");
        auto* codes = control<QListView>(*form, "lstVBcode");
        auto* replacements = control<QListView>(*form, "lstReplacer");
        auto* swatch = control<QLabel>(*form, "lblShowColor");

        press_picture(*form, QPoint(1, 0), Qt::LeftButton);
        QCOMPARE(selected(codes), 60);
        QCOMPARE(selected(replacements), 60);
        QCOMPARE(text_at(replacements, selected(replacements)), QStringLiteral("3"));
        QCOMPARE(shown_colour(swatch), QColor(0, 255, 0));
        // Selecting is not enough: the row must also lie within the visible part of both lists,
        // since each list scrolls its own viewport.
        for (QListView* list : {codes, replacements}) {
            QVERIFY(list->viewport()->rect().intersects(list->visualRect(row_index(list, 60))));
        }

        // Red occurs in rows 0 and 61. The first one answers, as it does for Make Bin.
        press_picture(*form, QPoint(0, 0), Qt::RightButton);
        QCOMPARE(selected(codes), 0);
        QCOMPARE(selected(replacements), 0);
        QCOMPARE(shown_colour(swatch), QColor(255, 0, 0));

        // Blue has no row. The code box and lblSelColor follow the press, while the selection
        // stays on row 0 from the press before.
        press_picture(*form, QPoint(2, 0), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(*form, "txtVBColorCode")->text(), QStringLiteral("16711680"));
        QCOMPARE(shown_colour(control<QLabel>(*form, "lblSelColor")), QColor(0, 0, 255));
        QCOMPARE(selected(codes), 0);
        QCOMPARE(selected(replacements), 0);
        QVERIFY(messages_.texts.isEmpty());
    }

    // Hovering over a row of either list shows its code's colour; a code that is no colour
    // has no tip.
    void list_rows_show_their_colour_in_a_tool_tip() {
        // 1031 is 7 + 4 * 256, so its tip names red 7, green 4 and blue 0. Row 1 has a code that
        // is no number and expects an empty tip.
        folder_->write("color_codes.txt",
                       "\"1031\"\r\n\"7\"\r\n\"red\"\r\n\"8\"\r\n\"16777215\"\r\n\"\"\r\n");
        auto form = open_form();
        const QStringList expected = {QStringLiteral("#070400: R 7, G 4, B 0"), QString(),
                                      QStringLiteral("#FFFFFF: R 255, G 255, B 255")};
        for (const char* name : {"lstVBcode", "lstReplacer"}) {
            auto* list = control<QListView>(*form, name);
            for (int row = 0; row < expected.size(); ++row) {
                // Qt hides a tip after a short delay, so the test waits until it is gone.
                // Otherwise a tip left from the previous row could pass for this one, above all
                // where no tip is expected.
                QToolTip::hideText();
                QTRY_VERIFY(QToolTip::text().isEmpty());
                const QPoint at = list->visualRect(row_index(list, row)).center();
                // The tool tip event is sent straight to the viewport, where an item view handles
                // it. That avoids waiting for the hover delay.
                QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
                QApplication::sendEvent(list->viewport(), &hover);
                QCOMPARE(QToolTip::text(), expected[row]);
            }
        }
    }

    // With the screen scaled (a high-DPI screen, QT_SCALE_FACTOR=2), a press lands between whole
    // pixels: the pixel under the pointer is the one whose square holds the point.
    void a_scaled_press_picks_the_pixel_under_the_pointer_data() {
        // The expected pixel is the position rounded down. Rounding to nearest would turn 7.5 into
        // 8, and 15.5 into 16, which lies outside the area of 0 to 15.
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("left half of a pixel") << QPointF(7.0, 3.0) << QPoint(7, 3);
        QTest::newRow("right and lower half") << QPointF(7.5, 3.5) << QPoint(7, 3);
        QTest::newRow("near the next pixel") << QPointF(7.75, 3.75) << QPoint(7, 3);
        QTest::newRow("lower right half of the last pixel")
            << QPointF(15.5, 15.5) << QPoint(15, 15);
    }

    void a_scaled_press_picks_the_pixel_under_the_pointer() {
        QFETCH(QPointF, at);
        QFETCH(QPoint, pixel);
        auto form = open_form();
        // Each pixel its own colour: red is the column, green the row.
        QImage picture(16, 16, QImage::Format_RGB32);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) picture.setPixelColor(x, y, QColor(x, y, 0));
        }
        QGuiApplication::clipboard()->setImage(picture);
        click(*form, "cmdGet");
        auto* box = control<QWidget>(*form, "Picture1");
        // Built by hand because QTest::mousePress takes whole points only. The event carries the
        // fractional position directly to Picture1.
        QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        // The colour holds the position, so the code tells which pixel was read: (7, 3) gives 7 +
        // 256 * 3 = 775.
        QCOMPARE(control<QLineEdit>(*form, "txtVBColorCode")->text(),
                 QString::number(pixel.x() + 256 * pixel.y()));
    }

    void cut_moves_the_text_and_clear_empties_it() {
        // The replacement contains a comma and a space. It goes into the output as it stands, so
        // each pixel adds "0, 1" to its line.
        folder_->write("color_codes.txt", "\"16777215\"\r\n\"0, 1\"\r\n");
        auto form = open_form();
        click(*form, "cmdMakeBin");
        click(*form, "cmdCut");
        // Cut puts CRLF line ends on the clipboard, although the text box itself gives bare line
        // feeds.
        QCOMPARE(QGuiApplication::clipboard()->text(), db_block("0, 1"));
        QCOMPARE(output(*form), QString());

        // Clear empties the box and leaves the clipboard alone, so the lines cut before are still
        // there to paste.
        click(*form, "cmdMakeBin");
        click(*form, "cmdClear");
        QCOMPARE(output(*form), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), db_block("0, 1"));

        // Cut takes what the box holds, also when edited by hand.
        control<QPlainTextEdit>(*form, "txtOutput")->setPlainText("DB        1\nDB        2");
        click(*form, "cmdCut");
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("DB        1\r\nDB        2"));
    }

    // A missing table file is no failure: the window starts empty and says nothing. Closing then
    // writes the file, first with no content and, in the second window, with the one row added.
    void missing_table_file_at_start_is_an_empty_table() {
        {
            auto form = open_form();
            QVERIFY(!form->start_failed());
            QCOMPARE(count(control<QListView>(*form, "lstVBcode")), 0);
            QVERIFY(messages_.texts.isEmpty());
            QVERIFY(form->close());
        }
        // A table without rows is a file of zero bytes, and the next window must be able to read
        // that as an empty table.
        QCOMPARE(folder_->read("color_codes.txt"), QByteArray(""));

        auto form = open_form();
        add_row(*form, "16777215", "0");
        QVERIFY(form->close());
        QCOMPARE(folder_->read("color_codes.txt"), QByteArray("\"16777215\"\r\n\"0\"\r\n"));
    }

    void unreadable_table_file_at_start_ends_without_saving_data() {
        // The content column also selects the kind of obstacle: empty makes a folder, the word
        // fifo makes a named pipe, and other content is written as the file.
        QTest::addColumn<QByteArray>("content");  // empty: a folder stands in the file's place
        QTest::addColumn<QString>("fault");
        // The two complete rows are followed by a code without its replacement, so the fault lies
        // in row 3, counted from 1.
        QTest::newRow("ends after a code")
            << QByteArray(kWhiteRed + "\"0\"\r\n") << QStringLiteral("row 3");
        QTest::newRow("folder") << QByteArray() << QStringLiteral("directory");
        QTest::newRow("fifo") << QByteArray("fifo") << QStringLiteral("FIFO");
    }

    void unreadable_table_file_at_start_ends_without_saving() {
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        const bool fifo = content == "fifo";
        if (content.isEmpty()) {
            QVERIFY(QDir(folder_->path()).mkdir("color_codes.txt"));
        } else if (fifo) {
            // Nothing ever writes to it: opening it as a file would block the start for good.
            QCOMPARE(mkfifo(QFile::encodeName(path("color_codes.txt")).constData(), 0600), 0);
        } else {
            folder_->write("color_codes.txt", content);
        }
        // Built directly and never shown, because the constructor already reports the fault and
        // sets start_failed.
        Form1 form(folder_->path(), messages_.function());
        QVERIFY(form.start_failed());
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].contains(QDir::toNativeSeparators(path("color_codes.txt"))),
                 qPrintable(messages_.texts[0]));
        QVERIFY2(messages_.texts[0].contains(fault), qPrintable(messages_.texts[0]));

        // After a failed start, closing must neither save nor ask. A save would replace the user's
        // unreadable table with an empty one.
        form.close();
        // The content is compared only for the regular file. Reading the pipe would block, since
        // nothing writes to it, and the folder has no bytes to compare.
        if (!content.isEmpty() && !fifo) QCOMPARE(folder_->read("color_codes.txt"), content);
        QCOMPARE(messages_.texts.size(), 1);
    }

    void failed_load_keeps_the_table_shown_data() {
        QTest::addColumn<QString>("file_name");
        QTest::addColumn<QString>("fault");
        QTest::newRow("ends after a code")
            << QStringLiteral("short.txt") << QStringLiteral("row 1");
        QTest::newRow("missing") << QStringLiteral("nosuch.txt") << QStringLiteral("No such file");
        // An empty name resolves to the table folder itself, so the fault reported is that it is a
        // directory.
        QTest::newRow("empty name") << QStringLiteral("") << QStringLiteral("directory");
        // Read whole, an endless device would exhaust memory.
        QTest::newRow("device") << QStringLiteral("../../../../../../../../../../../dev/zero")
                                << QStringLiteral("a device");
    }

    // A Load that fails must change nothing: the message names the full path and the cause, and
    // the table in the window stays, including a row that was never saved.
    void failed_load_keeps_the_table_shown() {
        QFETCH(QString, file_name);
        QFETCH(QString, fault);
        folder_->write("color_codes.txt", kWhiteRed);
        // A single code with no replacement after it, so the file breaks off within row 1.
        folder_->write("short.txt", "\"1\"");
        auto form = open_form();
        add_row(*form, "65280", "7");
        control<QLineEdit>(*form, "txtFileName")->setText(file_name);
        click(*form, "cmdLoad");

        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].contains(QDir::toNativeSeparators(path(file_name))),
                 qPrintable(messages_.texts[0]));
        QVERIFY2(messages_.texts[0].contains(fault), qPrintable(messages_.texts[0]));
        QCOMPARE(texts(control<QListView>(*form, "lstVBcode")),
                 QStringList({"16777215", "255", "65280"}));
        QCOMPARE(texts(control<QListView>(*form, "lstReplacer")), QStringList({"0", "4", "7"}));
        // The kept table is the one that still converts, not just the one still displayed: white
        // gives 0.
        click(*form, "cmdMakeBin");
        QCOMPARE(output(*form), db_block("0").replace("\r\n", "\n"));
        QVERIFY(form->isVisible());
    }

    // Load throws away unsaved rows without a question and clears the selection. The Save that
    // follows writes the original bytes, which shows that the added row is gone from the table and
    // not just from the lists.
    void load_replaces_a_changed_table_without_asking() {
        folder_->write("color_codes.txt", kWhiteRed);
        auto form = open_form();
        add_row(*form, "1", "2");
        click_row(control<QListView>(*form, "lstVBcode"), 0);
        click(*form, "cmdLoad");
        QCOMPARE(texts(control<QListView>(*form, "lstVBcode")), QStringList({"16777215", "255"}));
        QCOMPARE(selected(control<QListView>(*form, "lstReplacer")), -1);
        click(*form, "cmdSave");
        QCOMPARE(folder_->read("color_codes.txt"), kWhiteRed);
        QVERIFY(messages_.texts.isEmpty());
    }

    void failed_save_from_the_button_tells_and_goes_on_data() {
        QTest::addColumn<QString>("file_name");
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing folder")
            << QStringLiteral("nosuch/codes.txt") << QStringLiteral("No such file");
        QTest::newRow("empty name") << QStringLiteral("") << QStringLiteral("directory");
    }

    // A failed Save reports the whole path with the cause and leaves the window open and its row
    // in place, so the user can correct the name and try again.
    void failed_save_from_the_button_tells_and_goes_on() {
        QFETCH(QString, file_name);
        QFETCH(QString, fault);
        auto form = open_form();
        add_row(*form, "1", "2");
        control<QLineEdit>(*form, "txtFileName")->setText(file_name);
        click(*form, "cmdSave");
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].contains(QDir::toNativeSeparators(path(file_name))),
                 qPrintable(messages_.texts[0]));
        QVERIFY2(messages_.texts[0].contains(fault), qPrintable(messages_.texts[0]));
        QVERIFY(form->isVisible());
        QCOMPARE(count(control<QListView>(*form, "lstVBcode")), 1);
    }

    void save_that_fails_while_writing_keeps_the_old_file() {
        folder_->write("color_codes.txt", kWhiteRed);
        auto form = open_form();
        // 200 rows of at least 10 bytes each make more than 2000 bytes, well past the limit of
        // 1024 set below.
        for (int row = 0; row < 200; ++row) add_row(*form, QString::number(row), "x");

        // Files may grow to 1 KiB only, so the new table cannot be written in full.
        rlimit saved_limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write
        // fails with an error instead, which the window can report.
        const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small_limit = saved_limit;
        // Lowers the soft limit only. The hard limit stays as it was, so the process may raise the
        // soft one again afterwards.
        small_limit.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small_limit), 0);
        click(*form, "cmdSave");
        // Limit and handler are restored before the checks, because a failing check returns at
        // once and the small limit would then hit later tests.
        setrlimit(RLIMIT_FSIZE, &saved_limit);
        std::signal(SIGXFSZ, saved_handler);

        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].startsWith("Cannot save") &&
                     messages_.texts[0].endsWith(": File too large."),
                 qPrintable(messages_.texts[0]));
        // The old table survives byte for byte, and the folder listing below shows that no partly
        // written file stays beside it.
        QCOMPARE(folder_->read("color_codes.txt"), kWhiteRed);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList({"color_codes.txt"}));
    }

    // A failed save at close gives two messages: the error, then a question whether to close
    // anyway. No keeps the window open with its table, and Yes closes it without saving.
    void failed_save_at_close_asks_before_closing() {
        auto form = open_form();
        add_row(*form, "1", "2");
        control<QLineEdit>(*form, "txtFileName")->setText("nosuch/codes.txt");

        // The first answer goes to the error notice, the second to the question.
        messages_.answers = {QMessageBox::Ok, QMessageBox::No};
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(messages_.texts.size(), 2);
        QVERIFY(messages_.texts[0].contains("nosuch"));
        QCOMPARE(messages_.buttons[1], Buttons::YesNo);

        messages_.answers = {QMessageBox::Ok, QMessageBox::Yes};
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        // Each attempt to close adds its own pair, so after two attempts the log holds four texts.
        QCOMPARE(messages_.texts.size(), 4);
    }

    // Closing saves to the name now in txtFileName, not to the file the table was read from, which
    // keeps its old content.
    void close_saves_under_the_name_in_the_box() {
        folder_->write("color_codes.txt", kWhiteRed);
        auto form = open_form();
        add_row(*form, "0", "1");
        control<QLineEdit>(*form, "txtFileName")->setText("other.txt");
        QVERIFY(form->close());
        QCOMPARE(folder_->read("color_codes.txt"), kWhiteRed);
        QCOMPARE(folder_->read("other.txt"), kWhiteRed + "\"0\"\r\n\"1\"\r\n");
    }

    void eight_bit_texts_round_trip_through_the_file() {
        auto form = open_form();
        add_row(*form, "16777215", QStringLiteral("caf\u00e9"));
        // An accented letter typed into the box is saved in the local 8-bit encoding, then loaded
        // and converted. The text must be the same at every stage.
        click(*form, "cmdSave");
        QCOMPARE(folder_->read("color_codes.txt"),
                 "\"16777215\"\r\n\"" + QStringLiteral("caf\u00e9").toLocal8Bit() + "\"\r\n");
        click(*form, "cmdLoad");
        QCOMPARE(texts(control<QListView>(*form, "lstReplacer")),
                 QStringList({QStringLiteral("caf\u00e9")}));
        click(*form, "cmdMakeBin");
        QCOMPARE(output(*form), db_block(QStringLiteral("caf\u00e9")).replace("\r\n", "\n"));
    }

    // The three marker bytes EF BB BF must not become part of the first code, or "16777215" would
    // no longer match white. The save at close writes the plain rows without them.
    void byte_order_mark_is_skipped_and_never_written() {
        folder_->write("color_codes.txt", "\xEF\xBB\xBF" + kWhiteRed);
        auto form = open_form();
        QCOMPARE(texts(control<QListView>(*form, "lstVBcode")), QStringList({"16777215", "255"}));
        click(*form, "cmdMakeBin");
        QCOMPARE(output(*form), db_block("0").replace("\r\n", "\n"));
        QVERIFY(form->close());
        QCOMPARE(folder_->read("color_codes.txt"), kWhiteRed);
    }

    // Files whose rows a save could not write back as they were read.
    void file_save_could_not_write_back_is_refused_data() {
        // An item holds either a quoted text with nothing after its closing quote, or an unquoted
        // text without quotes. The bad item follows two sound rows in the first case and comes
        // first in the other, hence row 3 and row 1.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault");
        QTest::newRow("quote inside an unquoted item")
            << QByteArray(kWhiteRed + "ab\"c\r\n\"1\"\r\n") << QStringLiteral("row 3");
        QTest::newRow("text after a closing quote")
            << QByteArray("\"ab\"cd\r\n\"1\"\r\n" + kWhiteRed) << QStringLiteral("row 1");
    }

    void file_save_could_not_write_back_is_refused() {
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        folder_->write("other.txt", content);
        folder_->write("color_codes.txt", kWhiteRed);
        {
            // First through the Load button: the refusal must leave the shown table alone,
            // including the unsaved row for 65280.
            auto form = open_form();
            add_row(*form, "65280", "7");
            control<QLineEdit>(*form, "txtFileName")->setText("other.txt");
            click(*form, "cmdLoad");
            QCOMPARE(messages_.texts.size(), 1);
            QVERIFY2(messages_.texts[0].contains(QDir::toNativeSeparators(path("other.txt"))) &&
                         messages_.texts[0].contains(fault),
                     qPrintable(messages_.texts[0]));
            QCOMPARE(texts(control<QListView>(*form, "lstVBcode")),
                     QStringList({"16777215", "255", "65280"}));
        }
        // At start: the message, and the program ends without saving over the file.
        messages_ = Messages{};
        folder_->write("color_codes.txt", content);
        Form1 form(folder_->path(), messages_.function());
        QVERIFY(form.start_failed());
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].contains(fault), qPrintable(messages_.texts[0]));
        form.close();
        QCOMPARE(folder_->read("color_codes.txt"), content);
    }

    // Texts are bytes: one that is not UTF-8 shows, converts and cuts as Windows-1252 and goes
    // back into the file byte for byte.
    void texts_that_are_not_utf8_show_as_windows_1252() {
        // The bytes E9 80 before the closing quote are no complete UTF-8 sequence, so they are
        // read as Windows-1252, where E9 is é and 80 is the euro sign.
        folder_->write("color_codes.txt", "\"16777215\"\r\n\"caf\xE9\x80\"\r\n");
        auto form = open_form();
        QCOMPARE(texts(control<QListView>(*form, "lstReplacer")),
                 QStringList({QStringLiteral("caf\u00e9\u20ac")}));
        click(*form, "cmdMakeBin");
        click(*form, "cmdCut");
        QCOMPARE(QGuiApplication::clipboard()->text(), db_block(QStringLiteral("caf\u00e9\u20ac")));
        // A newly typed é is stored as UTF-8, the two bytes C3 A9, while the loaded row keeps its
        // original bytes. One file can therefore hold both kinds.
        add_row(*form, "255", QStringLiteral("\u00e9"));
        QVERIFY(form->close());
        QCOMPARE(folder_->read("color_codes.txt"),
                 "\"16777215\"\r\n\"caf\xE9\x80\"\r\n\"255\"\r\n\"\xC3\xA9\"\r\n");
    }

    void add_refuses_a_text_over_1024_characters() {
        auto form = open_form();
        // The limit counts characters, not bytes: 1024 times é takes 2048 bytes in UTF-8 and is
        // still accepted.
        add_row(*form, "16777215", QString(1024, QChar(0x00e9)));
        QVERIFY(messages_.texts.isEmpty());
        add_row(*form, "255", QString(1025, QLatin1Char('x')));
        // One character over is refused, and the message names both the length found and the
        // limit. The table keeps only the first row.
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].contains("1025") && messages_.texts[0].contains("1024"),
                 qPrintable(messages_.texts[0]));
        QCOMPARE(count(control<QListView>(*form, "lstVBcode")), 1);
    }

    // A loaded table may hold longer texts; Make Bin refuses what would pass 4 MB.
    void make_bin_refuses_an_output_over_4_mb() {
        // An untouched area is white, so the text would be written 256 times: 256 * 20000 =
        // 5120000 characters, more than 4 MB.
        folder_->write("color_codes.txt", "\"16777215\"\r\n\"" + QByteArray(20000, 'x') + "\"\r\n");
        auto form = open_form();
        auto* box = control<QPlainTextEdit>(*form, "txtOutput");
        box->setPlainText("earlier output");
        click(*form, "cmdMakeBin");
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].contains("(4 MB)"), qPrintable(messages_.texts[0]));
        // The earlier output is gone as well, so old lines cannot be taken for the result of this
        // run.
        QCOMPARE(box->toPlainText(), QString());
    }

    // Quotes mark the ends of an item in the file and line breaks separate items, so texts with
    // either could not be read back as they were. The last column is the part of the message that
    // tells which of the two boxes is at fault.
    void add_refuses_what_the_file_cannot_store_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("which");
        QTest::newRow("quote in code")
            << QStringLiteral("\"255\"") << QStringLiteral("1") << QStringLiteral("colour code");
        QTest::newRow("quote in replacement")
            << QStringLiteral("255") << QStringLiteral("say \"hi\"")
            << QStringLiteral("replacement text");
        QTest::newRow("line feed") << QStringLiteral("255") << QStringLiteral("a\nb")
                                   << QStringLiteral("replacement text");
        QTest::newRow("carriage return")
            << QStringLiteral("25\r5") << QStringLiteral("1") << QStringLiteral("colour code");
    }

    void add_refuses_what_the_file_cannot_store() {
        QFETCH(QString, code);
        QFETCH(QString, replacement);
        QFETCH(QString, which);
        folder_->write("color_codes.txt", kWhiteRed);
        auto form = open_form();
        add_row(*form, code, replacement);
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].contains(which), qPrintable(messages_.texts[0]));
        QCOMPARE(texts(control<QListView>(*form, "lstVBcode")), QStringList({"16777215", "255"}));
        QCOMPARE(count(control<QListView>(*form, "lstReplacer")), 2);
        // Closing saves as usual. The file is unchanged, so nothing of the refused row reached the
        // table.
        QVERIFY(form->close());
        QCOMPARE(folder_->read("color_codes.txt"), kWhiteRed);
    }

    // The table holds at most 32767 rows. A file of exactly that size loads, one more row is
    // refused with the limit named, and after a deletion there is room for one again.
    void add_refuses_a_row_past_the_most() {
        QByteArray full;
        for (int row = 0; row < 32767; ++row)
            full += "\"" + QByteArray::number(row) + "\"\r\n\"x\"\r\n";
        folder_->write("color_codes.txt", full);
        auto form = open_form();
        QCOMPARE(count(control<QListView>(*form, "lstReplacer")), 32767);
        add_row(*form, "16777215", "0");
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].contains("32767"), qPrintable(messages_.texts[0]));
        QCOMPARE(count(control<QListView>(*form, "lstVBcode")), 32767);
        QCOMPARE(count(control<QListView>(*form, "lstReplacer")), 32767);

        // Row 32766 is the last one, counted from 0. After its deletion the new row takes the same
        // index, which the final check reads.
        click_row(control<QListView>(*form, "lstReplacer"), 32766);
        click(*form, "cmdDelete");
        add_row(*form, "16777215", "0");
        // Still the one message from the refused row, so the second Add went through silently.
        QCOMPARE(messages_.texts.size(), 1);
        QCOMPARE(text_at(control<QListView>(*form, "lstVBcode"), 32766),
                 QStringLiteral("16777215"));
    }
    // A whole path typed into the name box names that file, wherever the table's folder is; a
    // path from the home folder too.
    void a_whole_path_names_that_file_data() {
        QTest::addColumn<QString>("typed");  // @ stands for the other folder
        QTest::addColumn<QString>("file");   // relative to the other folder
        QTest::newRow("whole path")
            << QStringLiteral("@/game/codes.txt") << QStringLiteral("game/codes.txt");
        QTest::newRow("from home")
            << QStringLiteral("~/game/codes.txt") << QStringLiteral("game/codes.txt");
    }

    void a_whole_path_names_that_file() {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        // A second temporary folder, separate from the one the window works in. A file that lands
        // in the wrong place therefore shows up in one of the two listings.
        const common::testing::TestFolder other;
        QVERIFY(QDir(other.path()).mkpath("game"));
        // HOME belongs to the whole process. It is pointed at the other folder so that a name
        // starting with ~ leads there, and the guard puts it back however the test ends.
        const QByteArray home = qgetenv("HOME");
        const auto restore_home = qScopeGuard([&] { qputenv("HOME", home); });
        qputenv("HOME", QFile::encodeName(other.path()));
        const QString target = QDir(other.path()).filePath(file);

        folder_->write("color_codes.txt", kWhiteRed);
        auto form = open_form();
        auto* name_box = control<QLineEdit>(*form, "txtFileName");
        name_box->setText(QString(typed).replace(QLatin1Char('@'), other.path()));
        // The path is resolved as soon as the text changes, before any Load or Save, and the tool
        // tip shows the same full path.
        QCOMPARE(form->table_file_path(), target);
        QCOMPARE(name_box->toolTip(), QDir::toNativeSeparators(target));

        click(*form, "cmdSave");
        QVERIFY2(messages_.texts.isEmpty(), qPrintable(messages_.texts.join('\n')));
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), kWhiteRed);
        saved.close();

        // Replaces the file's content from outside the window and closes it, which flushes the
        // bytes, so the Load that follows reads exactly this one row.
        QVERIFY(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
        saved.write("\"65280\"\r\n\"7\"\r\n");
        saved.close();
        click(*form, "cmdLoad");
        QCOMPARE(texts(control<QListView>(*form, "lstVBcode")), QStringList({"65280"}));
        // The program's folder holds its own table only.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"color_codes.txt"}));
        QCOMPARE(folder_->read("color_codes.txt"), kWhiteRed);
    }

    // A relative name is resolved against the table folder, which is the program's folder while
    // that can be written. The tool tip follows the typed name at once, even into a subfolder that
    // does not exist.
    void table_stays_beside_a_writable_program_folder() {
        folder_->write("color_codes.txt", kWhiteRed);
        auto form = open_form();
        auto* name_box = control<QLineEdit>(*form, "txtFileName");
        QCOMPARE(form->table_folder(), folder_->path());
        QCOMPARE(name_box->toolTip(), QDir::toNativeSeparators(path("color_codes.txt")));
        name_box->setText("sub/other.txt");
        QCOMPARE(name_box->toolTip(), QDir::toNativeSeparators(path("sub/other.txt")));
    }

    // pixdeck --table FILE: the window works on the game's own table file where it is, and the
    // table that would live beside the program is neither read nor made.
    void table_file_named_at_start_is_loaded_and_saved_where_it_is_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("a table file that is there") << true;
        QTest::newRow("a table file still to make") << false;
    }

    void table_file_named_at_start_is_loaded_and_saved_where_it_is() {
        QFETCH(bool, exists);
        // A decoy table. It must be neither read nor changed, so its bytes are compared again at
        // the end.
        folder_->write("color_codes.txt", "\"1\"\r\n\"beside the program\"\r\n");
        QVERIFY(QDir(folder_->path()).mkpath("game/art"));
        if (exists) folder_->write("game/art/codes.txt", kWhiteRed);
        // The program's folder is a path that does not exist. The last check of the test sees to
        // it that the window did not create it.
        pixdeck::TablePlace place{path("program")};
        place.table_file = path("game/art/codes.txt");
        auto form = std::make_unique<Form1>(place, messages_.function());
        form->show();
        QVERIFY(!form->start_failed());
        auto* name_box = control<QLineEdit>(*form, "txtFileName");
        // The name box holds the whole path, so later saves go to that file and not to one beside
        // the program.
        QCOMPARE(name_box->text(), path("game/art/codes.txt"));
        QCOMPARE(name_box->toolTip(), QDir::toNativeSeparators(path("game/art/codes.txt")));
        auto* codes = control<QListView>(*form, "lstVBcode");
        QCOMPARE(texts(codes), exists ? QStringList({"16777215", "255"}) : QStringList());
        add_row(*form, "65280", "5");
        QVERIFY(form->close());
        QVERIFY2(messages_.texts.isEmpty(), qPrintable(messages_.texts.join('\n')));
        // If the file existed, the new row follows its two rows. If not, closing creates it with
        // the new row alone.
        QCOMPARE(folder_->read("game/art/codes.txt"),
                 (exists ? kWhiteRed : QByteArray()) + "\"65280\"\r\n\"5\"\r\n");
        QCOMPARE(folder_->read("color_codes.txt"),
                 QByteArray("\"1\"\r\n\"beside the program\"\r\n"));
        QVERIFY(!QFileInfo::exists(path("program")));
    }

    // Installed, the program's folder is not writable: the table lives in the user's folder,
    // seeded from the program's folder, which keeps every byte it had.
    void table_moves_to_the_user_folder_when_the_program_folder_is_not_writable() {
        folder_->write("color_codes.txt", kWhiteRed);
        const common::testing::TestFolder home;
        // The user's folder does not exist yet: neither share nor pixdeck has been made, so the
        // window has to create both on its first start.
        const QString user = home.path("share/pixdeck");
        const QString user_table = QDir(user).filePath("color_codes.txt");
        {
            // The three values are the program's folder, the user's folder, and false because the
            // program's folder cannot be written. With that the table lives in the user's folder.
            Form1 form(pixdeck::TablePlace{folder_->path(), user, false}, messages_.function());
            QVERIFY(!form.start_failed());
            QCOMPARE(form.table_folder(), user);
            QCOMPARE(control<QLineEdit>(form, "txtFileName")->toolTip(),
                     QDir::toNativeSeparators(user_table));
            QCOMPARE(texts(control<QListView>(form, "lstVBcode")),
                     QStringList({"16777215", "255"}));
            add_row(form, "65280", "7");

            // Load and the messages work in the user's folder, naming the whole path.
            control<QLineEdit>(form, "txtFileName")->setText("nosuch.txt");
            click(form, "cmdLoad");
            QCOMPARE(messages_.texts.size(), 1);
            QVERIFY2(messages_.texts[0].contains(
                         QDir::toNativeSeparators(QDir(user).filePath("nosuch.txt"))),
                     qPrintable(messages_.texts[0]));
            // Closing saves under the name in the box, so the name is put back first. Otherwise
            // the table would be written to nosuch.txt.
            control<QLineEdit>(form, "txtFileName")->setText("color_codes.txt");
            QVERIFY(form.close());
        }
        // The program's folder only supplied the first content. It still has its one file with the
        // same bytes, while the added row went to the user's copy.
        QCOMPARE(folder_->read("color_codes.txt"), kWhiteRed);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"color_codes.txt"}));
        QFile saved(user_table);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), kWhiteRed + "\"65280\"\r\n\"7\"\r\n");

        // The next start reads the user's table, not the packaged one.
        Form1 again(pixdeck::TablePlace{folder_->path(), user, false}, messages_.function());
        QCOMPARE(count(control<QListView>(again, "lstVBcode")), 3);
    }

    void folder_that_cannot_be_made_ready_ends_without_saving() {
        folder_->write("color_codes.txt", kWhiteRed);
        // A regular file stands where a parent folder is needed, so the user's folder cannot be
        // created below it.
        folder_->write("blocker", "a file where the user's folder should be");
        Form1 form(pixdeck::TablePlace{folder_->path(), path("blocker/pixdeck"), false},
                   messages_.function());
        QVERIFY(form.start_failed());
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].contains(QDir::toNativeSeparators(path("blocker/pixdeck"))),
                 qPrintable(messages_.texts[0]));
        // After the failed start the window closes at once, with no second message and no fallback
        // save into the program's folder.
        QVERIFY(form.close());
        QCOMPARE(messages_.texts.size(), 1);
        QCOMPARE(folder_->read("color_codes.txt"), kWhiteRed);
    }

    // Two windows on one folder: the second to save must not silently replace what the first
    // wrote. No keeps the other file and still lets the window close.
    void changed_file_is_replaced_only_when_the_user_says_so_data() {
        QTest::addColumn<bool>("start_with_a_file");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("no") << true << QMessageBox::No;
        QTest::newRow("yes") << true << QMessageBox::Yes;
        // Here no file existed when the second window started. One that has appeared since counts
        // as a change just as an edited one does.
        QTest::newRow("made meanwhile, no") << false << QMessageBox::No;
    }

    void changed_file_is_replaced_only_when_the_user_says_so() {
        QFETCH(bool, start_with_a_file);
        QFETCH(QMessageBox::StandardButton, answer);
        if (start_with_a_file) folder_->write("color_codes.txt", kWhiteRed);
        const QByteArray start = start_with_a_file ? kWhiteRed : QByteArray();
        // The first window gets its own log, so its messages could not use up the answers meant
        // for the second window or be counted with them.
        Messages first_messages;
        auto first = std::make_unique<Form1>(folder_->path(), first_messages.function());
        auto second = open_form();
        add_row(*first, "1", "first");
        add_row(*second, "2", "second");
        // Both windows have read the same starting state. The first one saves here by closing,
        // without a question, since nothing had changed the file by then.
        QVERIFY(first->close());
        QVERIFY(first_messages.texts.isEmpty());
        const QByteArray first_table = start + "\"1\"\r\n\"first\"\r\n";
        QCOMPARE(folder_->read("color_codes.txt"), first_table);

        const QString question = QDir::toNativeSeparators(path("color_codes.txt")) +
                                 " was changed by another program since it was read. Replace "
                                 "it with the table shown?";
        // Through the Save button, No only gives up the save: the other program's rows stay in the
        // file and the window stays open.
        messages_.answers = {QMessageBox::No};
        click(*second, "cmdSave");
        QCOMPARE(messages_.texts, QStringList({question}));
        QCOMPARE(messages_.buttons[0], Buttons::YesNo);
        QCOMPARE(folder_->read("color_codes.txt"), first_table);
        QVERIFY(second->isVisible());

        // The file still differs from what this window read, so closing asks again. Either answer
        // lets the window close.
        messages_.answers = {answer};
        QVERIFY(second->close());
        QCOMPARE(messages_.texts, QStringList({question, question}));
        // Yes writes the second window's table in place of the file and does not merge: the row of
        // the first window is gone.
        QCOMPARE(folder_->read("color_codes.txt"),
                 answer == QMessageBox::Yes ? start + "\"2\"\r\n\"second\"\r\n" : first_table);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList({"color_codes.txt"}));
    }

    // The file read at start stays watched after a save under another name.
    void change_is_seen_after_saving_under_another_name() {
        folder_->write("color_codes.txt", kWhiteRed);
        auto form = open_form();
        auto* name_box = control<QLineEdit>(*form, "txtFileName");
        name_box->setText("other.txt");
        // Saving as other.txt must not make the window forget the state in which it read
        // color_codes.txt.
        click(*form, "cmdSave");
        // Changes the file from outside while the box names another one. The change is noticed
        // only when the old name is saved to again, here at close.
        folder_->write("color_codes.txt", "\"1\"\r\n\"another\"\r\n");
        name_box->setText("color_codes.txt");
        messages_.answers = {QMessageBox::No};
        QVERIFY(form->close());
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].contains("was changed by another program"),
                 qPrintable(messages_.texts[0]));
        QCOMPARE(folder_->read("color_codes.txt"), QByteArray("\"1\"\r\n\"another\"\r\n"));
    }

    void own_saves_and_loads_are_no_change_by_another_program() {
        folder_->write("color_codes.txt", kWhiteRed);
        auto form = open_form();
        add_row(*form, "1", "2");
        // Each save makes the written state the new basis for comparison. Without that, the second
        // Save would take the window's own writing for another program's.
        click(*form, "cmdSave");
        add_row(*form, "3", "4");
        click(*form, "cmdSave");
        // The outside change is taken in by the Load, which makes it the new basis too, so the
        // close saves without asking. Rows 1 and 3 are lost with the Load and only row 5 is added.
        folder_->write("color_codes.txt", kWhiteRed);  // another program, then a Load of its table
        click(*form, "cmdLoad");
        add_row(*form, "5", "6");
        QVERIFY(form->close());
        QVERIFY2(messages_.texts.isEmpty(), qPrintable(messages_.texts.join('\n')));
        QCOMPARE(folder_->read("color_codes.txt"), kWhiteRed + "\"5\"\r\n\"6\"\r\n");
    }

    // A picture file taken through Ctrl+O, dropped on the window, or copied in a file manager
    // (the clipboard then holds its address) gives the lines a clipboard picture gives: the
    // background first, the picture unscaled from the top-left, alpha over the background.
    void picture_file_is_taken_as_a_clipboard_picture_data() {
        // Four ways of handing over the file times three formats gives 12 rows, and each must lead
        // to the same lines as a clipboard image of the same file.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("format");
        for (const char* way : {"Ctrl+O", "drop on Picture1", "drop on a frame", "clipboard"}) {
            for (const char* format : {"png", "bmp", "indexed png"}) {
                QTest::newRow(QByteArray(way).append(", ").append(format).constData())
                    << way << format;
            }
        }
    }

    void picture_file_is_taken_as_a_clipboard_picture() {
        QFETCH(QString, way);
        QFETCH(QString, format);
        folder_->write("color_codes.txt",
                       "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n\"65280\"\r\n\"5\"\r\n");
        // 20 x 6: wider than the area and lower, with a clear pixel where the format has alpha.
        QImage picture = filled(QSize(20, 6), QColor(255, 0, 0), QImage::Format_ARGB32);
        picture.setPixelColor(15, 5, QColor(0, 255, 0));
        // Column 19 lies outside the 16 columns of the area. This green pixel must be cut off, so
        // the first output line is all 4s; a shrunken picture would bring it in.
        picture.setPixelColor(19, 0, QColor(0, 255, 0));
        if (format != "bmp") picture.setPixelColor(2, 2, QColor(0, 0, 0, 0));
        if (format == "indexed png") picture = picture.convertToFormat(QImage::Format_Indexed8);
        // Takes the last word, so "indexed png" gives the suffix png and the format for saving.
        const QString suffix = format.section(' ', -1);
        const QString file = path("sprite." + suffix);
        QVERIFY(picture.save(file, suffix.toLatin1()));
        // Makes sure the file really reads back as indexed exactly when it should. Otherwise that
        // row would quietly test an ordinary picture.
        QCOMPARE(QImage(file).format() == QImage::Format_Indexed8, format == "indexed png");

        // The reference comes from a separate window that gets the decoded image through the
        // clipboard. It is closed off before the window under test opens.
        auto expected_form = open_form();
        QGuiApplication::clipboard()->setImage(QImage(file));
        click(*expected_form, "cmdGet");
        click(*expected_form, "cmdMakeBin");
        const QString expected = output(*expected_form);
        QVERIFY(expected.startsWith("DB        4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4\n"));
        expected_form.reset();

        auto form = open_form();
        // The earlier picture is green, which the table turns into 5. Any part of it left below
        // the sixth row would show as a 5 where 0 is expected.
        QGuiApplication::clipboard()->setImage(filled(QSize(16, 16), QColor(0, 255, 0)));
        click(*form, "cmdGet");  // an earlier picture, which must not show through
        if (way == "Ctrl+O") {
            int asked = 0;
            // Stands in for the file dialog, which would wait for a user. The counter shows that
            // the key asked for a file exactly once.
            form->set_open_dialog([&] {
                ++asked;
                return file;
            });
            form->activateWindow();
            // Key shortcuts work only in the active window, so the key must not be sent before
            // this holds.
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(asked, 1);
        } else if (way == "clipboard") {
            // Carries the address and also the path as text, and no image data. The window has to
            // go by the address.
            auto* copied = new QMimeData;
            copied->setUrls({QUrl::fromLocalFile(file)});
            copied->setText(file);
            QGuiApplication::clipboard()->setMimeData(copied);
            click(*form, "cmdGet");
        } else {
            // Picture1 is the obvious target, but a drop on a frame elsewhere in the window must
            // be taken as well.
            QWidget* target =
                control<QWidget>(*form, way == "drop on Picture1" ? "Picture1" : "Frame2");
            QVERIFY(drop_file(target, {file}));
        }
        QVERIFY2(messages_.texts.isEmpty(), qPrintable(messages_.texts.join('\n')));
        click(*form, "cmdMakeBin");
        QCOMPARE(output(*form), expected);
        QVERIFY2(messages_.texts.isEmpty(), qPrintable(messages_.texts.join('\n')));
    }

    // A file that is no picture is told by its whole path. Opened or dropped, it leaves the
    // picture shown; taken from the clipboard, the picture is gone as for any unreadable
    // clipboard picture, and Make Bin writes nothing.
    void file_that_is_no_picture_is_told_by_name_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("picture_kept");
        QTest::newRow("Ctrl+O") << "Ctrl+O" << true;
        QTest::newRow("drop") << "drop" << true;
        QTest::newRow("clipboard") << "clipboard" << false;
    }

    void file_that_is_no_picture_is_told_by_name() {
        QFETCH(QString, way);
        QFETCH(bool, picture_kept);
        folder_->write("color_codes.txt", "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n");
        // The suffix promises a picture but the content is plain text, so the fault shows only
        // when the file is read.
        folder_->write("notes.png", "these are notes, not a picture\n");
        auto form = open_form();
        QGuiApplication::clipboard()->setImage(filled(QSize(16, 16), QColor(255, 0, 0)));
        click(*form, "cmdGet");
        const QString file = path("notes.png");
        if (way == "Ctrl+O") {
            form->set_open_dialog([&] { return file; });
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        } else if (way == "drop") {
            // The drop is accepted even though the file turns out to be unreadable. The window
            // finds that out afterwards and reports it in a message.
            QVERIFY(drop_file(control<QWidget>(*form, "Picture1"), {file}));
        } else {
            auto* copied = new QMimeData;
            copied->setUrls({QUrl::fromLocalFile(file)});
            QGuiApplication::clipboard()->setMimeData(copied);
            click(*form, "cmdGet");
        }
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].startsWith("Cannot read the picture \"" +
                                               QDir::toNativeSeparators(file) + "\": "),
                 qPrintable(messages_.texts[0]));
        // Shows which picture is left: the red one gives a block of 4s, while after the clipboard
        // case Make Bin writes nothing and adds a second message.
        click(*form, "cmdMakeBin");
        if (picture_kept) {
            QCOMPARE(output(*form), db_block("4").replace("\r\n", "\n"));
            QCOMPARE(messages_.texts.size(), 1);
        } else {
            QCOMPARE(output(*form), QString());
            QCOMPARE(messages_.texts.size(), 2);
        }
    }

    // What the clipboard or a drag holds besides one local picture file: several files are told
    // (and refused as a drag), an address that is no local file is no picture at all.
    void addresses_other_than_one_local_file() {
        folder_->write("color_codes.txt", "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n");
        const QString a = path("a.png");
        const QString b = path("b.png");
        QVERIFY(filled(QSize(16, 16), Qt::red).save(a));
        QVERIFY(filled(QSize(16, 16), Qt::red).save(b));
        auto form = open_form();

        auto* two = new QMimeData;
        // Two files leave open which one is meant, so the window names the count and takes
        // neither.
        two->setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
        QGuiApplication::clipboard()->setMimeData(two);
        click(*form, "cmdGet");
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].contains("2 files"), qPrintable(messages_.texts[0]));
        // As a drag the same two files are turned down before the drop, without a message, so the
        // log still holds one text.
        QVERIFY(!drop_file(control<QWidget>(*form, "Picture1"), {a, b}));

        auto* remote = new QMimeData;
        // An address that is not a local file is neither fetched nor reported. The clipboard
        // counts as holding no picture, and the output is that of the white background.
        remote->setUrls({QUrl(QStringLiteral("https://example.org/a.png"))});
        QGuiApplication::clipboard()->setMimeData(remote);
        click(*form, "cmdGet");
        QCOMPARE(messages_.texts.size(), 1);
        click(*form, "cmdMakeBin");
        QCOMPARE(output(*form), db_block("0").replace("\r\n", "\n"));

        // A drag of plain text offers no picture either.
        QMimeData text;
        // The text happens to be the path of a real picture, but as plain text it offers no file,
        // so the drag is refused.
        text.setText(a);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control<QWidget>(*form, "Picture1"), &enter);
        QVERIFY(!enter.isAccepted());
        QCOMPARE(messages_.texts.size(), 1);
    }

    // Ctrl+O asks the dialog where the last picture came from; a dialog closed without a
    // choice changes nothing.
    void open_dialog_chosen_nothing_changes_nothing() {
        folder_->write("color_codes.txt", "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n");
        auto form = open_form();
        QGuiApplication::clipboard()->setImage(filled(QSize(16, 16), QColor(255, 0, 0)));
        click(*form, "cmdGet");
        int asked = 0;
        // An empty string is what the dialog function gives when the user closes it without
        // choosing.
        form->set_open_dialog([&] {
            ++asked;
            return QString();
        });
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QVERIFY(messages_.texts.isEmpty());
        // The red picture taken before is still there, since the output is all 4s.
        click(*form, "cmdMakeBin");
        QCOMPARE(output(*form), db_block("4").replace("\r\n", "\n"));
    }

    // Ctrl+Q closes the window as its close box does: the table is saved, and a failed save asks.
    // Every colour of Picture1 the table lacks becomes a row in the order Make Bin meets it,
    // numbered on from the largest whole-number value; the first of them is selected, and the
    // rows reach the file as every change does.
    void ctrl_shift_a_adds_every_missing_colour() {
        // The replacements are wall and 7. Only the 7 counts as a number, so the new rows are
        // numbered from 8.
        folder_->write("color_codes.txt", "\"16777215\"\r\n\"wall\"\r\n\"1\"\r\n\"7\"\r\n");
        auto form = open_form();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QImage picture = filled(QSize(16, 16), Qt::white);
        // Red at (4, 2) is met before blue at (9, 2), so red gets 8 and blue 9. The second blue
        // pixel at (1, 7) adds no further row.
        picture.setPixelColor(9, 2, QColor(0, 0, 255));
        picture.setPixelColor(4, 2, QColor(255, 0, 0));
        picture.setPixelColor(1, 7, QColor(0, 0, 255));
        QGuiApplication::clipboard()->setImage(picture);
        click(*form, "cmdGet");

        QTest::keyClick(form.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        auto* codes = control<QListView>(*form, "lstVBcode");
        auto* replacements = control<QListView>(*form, "lstReplacer");
        QCOMPARE(texts(codes), (QStringList{"16777215", "1", "255", "16711680"}));
        QCOMPARE(texts(replacements), (QStringList{"wall", "7", "8", "9"}));
        // Rows 0 and 1 were there before, so row 2 is the first one added.
        QCOMPARE(selected(codes), 2);
        QCOMPARE(selected(replacements), 2);
        QCOMPARE(shown_colour(control<QLabel>(*form, "lblShowColor")), QColor(255, 0, 0));
        QVERIFY(messages_.texts.isEmpty());

        // Nothing is missing now: a second press adds nothing and Make Bin converts.
        QTest::keyClick(form.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(count(codes), 4);
        click(*form, "cmdMakeBin");
        QVERIFY(output(*form).startsWith("DB        wall,wall"));
        form->close();
        QCOMPARE(folder_->read("color_codes.txt"),
                 QByteArray("\"16777215\"\r\n\"wall\"\r\n\"1\"\r\n\"7\"\r\n\"255\"\r\n\"8\"\r\n"
                            "\"16711680\"\r\n\"9\"\r\n"));
    }

    void transparent_pixels_take_the_transparent_row_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("first_line");
        const QByteArray white_and_black = "\"16777215\"\r\n\"0\"\r\n\"0\"\r\n\"1\"\r\n";
        // Pixel 0 is black and gives 1, pixel 1 has alpha 127 and takes the transparent row's 9,
        // pixel 2 is white at alpha 128 and gives 0, and the rest is clear and gives 9.
        QTest::newRow("with the row") << white_and_black + "\"transparent\"\r\n\"9\"\r\n"
                                      << "DB        1,9,0,9,9,9,9,9,9,9,9,9,9,9,9,9";
        // Without a transparent row, clear pixels take on the white background and give 0, the
        // same as real white.
        QTest::newRow("without it, on white")
            << white_and_black << "DB        1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    }

    // Alpha below half is transparent: 127 is, 128 is not, and a white eye stays white.
    void transparent_pixels_take_the_transparent_row() {
        QFETCH(QByteArray, table);
        QFETCH(QString, first_line);
        folder_->write("color_codes.txt", table);
        auto form = open_form();
        // The clear pixels are white with alpha 0, so they differ from the white eye by alpha
        // alone.
        QImage picture = filled(QSize(16, 16), QColor(255, 255, 255, 0), QImage::Format_ARGB32);
        picture.setPixelColor(0, 0, QColor(0, 0, 0));
        picture.setPixelColor(2, 0, QColor(255, 255, 255, 128));
        picture.setPixelColor(1, 0, QColor(255, 255, 255, 127));
        QGuiApplication::clipboard()->setImage(picture);
        click(*form, "cmdGet");
        click(*form, "cmdMakeBin");
        QCOMPARE(output(*form).section('\n', 0, 0), first_line);
    }

    void ctrl_q_closes_as_the_close_box_does() {
        auto form = open_form();
        add_row(*form, "16777215", "0");
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The folder does not exist, so the save at close fails. With No as the second answer the
        // window has to stay open.
        control<QLineEdit>(*form, "txtFileName")->setText("nosuch/codes.txt");
        messages_.answers = {QMessageBox::Ok, QMessageBox::No};
        QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(form->isVisible());
        QCOMPARE(messages_.texts.size(), 2);

        // With a valid name the same key saves and closes. The message count stays at two, so
        // nothing was asked this time.
        control<QLineEdit>(*form, "txtFileName")->setText("color_codes.txt");
        QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!form->isVisible());
        QCOMPARE(messages_.texts.size(), 2);
        QCOMPARE(folder_->read("color_codes.txt"), QByteArray("\"16777215\"\r\n\"0\"\r\n"));
    }

    // The clipboard's encoded picture is read with a raised limit, so a picture far over the
    // toolkit's allocation limit still gives its top-left corner.
    void huge_picture_on_the_clipboard_converts_its_corner() {
        folder_->write("color_codes.txt",
                       "\"16777215\"\r\n\"0\"\r\n\"255\"\r\n\"4\"\r\n\"16711680\"\r\n\"9\"\r\n");
        auto form = open_form();
        auto* mime = new QMimeData;
        // 100 million pixels take 400 million bytes when decoded at four bytes each.
        mime->setData("image/png", pixdeck::testing::white_png(10000, 10000));
        QGuiApplication::clipboard()->setMimeData(mime);
        click(*form, "cmdGet");
        QVERIFY2(messages_.texts.isEmpty(), qPrintable(messages_.texts.join('\n')));
        click(*form, "cmdMakeBin");
        QString expected = db_block("0");
        // Only two pixels of the corner are not white: (1, 0) is red and gives 4, and (0, 15) is
        // blue and gives 9. The replacement has the same length as what it replaces, so the offset
        // used next still fits.
        expected.replace(10, 3, "0,4");
        expected.replace(15 * 43 + 10, 1, "9");  // 43 characters to a line
        QCOMPARE(output(*form), expected.replace("\r\n", "\n"));
    }

    // Make Bin after a picture that could not be read quotes the cause with one stop, the
    // sentence's own: a file's message ends in a stop of its own.
    void make_bin_quotes_the_unread_picture_with_one_stop_data() {
        QTest::addColumn<bool>("as_file");
        QTest::newRow("picture data") << false;
        QTest::newRow("picture file's address") << true;
    }
    void make_bin_quotes_the_unread_picture_with_one_stop() {
        QFETCH(bool, as_file);
        folder_->write("color_codes.txt", kWhiteRed);
        folder_->write("sprite.png", "not a picture");
        auto form = open_form();
        auto* mime = new QMimeData;
        // Both branches give an unreadable picture, but the cause is worded in different places:
        // one through a file's address, the other through the picture data itself.
        if (as_file) {
            mime->setUrls({QUrl::fromLocalFile(path("sprite.png"))});
        } else {
            mime->setData("image/png", "\x89PNG\r\n\x1a\n not really");
        }
        QGuiApplication::clipboard()->setMimeData(mime);
        click(*form, "cmdGet");
        click(*form, "cmdMakeBin");
        QCOMPARE(messages_.texts.size(), 2);
        // The first message came from cmdGet. This second one is Make Bin's and quotes the earlier
        // cause in brackets.
        const QString& text = messages_.texts[1];
        QVERIFY2(text.startsWith("The picture taken from the clipboard could not be read ("),
                 qPrintable(text));
        QVERIFY2(text.endsWith("), so Make Bin wrote nothing. Put a picture on the clipboard and "
                               "take it again."),
                 qPrintable(text));
        // A stop directly before the closing bracket would mean the quoted message kept its own.
        QVERIFY2(!text.contains(".)"), qPrintable(text));
        if (as_file) {
            QVERIFY2(text.contains("(Cannot read the picture \"" +
                                   QDir::toNativeSeparators(path("sprite.png")) + "\": "),
                     qPrintable(text));
        }
    }

    void unreadable_picture_is_told_and_make_bin_writes_nothing() {
        folder_->write("color_codes.txt", kWhiteRed);
        auto form = open_form();
        auto* code_box = control<QLineEdit>(*form, "txtVBColorCode");
        // A text typed by the user. It must survive Make Bin, which stops before it looks up any
        // colour and so has no missing code to put there.
        code_box->setText("typed");
        control<QPlainTextEdit>(*form, "txtOutput")->setPlainText("earlier output");
        auto* mime = new QMimeData;
        mime->setData("image/png", "\x89PNG\r\n\x1a\n not really");
        QGuiApplication::clipboard()->setMimeData(mime);
        click(*form, "cmdGet");
        QCOMPARE(messages_.texts.size(), 1);
        QVERIFY2(messages_.texts[0].startsWith("The picture on the clipboard cannot be read"),
                 qPrintable(messages_.texts[0]));

        click(*form, "cmdMakeBin");
        QCOMPARE(messages_.texts.size(), 2);
        QVERIFY2(messages_.texts[1].contains("Make Bin wrote nothing"),
                 qPrintable(messages_.texts[1]));
        // The earlier output is removed, so old lines are not mistaken for the result of the new
        // picture.
        QCOMPARE(output(*form), QString());
        QCOMPARE(code_box->text(), QStringLiteral("typed"));

        // A readable picture taken afterwards converts again.
        QGuiApplication::clipboard()->setImage(filled(QSize(16, 16), Qt::white));
        click(*form, "cmdGet");
        click(*form, "cmdMakeBin");
        QCOMPARE(output(*form), db_block("0").replace("\r\n", "\n"));
        QCOMPARE(messages_.texts.size(), 2);
    }

    void enter_in_the_replacement_box_adds_the_row() {
        auto form = open_form();
        auto* code_box = control<QLineEdit>(*form, "txtVBColorCode");
        auto* replacement_box = control<QLineEdit>(*form, "txtReplaceCode");
        code_box->setText("255");
        replacement_box->setFocus();
        QTest::keyClicks(replacement_box, "4");
        QTest::keyClick(replacement_box, Qt::Key_Return);
        code_box->setText("65280");
        // The keypad's Enter is a different key code from Return and must work too. The box still
        // holds 4 from the first row, because Add does not empty it.
        QTest::keyClick(replacement_box, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(texts(control<QListView>(*form, "lstVBcode")), QStringList({"255", "65280"}));
        QCOMPARE(texts(control<QListView>(*form, "lstReplacer")), QStringList({"4", "4"}));

        // Held down, Enter adds one row, not one for each of the key's repeats.
        code_box->setText("16711680");
        QTest::keyPress(replacement_box, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) {
            for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                // The last argument marks the event as an auto-repeat. A held key arrives as pairs
                // of release and press with that mark, and those must not add rows.
                QKeyEvent repeat(type, Qt::Key_Return, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(replacement_box, &repeat);
            }
        }
        QTest::keyRelease(replacement_box, Qt::Key_Return);
        QCOMPARE(texts(control<QListView>(*form, "lstVBcode")),
                 QStringList({"255", "65280", "16711680"}));

        // Enter meets the same refusals as a click on Add.
        replacement_box->setText("say \"hi\"");
        QTest::keyClick(replacement_box, Qt::Key_Return);
        // Counts the refused quote: one message and still three rows.
        QCOMPARE(messages_.texts.size(), 1);
        QCOMPARE(count(control<QListView>(*form, "lstReplacer")), 3);
    }

    // Enter or Return on the button that has the focus presses it; a key held down presses it
    // once, when it is let go, and Enter with Ctrl not at all.
    void enter_presses_the_focused_button_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        // Covers all eight buttons with Return. The keypad's Enter is tried on one of them.
        for (const char* name : {"cmdGet", "cmdMakeBin", "cmdClear", "cmdCut", "cmdAddCode",
                                 "cmdDelete", "cmdLoad", "cmdSave"}) {
            QTest::newRow(name) << name << int(Qt::Key_Return);
        }
        QTest::newRow("cmdAddCode, keypad Enter") << "cmdAddCode" << int(Qt::Key_Enter);
    }
    void enter_presses_the_focused_button() {
        QFETCH(QString, button);
        QFETCH(int, key);
        auto form = open_form();
        auto* target = control<QAbstractButton>(*form, button.toLatin1().constData());
        target->setFocus(Qt::TabFocusReason);
        // Counts the button's clicked signal, so the test does not depend on what each button goes
        // on to do.
        QSignalSpy pressed(target, &QAbstractButton::clicked);
        // The whole press and release with Ctrl must give no click.
        QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(pressed.count(), 0);
        // Held down: the press, the window system's repeats, and then the release.
        QTest::keyPress(target, Qt::Key(key));
        for (int i = 0; i < 3; ++i) {
            for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent repeat(type, key, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(target, &repeat);
            }
        }
        // Neither the first press nor the marked repeats have clicked so far. The real release
        // does, exactly once.
        QCOMPARE(pressed.count(), 0);
        QTest::keyRelease(target, Qt::Key(key));
        QCOMPARE(pressed.count(), 1);
    }

    // Characters that a text document turns into something else reach the clipboard as the
    // table holds them.
    void replacement_texts_reach_the_clipboard_unchanged_data() {
        // A text document can hold U+2028 and U+2029 as line or block breaks and hand back a
        // no-break space as a plain one. These are the characters that would be altered if the
        // text were simply read back from the box.
        QTest::addColumn<QString>("replacement");
        QTest::newRow("no-break space") << QStringLiteral("a\u00a0b");
        QTest::newRow("line separator") << QStringLiteral("a\u2028b");
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b");
        QTest::newRow("tab") << QStringLiteral("a\tb");
    }

    void replacement_texts_reach_the_clipboard_unchanged() {
        QFETCH(QString, replacement);
        auto form = open_form();
        add_row(*form, "16777215", replacement);
        QVERIFY(messages_.texts.isEmpty());
        click(*form, "cmdMakeBin");
        click(*form, "cmdCut");
        // Compared with the clipboard and not with toPlainText, which could change some of these
        // characters itself.
        QCOMPARE(QGuiApplication::clipboard()->text(), db_block(replacement));
    }

    void edited_output_is_cut_with_crlf_line_breaks() {
        auto form = open_form();
        auto* box = control<QPlainTextEdit>(*form, "txtOutput");
        box->setFocus();
        QTest::keyClicks(box, "DB        1");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, "DB        2");
        // Shift with Return makes a line break within the same block, which the document stores
        // differently from a plain Return. Both must come out as CRLF.
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(box, "DB");
        box->insertPlainText("\t");  // a Tab key moves the focus on
        // The no-break space at the end must be cut as typed, not as an ordinary space.
        QTest::keyClicks(box, "3\u00a0");
        click(*form, "cmdCut");
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("DB        1\r\nDB        2\r\nDB\t3\u00a0"));
    }

    // A picture or table file dropped on txtOutput, or copied in a file manager and pasted
    // there, leaves the DB lines as they are instead of putting the file's name among them.
    void file_dropped_or_pasted_into_the_output_inserts_nothing() {
        auto form = open_form();
        auto* box = control<QPlainTextEdit>(*form, "txtOutput");
        box->setPlainText("DB        0");
        QMimeData file;
        // The file need not exist: the test is about the address and the text that come with it,
        // and the box would normally insert that text.
        file.setUrls({QUrl::fromLocalFile(folder_->path("sprite.png"))});
        file.setText(folder_->path("sprite.png"));
        const QPoint where = box->viewport()->rect().center();
        QDragEnterEvent enter(where, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        // A scroll area such as QPlainTextEdit gets its drag events through the viewport, so that
        // is where they are sent.
        QApplication::sendEvent(box->viewport(), &enter);
        QDropEvent drop(where, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &drop);
        QVERIFY(!drop.isAccepted());
        auto* copied = new QMimeData;
        // The clipboard takes ownership of what it is given, so it needs its own copy of the data
        // and not the local object.
        copied->setUrls(file.urls());
        copied->setText(file.text());
        QGuiApplication::clipboard()->setMimeData(copied);
        box->setFocus();
        box->paste();
        QCOMPARE(box->toPlainText(), QStringLiteral("DB        0"));

        // Text still pastes.
        QGuiApplication::clipboard()->setText(",1");
        // setPlainText leaves the cursor at the start, so it is moved to the end for the pasted
        // text to follow the line.
        box->moveCursor(QTextCursor::End);
        box->paste();
        QCOMPARE(box->toPlainText(), QStringLiteral("DB        0,1"));
    }

    // Ctrl+V in txtOutput while the clipboard offers nothing at all, as the window system's
    // clipboard does when no program holds it: the text stays and pixdeck goes on.
    void empty_clipboard_pastes_nothing_into_the_output() {
        auto form = open_form();
        auto* box = control<QPlainTextEdit>(*form, "txtOutput");
        box->setFocus();
        QTest::keyClicks(box, "DB        1");
        // An object with no formats at all, which is a different case from an empty text.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // The cast gives access to the box's own text(), so the test reads the text the way that
        // class hands it out.
        QCOMPARE(static_cast<pixdeck::MultiLineTextBox*>(box)->text(), QString("DB        1"));
        QGuiApplication::clipboard()->setText(",2");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(static_cast<pixdeck::MultiLineTextBox*>(box)->text(), QString("DB        1,2"));
    }
};

// The .moc file included below holds the meta-object code for the Q_OBJECT class defined in this
// source file. Without it the class would not link, and its slots could not be found by name.
QUILL_WINDOW_TEST_MAIN(TestForm1)

#include "form1_test.moc"
