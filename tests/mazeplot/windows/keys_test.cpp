// F1 in each of the editor's windows: its own keys window, from the table its shortcuts use.

#include <QApplication>
#include <QTest>
#include <memory>

#include "editor_fixture.h"
#include "editor_keys.h"
#include "frm_load.h"
#include "frm_output.h"
#include "keys_probe.h"
#include "level_document.h"
#include "window_test_main.h"

using namespace mazeplot;
using common::KeyRow;
using namespace common::testing;

namespace {

using Rows = std::span<const KeyRow>;

// One of the editor's windows, made and shown, with the rows its keys window must list.
struct ShownWindow {
    QWidget* window;
    Rows rows;
    std::shared_ptr<void> owner;
};

ShownWindow make_window(const QString& name) {
    if (name == "frmMain") {
        auto editor = std::make_shared<testing::Editor>();
        return {editor->window.get(), keys::kFrmMain, editor};
    }
    if (name == "frmOutput") {
        auto output = std::make_shared<FrmOutput>();
        output->show();
        return {output.get(), keys::kFrmOutput, output};
    }
    struct Load {
        LevelDocument levels;
        FrmLoad window{levels};
    };
    auto load = std::make_shared<Load>();
    load->window.show();
    return {&load->window, keys::kFrmLoad, load};
}

// The rows of a test over the editor's three windows.
void add_windows() {
    QTest::addColumn<QString>("name");
    QTest::newRow("main window") << "frmMain";
    QTest::newRow("output window") << "frmOutput";
    QTest::newRow("load window") << "frmLoad";
}

}  // namespace

class TestKeys : public QObject {
    Q_OBJECT

  private slots:
    // F1 opens one "Keys" window with this window's rows, readable by a screen reader; a
    // second F1 raises the same one, and Escape closes it and leaves its owner open.
    void f1_lists_the_window_keys_data() { add_windows(); }
    void f1_lists_the_window_keys() {
        QFETCH(QString, name);
        ShownWindow shown = make_window(name);
        QWidget& window = *shown.window;
        QCOMPARE(window.objectName(), name);
        const QString caption = window.windowTitle();

        check_keys_window(window, shown.rows);
        QCOMPARE(window.windowTitle(), caption);
    }

    // Every shortcut the window holds is a row of its table, and every row that names a
    // shortcut is one of them, so the list cannot tell of a key that does something else.
    void shortcuts_are_the_table_rows_data() { add_windows(); }
    void shortcuts_are_the_table_rows() {
        QFETCH(QString, name);
        ShownWindow shown = make_window(name);
        QCOMPARE(shortcut_keys(*shown.window), table_shortcuts(shown.rows));
    }
};

QUILL_WINDOW_TEST_MAIN(TestKeys)

#include "keys_test.moc"
