// F1 in the converter's window: its keys window, from the table its shortcuts use.

#include <QTest>

#include "form1.h"
#include "form1_keys.h"
#include "keys_probe.h"
#include "test_folder.h"
#include "window_test_main.h"

using namespace common::testing;

class TestKeys : public QObject {
    Q_OBJECT

  private slots:
    // F1 opens one "Keys" window with Form1's rows, readable by a screen reader; a second F1
    // raises it, and Escape closes it and leaves Form1 open; no message is shown.
    void f1_lists_the_window_keys() {
        TestFolder folder;
        QStringList messages;
        pixdeck::Form1 form(folder.path(), [&messages](const QString& text, auto) {
            messages << text;
            return QMessageBox::Ok;
        });
        check_keys_window(form, pixdeck::keys::kForm1);
        QCOMPARE(messages, QStringList());
    }

    // Every shortcut Form1 holds is a row of its table, and every row naming a shortcut is one.
    void shortcuts_are_the_table_rows() {
        TestFolder folder;
        pixdeck::Form1 form(folder.path(), [](const QString&, auto) { return QMessageBox::Ok; });
        QCOMPARE(shortcut_keys(form), table_shortcuts(pixdeck::keys::kForm1));
    }
};

QUILL_WINDOW_TEST_MAIN(TestKeys)

#include "keys_test.moc"
