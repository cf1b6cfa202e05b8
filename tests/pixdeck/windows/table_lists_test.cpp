// The two list boxes as views of one table model, offscreen, against the toolkit's own list box
// (a QListWidget with the same texts and settings): the same pixels, with and without a
// selection and scrolled, and the same rows chosen by the same keys.
#include "table_lists.h"

#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "colour_table.h"
#include "text_form.h"
#include "window_test_main.h"

using namespace pixdeck;

Q_DECLARE_METATYPE(Qt::Key)

namespace {

std::vector<TableRow> rows_of(int count) {
    std::vector<TableRow> rows;
    for (int row = 0; row < count; ++row) {
        rows.push_back({std::to_string(row * 65793), row % 3 == 0 ? "caf\xE9" : "x, y"});
    }
    return rows;
}

// One list box of each kind side by side, of Form1's size, over the same rows.
struct Pair {
    QWidget window;
    ColourTable table;
    TableModel model{table};
    QListView* view = new QListView(&window);
    QListWidget* widget = new QListWidget(&window);

    explicit Pair(const std::vector<TableRow>& rows) {
        model.assign(rows);
        show_column(*view, model, TableModel::kReplacements);
        view->setGeometry(0, 0, 75, 121);
        widget->setGeometry(100, 0, 75, 121);
        widget->setSelectionMode(QAbstractItemView::SingleSelection);
        widget->setUniformItemSizes(true);
        for (const TableRow& row : rows) {
            widget->addItem(QString::fromStdString(shown_text(row.replacement)));
        }
        window.resize(180, 125);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window gives its first list the focus; neither has it, so that both look alike.
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    }
    int widget_row() const {
        const QList<QListWidgetItem*> items = widget->selectedItems();
        return items.isEmpty() ? -1 : widget->row(items.first());
    }
};

}  // namespace

class TestTableLists : public QObject {
    Q_OBJECT

  private slots:
    void looks_like_a_list_box_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::newRow("empty") << 0 << -1;
        QTest::newRow("three rows, none selected") << 3 << -1;
        QTest::newRow("three rows, the second selected") << 3 << 1;
        QTest::newRow("a full list scrolled to its last row") << 500 << 499;
    }
    void looks_like_a_list_box() {
        QFETCH(int, rows);
        QFETCH(int, selected);
        Pair pair(rows_of(rows));
        select_row(*pair.view, selected);
        if (selected >= 0)
            pair.widget->setCurrentRow(selected, QItemSelectionModel::ClearAndSelect);
        pair.view->scrollTo(pair.model.index(std::max(selected, 0), TableModel::kReplacements));
        if (selected >= 0) pair.widget->scrollToItem(pair.widget->item(selected));
        QCoreApplication::processEvents();
        QCOMPARE(selected_row(*pair.view), selected);
        QCOMPARE(pair.view->grab().toImage(), pair.widget->grab().toImage());
    }

    void keys_choose_the_same_rows_data() {
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::newRow("down twice, up once")
            << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up};
        QTest::newRow("end, then page up") << QList<Qt::Key>{Qt::Key_End, Qt::Key_PageUp};
        QTest::newRow("page down twice, home")
            << QList<Qt::Key>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Home};
        QTest::newRow("up at the top") << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Up};
    }
    void keys_choose_the_same_rows() {
        QFETCH(QList<Qt::Key>, keys);
        Pair pair(rows_of(40));
        for (const Qt::Key key : keys) {
            pair.view->setFocus();
            QTest::keyClick(pair.view, key);
            pair.widget->setFocus();
            QTest::keyClick(pair.widget, key);
            QCOMPARE(selected_row(*pair.view), pair.widget_row());
        }
        QVERIFY(selected_row(*pair.view) >= 0);
    }

    // The table changes only through the model, and the views follow each change.
    void views_follow_the_table() {
        ColourTable table;
        TableModel model(table);
        QListView codes;
        QListView replacements;
        show_column(codes, model, TableModel::kCodes);
        show_column(replacements, model, TableModel::kReplacements);
        model.assign(rows_of(3));
        model.add("255", "red");
        model.remove_at(0);
        model.remove_at(7);  // outside the table: nothing
        QCOMPARE(table.size(), 3);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(2, TableModel::kCodes).data().toString(), QStringLiteral("255"));
        QCOMPARE(model.index(2, TableModel::kReplacements).data().toString(),
                 QStringLiteral("red"));
        QCOMPARE(model.index(0, TableModel::kReplacements).data().toString(),
                 QStringLiteral("x, y"));
        QCOMPARE(model.index(1, TableModel::kCodes).data().toString(), QStringLiteral("131586"));
        // No index past the rows left, before the first, beside the two columns or below a row.
        QVERIFY(!model.index(3, TableModel::kCodes).isValid());
        QVERIFY(!model.index(-1, TableModel::kCodes).isValid());
        QVERIFY(!model.index(0, -1).isValid());
        QVERIFY(!model.index(0, TableModel::kColumnCount).isValid());
        QVERIFY(!model.index(0, TableModel::kCodes, model.index(0, TableModel::kCodes)).isValid());
        select_row(codes, 2);
        QCOMPARE(selected_row(codes), 2);
        QCOMPARE(codes.currentIndex().row(), 2);
        select_row(codes, 3);  // outside the list: nothing selected
        QCOMPARE(selected_row(codes), -1);
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    }
};

QUILL_WINDOW_TEST_MAIN(TestTableLists)

#include "table_lists_test.moc"
