/*
 * Lays out half-size fields in up to eight columns and writes a label under each. The size is
 * worked out and checked first, then the fields are painted through one QPainter, and last the
 * labels are set pixel by pixel. A null image comes back when the sheet is over the limit or
 * cannot be allocated.
 */
#include "level_sheet.h"

#include <QPainter>
#include <algorithm>

#include "field_picture.h"
#include "sheet_font.h"

namespace mazeplot {

namespace {

constexpr int kTileWidth = kFieldWidth / kSheetScale;    // 320
constexpr int kTileHeight = kFieldHeight / kSheetScale;  // 232
// Two blank pixels above the glyphs and two below: 13 + 4 = 17.
constexpr int kLabelHeight = kGlyphHeight + 4;
constexpr int kLabelChars = kTileWidth / kGlyphWidth;  // what fits under a field
constexpr qint64 kSheetPixelLimit = qint64{128} * 1024 * 1024;

// Writes `label` into `sheet` from (left, top), cut with "..." where it is wider than a field.
void draw_label(QImage& sheet, const std::string& label, int left, int top) {
    std::string shown = label;
    // 320 / 7 leaves room for 45 characters, so a label of 50 shows its first 42 and the dots.
    // Bytes are counted, not decoded characters.
    if (static_cast<int>(shown.size()) > kLabelChars) {
        shown = shown.substr(0, static_cast<std::size_t>(kLabelChars - 3)) + "...";
    }
    const QRgb ink = qRgb(0, 0, 0);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int x0 = left + static_cast<int>(i) * kGlyphWidth;
        for (int y = 0; y < kGlyphHeight; ++y) {
            for (int x = 0; x < kGlyphWidth; ++x) {
                if (glyph_pixel(shown[i], x, y)) sheet.setPixel(x0 + x, top + y, ink);
            }
        }
    }
}

}  // namespace

QImage render_sheet(const std::vector<SheetLevel>& levels) {
    const int count = static_cast<int>(levels.size());
    const int columns = std::clamp(count, 1, kSheetColumns);
    // Rounds up: 10 levels take 8 columns and (10 + 7) / 8 = 2 rows. An empty list still gives one
    // blank row.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int width = kSheetGap + columns * (kTileWidth + kSheetGap);
    const qint64 height = kSheetGap + qint64{rows} * (kTileHeight + kLabelHeight + kSheetGap);
    // Worked out in 64 bits, so a long list is refused before the height is narrowed to int. At
    // the full width of 2,632 pixels, 198 rows fit and 199 do not.
    if (height * width > kSheetPixelLimit) {
        return {};
    }
    QImage sheet(width, static_cast<int>(height), QImage::Format_RGB32);
    if (sheet.isNull()) {
        return sheet;
    }
    sheet.fill(qRgb(255, 255, 255));
    const auto place = [columns](int i) {
        return QPoint(kSheetGap + (i % columns) * (kTileWidth + kSheetGap),
                      kSheetGap + (i / columns) * (kTileHeight + kLabelHeight + kSheetGap));
    };
    if (count > 0) {
        // One set of cell pictures and one field, drawn afresh for each level.
        const ImageList pictures;
        // The constructor already draws the first level, so the loop calls set_grid from the
        // second on.
        FieldPicture field(*levels.front().grid, pictures);
        QPainter painter(&sheet);
        for (int i = 0; i < count; ++i) {
            if (i > 0) field.set_grid(*levels[static_cast<std::size_t>(i)].grid);
            painter.drawImage(place(i),
                              field.image().scaled(kTileWidth, kTileHeight, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation));
        }
    }
    for (int i = 0; i < count; ++i) {
        const QPoint at = place(i);
        draw_label(sheet, levels[static_cast<std::size_t>(i)].label, at.x(),
                   at.y() + kTileHeight + 2);
    }
    return sheet;
}

}  // namespace mazeplot
