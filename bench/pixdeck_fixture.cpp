/*
 * Builds the picture and the table from one colour function, pixel_colour(), so that each pixel's
 * code has exactly one row.
 */
#include "pixdeck_fixture.h"

#include <string>

#include "colour.h"

namespace bench {

namespace {

constexpr int kPixelCount = pixdeck::kPictureSize * pixdeck::kPictureSize;
// Above every colour of heavy_picture(), so that these codes never match a pixel.
constexpr pixdeck::ColourValue kFillerBase = 1'000'000;

// Steps of 16 take 0 to 15 up to 240, so red and green fit a byte and no two pixels share a
// colour.
pixdeck::ColourValue pixel_colour(int x, int y) { return pixdeck::colour_value(x * 16, y * 16, 7); }

}  // namespace

pixdeck::PicturePixels heavy_picture() {
    pixdeck::PicturePixels pixels;
    for (int y = 0; y < pixdeck::kPictureSize; ++y) {
        for (int x = 0; x < pixdeck::kPictureSize; ++x) pixels.set(x, y, pixel_colour(x, y));
    }
    return pixels;
}

std::vector<pixdeck::TableRow> heavy_table_rows() {
    std::vector<pixdeck::TableRow> rows;
    rows.reserve(pixdeck::kMaxRows);
    // Leaves room for the picture: 32,767 - 256 = 32,511 filler rows.
    for (int i = 0; i < pixdeck::kMaxRows - kPixelCount; ++i) {
        rows.push_back({pixdeck::colour_code(kFillerBase + i), std::to_string(i % 251)});
    }
    for (int y = 0; y < pixdeck::kPictureSize; ++y) {
        for (int x = 0; x < pixdeck::kPictureSize; ++x) {
            // Texts run from 0 to 255; pixel (15, 15) gives the last row.
            rows.push_back({pixdeck::colour_code(pixel_colour(x, y)),
                            std::to_string(y * pixdeck::kPictureSize + x)});
        }
    }
    return rows;
}

}  // namespace bench
