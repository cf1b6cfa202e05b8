// The palette indices of a GIF's first picture, which the toolkit's reader turns into colours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pixdeck {

// A picture as palette indices: each pixel's index, row by row, and the palette's colours as
// 0xRRGGBB; or why the bytes give none (then no pixels).
struct GifIndices {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indices;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Whether the bytes start as a GIF does.
bool is_gif(std::string_view bytes);

// A GIF of more pixels than this, 4096 x 4096, is refused before its data is decoded.
inline constexpr long long kMaxGifPixels = 4096LL * 4096;

// Decodes the first picture of a GIF: its own palette, else the file's. A first picture that
// leaves part of the screen uncovered is refused, since those pixels have no index of their own,
// and so is one of more than kMaxGifPixels. Time is linear in the bytes and the pixels.
GifIndices read_gif_indices(std::string_view bytes);

}  // namespace pixdeck
