// The top-left corner of a PNG picture read without decoding the rest of it: a large picture
// costs the converter the rows of its corner, not the memory of its every pixel.
#pragma once

#include <QByteArray>
#include <QSize>
#include <optional>

class QIODevice;

namespace pixdeck {

// A PNG of the corner alone and the size of the whole picture.
struct PngCorner {
    QByteArray png;
    QSize size;
};

// Reads the PNG on `device` from its position up to the end of the data of its top-left
// `corner` (at most that many pixels each way) and gives that corner as a PNG of its own: the
// picture's own filtered rows cut to the corner's columns, with its palette and transparency,
// so that decoding it gives exactly the pixels a decode of the whole picture gives there.
// Nothing when the bytes are no PNG, or one whose data is damaged before the corner ends: the
// caller then decodes the picture as a whole, which says what is wrong with it.
std::optional<PngCorner> read_png_corner(QIODevice& device, QSize corner);

}  // namespace pixdeck
