// The five cell pictures: their size, their navy background, and the navy ring round each that
// keeps the objects of neighbouring cells from touching.
#include "image_list.h"

#include <gtest/gtest.h>

#include <QPoint>

namespace mazeplot {
namespace {

constexpr QRgb kNavy = 0xFF000080;

// A row of mines or of apples reads as separate objects: each picture's outer pixels are the
// background, so nothing drawn in one cell meets what its neighbour draws.
TEST(ImageList, EveryPictureHasANavyRing) {
    const ImageList pictures;
    const std::pair<const char*, Kind> kinds[] = {
        {"tile", Kind::Empty},  {"apple", Kind::Apple}, {"mine", Kind::Mine},
        {"stone", Kind::Stone}, {"head", Kind::Head},
    };
    for (const auto& [name, kind] : kinds) {
        SCOPED_TRACE(name);
        const QImage& picture = pictures.picture(kind);
        ASSERT_EQ(picture.width(), 16);
        ASSERT_EQ(picture.height(), 16);
        for (int i = 0; i < 16; ++i) {
            for (const QPoint& p : {QPoint(i, 0), QPoint(i, 15), QPoint(0, i), QPoint(15, i)}) {
                EXPECT_EQ(picture.pixel(p), kNavy)
                    << "pixel (" << p.x() << ", " << p.y() << ") is not navy";
            }
        }
    }
}

}  // namespace
}  // namespace mazeplot
