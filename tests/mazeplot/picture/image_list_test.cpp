// The five cell pictures: their size, their navy background, and the navy ring round each that
// keeps the objects of neighbouring cells from touching.
#include "image_list.h"

#include <QTest>

using namespace mazeplot;

namespace {

constexpr QRgb kNavy = 0xFF000080;

}  // namespace

class ImageListTest : public QObject {
    Q_OBJECT

  private slots:
    void every_picture_has_a_navy_ring_data() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("tile") << Kind::Empty;
        QTest::newRow("apple") << Kind::Apple;
        QTest::newRow("mine") << Kind::Mine;
        QTest::newRow("stone") << Kind::Stone;
        QTest::newRow("head") << Kind::Head;
    }

    // A row of mines or of apples reads as separate objects: each picture's outer pixels are
    // the background, so nothing drawn in one cell meets what its neighbour draws.
    void every_picture_has_a_navy_ring() {
        QFETCH(Kind, kind);
        const QImage picture = ImageList().picture(kind);
        QCOMPARE(picture.size(), QSize(16, 16));
        for (int i = 0; i < 16; ++i) {
            for (const QPoint& p : {QPoint(i, 0), QPoint(i, 15), QPoint(0, i), QPoint(15, i)}) {
                QVERIFY2(picture.pixel(p) == kNavy,
                         qPrintable(QStringLiteral("pixel (%1, %2) is %3, not navy")
                                        .arg(p.x())
                                        .arg(p.y())
                                        .arg(picture.pixel(p), 8, 16)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(ImageListTest)
#include "image_list_test.moc"
