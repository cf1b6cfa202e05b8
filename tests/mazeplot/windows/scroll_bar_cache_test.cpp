// The scroll-bar cache of the code boxes, offscreen: a box whose scroll bars draw from the cache
// looks pixel for pixel like one drawn by the style itself, in every state a box goes through,
// and a state seen before is drawn from the cache.
#include "scroll_bar_cache.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "code_box.h"
#include "window_test_main.h"

using namespace mazeplot;

namespace {

QString lines(int count, int width) {
    QStringList text;
    for (int line = 0; line < count; ++line)
        text << QString(width, line % 2 == 0 ? QLatin1Char('0') : QLatin1Char('1'));
    return text.join('\n');
}

QString differing_area(const QImage& a, const QImage& b) {
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) area |= QRect(x, y, 1, 1);
        }
    }
    return QStringLiteral("%1,%2 %3x%4")
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
}

// Two code boxes one above the other, one drawn through the cache; neither has the focus, so
// that no caret tells them apart.
struct Pair {
    QWidget window;
    QPlainTextEdit* plain = make_code_box(&window, QRect(0, 0, 515, 265));
    QPlainTextEdit* cached = make_code_box(&window, QRect(0, 270, 515, 265));

    Pair() {
        cache_scroll_bars(*cached);
        plain->setFocusPolicy(Qt::NoFocus);
        cached->setFocusPolicy(Qt::NoFocus);
        window.resize(520, 540);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    template <typename Change>
    void apply(Change change) {
        change(*plain);
        change(*cached);
        QCoreApplication::processEvents();
    }
};

}  // namespace

class TestScrollBarCache : public QObject {
    Q_OBJECT

  private slots:
    void looks_like_the_style_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scrolled");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty box") << QString() << 0 << true;
        QTest::newRow("level code, at the top") << lines(60, 56) << 0 << true;
        QTest::newRow("level code, scrolled down and right") << lines(60, 300) << 20 << true;
        QTest::newRow("one very long line") << QString(100'000, QLatin1Char('1')) << 0 << true;
        QTest::newRow("disabled box") << lines(60, 300) << 5 << false;
    }
    void looks_like_the_style() {
        QFETCH(QString, text);
        QFETCH(int, scrolled);
        QFETCH(bool, enabled);
        Pair pair;
        pair.apply([&](QPlainTextEdit& box) {
            box.setPlainText(text);
            box.verticalScrollBar()->setValue(scrolled);
            box.horizontalScrollBar()->setValue(scrolled * 10);
            box.setEnabled(enabled);
        });
        for (int round = 0; round < 2; ++round) {  // the second round draws from the cache
            const QImage plain = pair.plain->grab().toImage();
            const QImage cached = pair.cached->grab().toImage();
            QCOMPARE(cached.size(), plain.size());
            QVERIFY2(cached == plain, qPrintable(QStringLiteral("round %1: pixels differ in %2")
                                                     .arg(round)
                                                     .arg(differing_area(plain, cached))));
        }
    }
};

QUILL_WINDOW_TEST_MAIN(TestScrollBarCache)

#include "scroll_bar_cache_test.moc"
