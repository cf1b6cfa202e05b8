// F1 in the converter's windows: their own keys windows, from the table their shortcuts use.

#include <QApplication>
#include <QTest>
#include <memory>

#include "form1.h"
#include "form1_keys.h"
#include "keys_probe.h"
#include "test_folder.h"
#include "window_test_main.h"

using namespace common::testing;

namespace {

using Rows = std::span<const common::KeyRow>;

// Form1 with a table folder of its own, its messages recorded.
struct Converter {
    TestFolder folder;
    QStringList messages;
    pixdeck::Form1 form{folder.path(), [this](const QString& text, auto) {
                            messages << text;
                            return QMessageBox::Ok;
                        }};

    // Form1, or the zoom window that Ctrl++ opens from it.
    QWidget* window(const QString& name) {
        form.show();
        if (name == "Form1") {
            return &form;
        }
        QApplication::setActiveWindow(&form);
        QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
        return form.findChild<QWidget*>(name);
    }
};

Rows rows_of(const QString& name) {
    return name == "Form1" ? Rows(pixdeck::keys::kForm1) : Rows(pixdeck::keys::kFrmZoom);
}

void add_windows() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Form1") << "Form1";
    QTest::newRow("zoom window") << "frmZoom";
}

}  // namespace

class TestKeys : public QObject {
    Q_OBJECT

  private slots:
    // F1 opens one "Keys" window with the window's rows, readable by a screen reader; a second
    // F1 raises it, and Escape closes it and leaves the window open; no message is shown.
    void f1_lists_the_window_keys_data() { add_windows(); }
    void f1_lists_the_window_keys() {
        QFETCH(QString, name);
        auto converter = std::make_unique<Converter>();
        QWidget* window = converter->window(name);
        QVERIFY(window != nullptr);
        check_keys_window(*window, rows_of(name));
        QCOMPARE(converter->messages, QStringList());
    }

    // Every shortcut the window holds is a row of its table, and every row naming a shortcut
    // is one, so the list cannot tell of a key that does something else.
    void shortcuts_are_the_table_rows_data() { add_windows(); }
    void shortcuts_are_the_table_rows() {
        QFETCH(QString, name);
        auto converter = std::make_unique<Converter>();
        QWidget* window = converter->window(name);
        QVERIFY(window != nullptr);
        QCOMPARE(shortcut_keys(*window), table_shortcuts(rows_of(name)));
    }
};

QUILL_WINDOW_TEST_MAIN(TestKeys)

#include "keys_test.moc"
