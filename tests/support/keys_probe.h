// What the window tests of both programs read of a window's keys: its keys window as a screen
// reader reads it, and the key sequences its shortcuts really have.
#pragma once

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QShortcut>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <span>

#include "common/widgets/key_row.h"
#include "common/widgets/keys_window.h"

namespace common::testing {

inline QString text_of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Each row as "KEYS | ACTION".
inline QStringList row_texts(std::span<const KeyRow> rows) {
    QStringList texts;
    for (const KeyRow& row : rows) {
        texts << text_of(row.keys) + " | " + text_of(row.action);
    }
    return texts;
}

// The open keys windows that `owner` holds.
inline QList<KeysWindow*> keys_windows(QWidget& owner) {
    QList<KeysWindow*> open;
    for (auto* window : owner.findChildren<KeysWindow*>(QStringLiteral("frmKeys"))) {
        if (window->isVisible()) {
            open << window;
        }
    }
    return open;
}

// Activates `window` and presses F1 in the control that has the focus, or in the window.
inline void press_f1(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != &window) {
        target = &window;
    }
    QTest::keyClick(target, Qt::Key_F1);
}

// The keys window's rows as its accessible table gives them, "KEYS | ACTION" each.
inline QStringList accessible_rows(KeysWindow& keys) {
    QStringList texts;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(keys.list());
    if (list == nullptr || list->tableInterface() == nullptr) {
        return {QStringLiteral("(the list is no accessible table)")};
    }
    QAccessibleTableInterface* table = list->tableInterface();
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            cells << (cell != nullptr ? cell->text(QAccessible::Name) : QString());
        }
        texts << cells.join(QStringLiteral(" | "));
    }
    return texts;
}

// Presses F1 in `window` twice and then Escape in its keys window: F1 must open one window
// titled "Keys" whose accessible rows are `rows`, the second F1 must raise that same one, and
// Escape must close it and leave `window` open. A failure is reported through QtTest.
inline void check_keys_window(QWidget& window, std::span<const KeyRow> rows) {
    press_f1(window);
    QList<KeysWindow*> open = keys_windows(window);
    QCOMPARE(open.size(), 1);
    QPointer<KeysWindow> keys = open.front();
    QVERIFY(keys->isWindow());
    QCOMPARE(keys->windowTitle(), QStringLiteral("Keys"));
    QCOMPARE(accessible_rows(*keys), row_texts(rows));

    press_f1(window);
    QCOMPARE(keys_windows(window), QList<KeysWindow*>{keys.data()});

    QApplication::setActiveWindow(keys);
    QTest::keyClick(keys->list(), Qt::Key_Escape);
    QTRY_VERIFY(keys.isNull() || !keys->isVisible());
    QVERIFY(window.isVisible());
}

// The key sequences of the shortcuts `window` holds itself and of its actions, sorted.
inline QStringList shortcut_keys(QWidget& window) {
    QStringList keys;
    for (auto* shortcut : window.findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
        keys << shortcut->key().toString(QKeySequence::PortableText);
    }
    for (const QAction* action : window.actions()) {
        for (const QKeySequence& key : action->shortcuts()) {
            keys << key.toString(QKeySequence::PortableText);
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The key sequences of the rows that name a shortcut, sorted; a row whose text is no key
// sequence shows as "(no key: TEXT)".
inline QStringList table_shortcuts(std::span<const KeyRow> rows) {
    QStringList keys;
    for (const KeyRow& row : rows) {
        if (row.shortcut.empty()) {
            continue;
        }
        const QKeySequence sequence = key_sequence(row);
        const QString text = sequence.toString(QKeySequence::PortableText);
        keys << (sequence.isEmpty() || text != text_of(row.shortcut)
                     ? "(no key: " + text_of(row.shortcut) + ")"
                     : text);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace common::testing
