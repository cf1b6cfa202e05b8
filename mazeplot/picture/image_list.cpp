/*
 * Decodes the compiled-in pictures and hands them out by Kind. Two orders are at work: ImageList
 * stores by the kind's enum value, while kPictures fixes the order of the strip; picture_key links
 * the two.
 */
#include "image_list.h"

#include <QPainter>
#include <string_view>

#include "field_geometry.h"

// The pictures are compiled in: reading them through Qt's image reader would cost a scan of
// its format plugins at start.
#include "apple.xpm"
#include "head.xpm"
#include "mine.xpm"
#include "stone.xpm"
#include "tile.xpm"

namespace mazeplot {

namespace {

struct Picture {
    std::string_view key;
    const char* const* xpm;
};

constexpr Picture kPictures[] = {{"tile", tile_xpm},
                                 {"stone", stone_xpm},
                                 {"head", head_xpm},
                                 {"apple", apple_xpm},
                                 {"mine", mine_xpm}};

// A kind missing from this list would get no picture in the constructor and would not be drawn in
// the strip.
constexpr Kind kKinds[] = {Kind::Empty, Kind::Apple, Kind::Mine, Kind::Stone, Kind::Head};

}  // namespace

ImageList::ImageList() {
    for (Kind kind : kKinds) {
        for (const Picture& picture : kPictures) {
            if (picture.key == picture_key(kind)) {
                // The enum value is the index, so these kinds must keep values from 0 to 4. RGB32
                // gives four bytes a pixel, which the row copies of FieldPicture count on.
                pictures_[static_cast<std::size_t>(kind)] =
                    QImage(picture.xpm).convertToFormat(QImage::Format_RGB32);
            }
        }
    }
}

const QImage& ImageList::picture(Kind kind) const {
    return pictures_[static_cast<std::size_t>(kind)];
}

QImage picture_strip(const ImageList& pictures) {
    QImage strip(static_cast<int>(std::size(kPictures)) * kCellSize, kCellSize,
                 QImage::Format_RGB32);
    QPainter painter(&strip);
    int left = 0;
    for (const Picture& picture : kPictures) {
        for (Kind kind : kKinds) {
            if (picture.key == picture_key(kind)) {
                painter.drawImage(left, 0, pictures.picture(kind));
            }
        }
        left += kCellSize;
    }
    return strip;
}

}  // namespace mazeplot
