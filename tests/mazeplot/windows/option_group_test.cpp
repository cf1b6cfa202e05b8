// The tool options as one group, offscreen: Tab stops at the chosen option only and leaves the
// tool as it is, the arrow keys move the choice inside the group, and the arrow keys of the
// other buttons pass the group by.
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "editor_fixture.h"
#include "window_test_main.h"

using namespace mazeplot;
using mazeplot::testing::Editor;

Q_DECLARE_METATYPE(Qt::Key)

namespace {

const char* const kOptions[] = {"optApple", "optMine", "optStone", "optDelete"};

// The chosen options, normally exactly one.
QString chosen_options(const Editor& e) {
    QStringList chosen;
    for (const char* name : kOptions) {
        if (e.control<QRadioButton>(name)->isChecked()) {
            chosen << name;
        }
    }
    return chosen.join(' ');
}

QString focus_name() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
}

}  // namespace

class TestOptionGroup : public QObject {
    Q_OBJECT

    std::unique_ptr<Editor> e;

    void focus_on(const QString& name) {
        e->window->findChild<QWidget*>(name)->setFocus(Qt::OtherFocusReason);
        QCOMPARE(focus_name(), name);
    }
  private slots:
    void init() {
        e = std::make_unique<Editor>();
        e->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window.get()));
    }
    void cleanup() { e.reset(); }

    // The Tab stops, one round from the chosen option, for each option chosen: the group is
    // one stop at its chosen button, in that button's place of the Tab order.
    void tab_stops_at_the_chosen_option_only_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("Apple") << "optApple"
                               << QStringList{"cmdGetTheCode", "cmdClear", "cmdLoad",
                                              "txtLEVEL_ID",   "chkGrid",  "optApple"};
        QTest::newRow("Mine") << "optMine" << QStringList{"cmdGetTheCode", "cmdClear", "cmdLoad",
                                                          "txtLEVEL_ID",   "chkGrid",  "optMine"};
        QTest::newRow("Delete") << "optDelete"
                                << QStringList{"cmdGetTheCode", "cmdClear", "cmdLoad",
                                               "txtLEVEL_ID",   "chkGrid",  "optDelete"};
        QTest::newRow("Stone") << "optStone"
                               << QStringList{"cmdClear", "cmdLoad",       "txtLEVEL_ID",
                                              "chkGrid",  "cmdGetTheCode", "optStone"};
    }
    void tab_stops_at_the_chosen_option_only() {
        QFETCH(QString, chosen);
        QFETCH(QStringList, stops);
        focus_on(chosen);
        QCOMPARE(chosen_options(*e), chosen);

        QStringList reached;
        for (int i = 0; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << focus_name();
            QCOMPARE(chosen_options(*e), chosen);
        }
        QCOMPARE(reached, stops);

        // Shift+Tab walks the same stops backwards, from the chosen option round to it.
        QStringList back;
        for (int i = 0; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            back.prepend(focus_name());
            QCOMPARE(chosen_options(*e), chosen);
        }
        QStringList expected_back = stops;
        expected_back.move(expected_back.size() - 1, 0);
        QCOMPARE(back, expected_back);

        // The tool is still the one chosen before the Tab rounds.
        e->click(5);
        const Kind painted = e->window->grid().cell_kind(5);
        const Kind expected = chosen == "optApple"   ? Kind::Apple
                              : chosen == "optMine"  ? Kind::Mine
                              : chosen == "optStone" ? Kind::Stone
                                                     : Kind::Empty;
        QCOMPARE(painted, expected);
    }

    // Inside the group the arrow keys move the focus in the group's Tab order, round from the
    // last to the first, and the button they reach is chosen.
    void arrows_move_the_choice_inside_the_group_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("Right from Apple") << "optApple" << Qt::Key_Right << "optMine";
        QTest::newRow("Down from Mine") << "optMine" << Qt::Key_Down << "optDelete";
        QTest::newRow("Right from Delete") << "optDelete" << Qt::Key_Right << "optStone";
        QTest::newRow("Right from Stone, round") << "optStone" << Qt::Key_Right << "optApple";
        QTest::newRow("Down from Stone, round") << "optStone" << Qt::Key_Down << "optApple";
        QTest::newRow("Left from Apple, round") << "optApple" << Qt::Key_Left << "optStone";
        QTest::newRow("Up from Stone") << "optStone" << Qt::Key_Up << "optDelete";
        QTest::newRow("Left from Delete") << "optDelete" << Qt::Key_Left << "optMine";
        QTest::newRow("Up from Mine") << "optMine" << Qt::Key_Up << "optApple";
    }
    void arrows_move_the_choice_inside_the_group() {
        QFETCH(QString, from);
        QFETCH(Qt::Key, key);
        QFETCH(QString, to);
        focus_on(from);
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(focus_name(), to);
        QCOMPARE(chosen_options(*e), to);
        // The Tab stop moved along with the choice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focus_name(), to);
    }

    // The arrow keys of the command buttons and the check box move along the Tab order and
    // never enter the group, whichever option is chosen; the tool stays.
    void arrows_on_buttons_pass_the_group_by_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("Right on Generate, Apple chosen")
            << "optApple"
            << "cmdGetTheCode" << Qt::Key_Right << "cmdClear";
        QTest::newRow("Right on Generate, Stone chosen")
            << "optStone"
            << "cmdGetTheCode" << Qt::Key_Right << "cmdClear";
        QTest::newRow("Down on Generate") << "optApple"
                                          << "cmdGetTheCode" << Qt::Key_Down << "cmdClear";
        QTest::newRow("Left on Clear, Stone chosen")
            << "optStone"
            << "cmdClear" << Qt::Key_Left << "cmdGetTheCode";
        QTest::newRow("Up on Generate, round past the group")
            << "optApple"
            << "cmdGetTheCode" << Qt::Key_Up << "chkGrid";
        QTest::newRow("Right on Grid, round past the group")
            << "optMine"
            << "chkGrid" << Qt::Key_Right << "cmdGetTheCode";
        QTest::newRow("Right on Load") << "optDelete"
                                       << "cmdLoad" << Qt::Key_Right << "txtLEVEL_ID";
        QTest::newRow("Left on Load") << "optStone"
                                      << "cmdLoad" << Qt::Key_Left << "cmdClear";
    }
    void arrows_on_buttons_pass_the_group_by() {
        QFETCH(QString, chosen);
        QFETCH(QString, from);
        QFETCH(Qt::Key, key);
        QFETCH(QString, to);
        focus_on(chosen);
        focus_on(from);
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(focus_name(), to);
        QCOMPARE(chosen_options(*e), chosen);
    }

    // A click still chooses the option it lands on, and moves the Tab stop to it.
    void click_chooses_and_moves_the_tab_stop() {
        focus_on("cmdLoad");
        QTest::mouseClick(e->control<QRadioButton>("optDelete"), Qt::LeftButton);
        QCOMPARE(focus_name(), QStringLiteral("optDelete"));
        QCOMPARE(chosen_options(*e), QStringLiteral("optDelete"));
        focus_on("cmdGetTheCode");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focus_name(), QStringLiteral("optDelete"));
    }
};

QUILL_WINDOW_TEST_MAIN(TestOptionGroup)

#include "option_group_test.moc"
