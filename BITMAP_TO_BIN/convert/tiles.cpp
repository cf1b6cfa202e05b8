#include "tiles.h"

#include "missing_colours.h"

namespace pixdeck {

bool cuts_into_tiles(int width, int height) {
    return width >= 0 && height >= 0 && width % kPictureSize == 0 && height % kPictureSize == 0;
}

std::vector<TileOrigin> tile_origins(int width, int height) {
    std::vector<TileOrigin> origins;
    if (!cuts_into_tiles(width, height)) return origins;
    origins.reserve(static_cast<std::size_t>(width / kPictureSize) *
                    static_cast<std::size_t>(height / kPictureSize));
    for (int y = 0; y < height; y += kPictureSize) {
        for (int x = 0; x < width; x += kPictureSize) origins.push_back({x, y});
    }
    return origins;
}

std::string tile_comment_line(std::size_t tile, TileOrigin origin) {
    return "; tile " + std::to_string(tile) + " at " + std::to_string(origin.x) + ", " +
           std::to_string(origin.y) + "\r\n";
}

SheetResult make_sheet_db_lines(const std::vector<TileOrigin>& origins, const TilePixels& pixels,
                                const ColourTable& table, bool with_comments) {
    SheetResult result;
    MissingColours missing;
    for (std::size_t tile = 0; tile < origins.size(); ++tile) {
        const TileOrigin origin = origins[tile];
        const PicturePixels tile_pixels = pixels(origin);
        DbResult lines = make_shown_db_lines(tile_pixels, table);
        if (lines.missing) {
            missing.collect(tile_pixels, origin.x, origin.y, table);
            continue;
        }
        if (!lines.refusal.empty()) return {{}, {}, std::move(lines.refusal)};
        // Once a colour is missing there is no text to build, only the other colours to find.
        if (!missing.empty()) continue;
        const std::string comment = with_comments ? tile_comment_line(tile, origin) : "";
        if (result.text.size() + comment.size() + lines.text.size() > kMaxSheetTextBytes) {
            return {{},
                    {},
                    "the DB lines of the tiles would take more than " +
                        std::to_string(kMaxSheetTextBytes / (1024 * 1024)) +
                        " MB. Nothing was written; shorten the replacement texts of the "
                        "picture's colours."};
        }
        result.text += comment;
        result.text += lines.text;
    }
    if (!missing.empty()) return {{}, missing.messages(), {}};
    return result;
}

}  // namespace pixdeck
