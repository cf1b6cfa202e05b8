// The progress bar of the output and load windows, offscreen: Min, Max and Value as the common
// control keeps them, and repaints of only the strip whose filled width changed.
#include "progress_bar.h"

#include <QApplication>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "paint_recorder.h"
#include "window_test_main.h"

using namespace mazeplot;

namespace {

using mazeplot::testing::PaintRecorder;

}  // namespace

class TestProgressBar : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    ProgressBar* bar = nullptr;

    // Lets the pending repaints happen and returns what they painted.
    QRegion painted_by(const std::function<void()>& change) {
        PaintRecorder recorder(bar);
        change();
        QCoreApplication::processEvents();
        return recorder.painted;
    }

  private slots:
    void init() {
        window = std::make_unique<QWidget>();
        window->resize(300, 60);
        bar = new ProgressBar(window.get());
        bar->setGeometry(23, 19, 246, 22);  // inside: 242 x 18 pixels from (2, 2)
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
    }
    void cleanup() { window.reset(); }

    void steps_stop_at_the_maximum() {
        QSignalSpy values(bar, &ProgressBar::valueChanged);
        bar->start(3);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 3);
        QCOMPARE(bar->value(), 0);
        for (int i = 0; i < 5; ++i) {
            bar->step();
        }
        QCOMPARE(bar->value(), 3);
        QList<int> seen;
        for (const QList<QVariant>& v : values) {
            seen << v.at(0).toInt();
        }
        QCOMPARE(seen, QList<int>({1, 2, 3}));
        bar->start(0);
        bar->step();
        QCOMPARE(bar->value(), 0);
    }

    // Only the newly filled strip is repainted, and a step that fills no new pixel repaints
    // nothing, as at one step per character of a long text.
    void repaints_only_the_changed_strip() {
        bar->start(1000);
        QCoreApplication::processEvents();
        QCOMPARE(painted_by([&] { bar->setValue(500); }), QRegion(2, 2, 121, 18));
        QCOMPARE(painted_by([&] { bar->step(); }), QRegion());
        QCOMPARE(painted_by([&] { bar->setValue(1000); }), QRegion(123, 2, 121, 18));
        QCOMPARE(painted_by([&] { bar->start(10'000'000); }), QRegion(2, 2, 242, 18));
        QCOMPARE(painted_by([&] {
                     for (int i = 0; i < 2320; ++i) {
                         bar->step();
                     }
                 }),
                 QRegion());
    }

    // What it paints: the filled part in the highlight colour, the rest in the base colour.
    void draws_the_filled_part() {
        bar->start(2);
        bar->step();
        const QImage image = bar->grab().toImage();
        const QColor highlight = bar->palette().color(QPalette::Highlight);
        const QColor base = bar->palette().color(QPalette::Base);
        QCOMPARE(image.pixel(3, 10), highlight.rgb());
        QCOMPARE(image.pixel(200, 10), base.rgb());
        QCOMPARE(image.pixel(0, 10), bar->palette().color(QPalette::Mid).rgb());
    }

    // The box is a line of one pixel all round in the mid colour, with the base colour inside it.
    void draws_a_one_pixel_box() {
        const QImage image = bar->grab().toImage();
        const QRgb mid = bar->palette().color(QPalette::Mid).rgb();
        const QRgb base = bar->palette().color(QPalette::Base).rgb();
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (int x = 0; x <= right; ++x) {
            QCOMPARE(image.pixel(x, 0), mid);
            QCOMPARE(image.pixel(x, bottom), mid);
        }
        for (int y = 0; y <= bottom; ++y) {
            QCOMPARE(image.pixel(0, y), mid);
            QCOMPARE(image.pixel(right, y), mid);
        }
        for (const QPoint inside : {QPoint(1, 1), QPoint(right - 1, 1), QPoint(1, bottom - 1),
                                    QPoint(right - 1, bottom - 1)}) {
            QCOMPARE(image.pixel(inside), base);
        }
    }

    // A step repaints the bar alone: the bar stays opaque after the style has polished it, so
    // that what lies under it (the "Please wait!" frame) is not painted again.
    void a_step_repaints_nothing_under_the_bar() {
        QVERIFY(bar->testAttribute(Qt::WA_OpaquePaintEvent));
        PaintRecorder under(window.get());
        QCOMPARE(painted_by([&] { bar->setValue(50); }), QRegion(2, 2, 121, 18));
        QCOMPARE(under.painted, QRegion());
    }
};

QUILL_WINDOW_TEST_MAIN(TestProgressBar)

#include "progress_bar_test.moc"
