// Pictures with a palette read as palette indices rather than colours: PNG and BMP as the
// toolkit keeps them, GIF from its own data, which the toolkit turns into colours.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

#include "colour.h"

namespace pixdeck {

// Each pixel's palette index, row by row, and the palette's colours; or why the picture gives
// none (then no pixels).
struct PaletteIndices {
    int width = 0;
    int height = 0;
    std::vector<ColourValue> palette;
    std::vector<std::uint8_t> indices;
    QString error;

    bool ok() const { return error.isEmpty(); }
    // The index of pixel (x, y), inside the picture.
    int at(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
};

// The palette indices of the picture file at path, which decoded as `image` (a part of it from
// the top-left corner, or all of it): a GIF's first frame from the file's bytes, else the
// indices `image` keeps. A picture without a palette is an error saying so.
PaletteIndices palette_indices(const QString& path, const QImage& image);

}  // namespace pixdeck
