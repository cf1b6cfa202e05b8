// Feeds arbitrary bytes, as a GIF, to the palette index reader. A read that succeeds gives one
// index for every pixel of a picture of at most kMaxGifPixels; one that fails gives none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gif_indices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const pixdeck::GifIndices gif = pixdeck::read_gif_indices(bytes);
    if (!gif.ok()) {
        if (!gif.indices.empty()) __builtin_trap();
        return 0;
    }
    const auto pixels = static_cast<std::size_t>(gif.width) * static_cast<std::size_t>(gif.height);
    if (pixels > static_cast<std::size_t>(pixdeck::kMaxGifPixels)) __builtin_trap();
    if (gif.indices.size() != pixels || gif.palette.empty()) __builtin_trap();
    return 0;
}
