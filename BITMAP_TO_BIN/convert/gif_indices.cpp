/*
 * Walks a GIF's blocks up to its first image and decodes that image into one palette index per
 * pixel. read_gif_indices drives one Bytes cursor from the header on, so every helper must consume
 * exactly its own part before the next one reads. Reads past the end yield zeros and set a flag
 * that is checked later. Each failure returns a fresh result holding just an error.
 */
#include "gif_indices.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace pixdeck {

namespace {

constexpr int kMaxCodeBits = 12;

// The bytes read in order, with a flag once a read ran past the end.
class Bytes {
  public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

    int byte() {
        if (at_ >= bytes_.size()) {
            past_end_ = true;
            return 0;
        }
        // Plain char may be signed; without the cast a byte such as 0xFF would come back as -1.
        return static_cast<unsigned char>(bytes_[at_++]);
    }
    int word() {
        // The low byte is read in its own statement because the operands of | have no fixed order.
        // Bytes 0x40 0x01 give 320.
        const int low = byte();
        return low | byte() << 8;
    }
    void skip(std::size_t count) {
        // A count larger than what is left sets the flag and leaves the cursor at the end.
        if (count > bytes_.size() - std::min(at_, bytes_.size())) past_end_ = true;
        at_ = std::min(bytes_.size(), at_ + count);
    }
    // Passes over data sub-blocks up to the empty one that ends them.
    void skip_sub_blocks() {
        for (int size = byte(); size != 0 && !past_end_; size = byte()) skip(size);
    }
    bool past_end() const { return past_end_; }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool past_end_ = false;
};

std::vector<std::uint32_t> read_palette(Bytes& in, int packed) {
    // The low three bits n stand for 2^(n+1) colours, so n = 7 gives 256 entries of three bytes
    // each.
    std::vector<std::uint32_t> palette(std::size_t{1} << ((packed & 7) + 1));
    for (std::uint32_t& colour : palette) {
        const std::uint32_t red = in.byte();
        const std::uint32_t green = in.byte();
        colour = red << 16 | green << 8 | static_cast<std::uint32_t>(in.byte());
    }
    return palette;
}

// The LZW codes of an image's data sub-blocks decoded into `count` indices; false when the data
// is broken or gives fewer.
bool decode_lzw(Bytes& in, int min_code_size, std::size_t count, std::vector<std::uint8_t>& out) {
    // At most 8 bits keeps each root index within the uint8_t output.
    if (min_code_size < 2 || min_code_size > 8) return false;
    constexpr int kCodes = 1 << kMaxCodeBits;
    const int clear = 1 << min_code_size;
    const int end = clear + 1;
    // Each code's string as the code of the string before it and its last index; roots are the
    // codes below `clear`, strings of one index.
    std::array<std::uint16_t, kCodes> prefix{};
    std::array<std::uint8_t, kCodes> last{};
    std::array<std::uint8_t, kCodes> first{};
    for (int code = 0; code < clear; ++code) {
        last[code] = first[code] = static_cast<std::uint8_t>(code);
    }
    std::array<std::uint8_t, kCodes> string{};
    int code_bits = min_code_size + 1;
    int next = end + 1;
    int previous = -1;
    std::uint32_t bits = 0;
    int held = 0;
    // Applies one code to the table and the output; false means the code cannot occur at this
    // point.
    const auto take = [&](int code) {
        if (code == clear) {
            code_bits = min_code_size + 1;
            next = end + 1;
            previous = -1;
            return true;
        }
        if (previous < 0) {
            // With no string before it, the code must be a root, as there is nothing to extend.
            // This holds at the start and after each clear code.
            if (code >= clear) return false;
            out.push_back(last[code]);
            previous = code;
            return true;
        }
        // A code may be at most the one being made now. With 2-bit roots, code 1 and then 6 (the
        // first free code) makes 6 from string 1 plus its own first index, giving 1 1 1 in all.
        if (code > next || code == end) return false;
        if (next < kCodes) {
            // The string before, then the first index of this code's string (of the new string
            // itself when the code is the one being made).
            prefix[next] = static_cast<std::uint16_t>(previous);
            first[next] = first[previous];
            last[next] = code == next ? first[previous] : first[code];
            ++next;
            // Codes widen as soon as the next free one needs another bit: at 8, from 3 bits to 4.
            // At 12 bits the width stays, and a full table stays as it is until a clear code.
            if (next == (1 << code_bits) && code_bits < kMaxCodeBits) ++code_bits;
        }
        std::size_t length = 0;
        int c = code;
        // Following prefixes yields the string backwards, so it is stacked here and popped into
        // the output. Each prefix is a lower code than its own, so the walk ends and fits the
        // buffer.
        while (c > end) {
            string[length++] = last[c];
            c = prefix[c];
        }
        string[length++] = last[c];
        while (length > 0 && out.size() < count) out.push_back(string[--length]);
        previous = code;
        return true;
    };
    bool ended = false;
    for (int size = in.byte(); size != 0 && !in.past_end(); size = in.byte()) {
        for (int i = 0; i < size; ++i) {
            // The bits and their count outlive a sub-block, since a code may straddle two of them.
            bits |= static_cast<std::uint32_t>(in.byte()) << held;
            held += 8;
            while (!ended && held >= code_bits) {
                const int code = static_cast<int>(bits & ((1u << code_bits) - 1));
                bits >>= code_bits;
                held -= code_bits;
                if (code == end) {
                    ended = true;
                    break;
                }
                if (!take(code)) return false;
            }
        }
    }
    return !in.past_end() && out.size() == count;
}

}  // namespace

bool is_gif(std::string_view bytes) {
    return bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a");
}

GifIndices read_gif_indices(std::string_view bytes) {
    GifIndices gif;
    if (!is_gif(bytes)) return {0, 0, {}, {}, "it is no GIF"};
    Bytes in(bytes);
    in.skip(6);
    gif.width = in.word();
    gif.height = in.word();
    const int screen = in.byte();
    // The background colour and the pixel aspect ratio play no part in the indices.
    in.skip(2);
    if (screen & 0x80) gif.palette = read_palette(in, screen);
    while (!in.past_end()) {
        const int block = in.byte();
        // An extension is a label byte and sub-blocks, passed over unread.
        if (block == 0x21) {
            in.byte();
            in.skip_sub_blocks();
            continue;
        }
        // Anything but an image descriptor, the trailer included, ends the search without a
        // picture.
        if (block != 0x2C) break;
        const int left = in.word();
        const int top = in.word();
        const int width = in.word();
        const int height = in.word();
        const int packed = in.byte();
        if (left != 0 || top != 0 || width != gif.width || height != gif.height) {
            return {0, 0, {}, {}, "its first frame covers only part of the picture"};
        }
        // Two 16-bit sides can multiply to more than an int holds, hence long long.
        if (static_cast<long long>(width) * height > kMaxGifPixels) {
            return {0,
                    0,
                    {},
                    {},
                    "it is " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels, more than can be read"};
        }
        if (packed & 0x80) gif.palette = read_palette(in, packed);
        if (gif.palette.empty()) return {0, 0, {}, {}, "it has no palette"};
        const int min_code_size = in.byte();
        std::vector<std::uint8_t> decoded;
        const std::size_t count = static_cast<std::size_t>(width) * height;
        decoded.reserve(count);
        if (!decode_lzw(in, min_code_size, count, decoded)) {
            return {0, 0, {}, {}, "its picture data is broken"};
        }
        if ((packed & 0x40) == 0) {
            gif.indices = std::move(decoded);
            return gif;
        }
        // Interlaced rows come every 8th from 0, every 8th from 4, every 4th from 2, then
        // every 2nd from 1.
        gif.indices.assign(count, 0);
        // Counts the rows as stored, while y is where each belongs: for height 10 the stored rows
        // go to 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        std::size_t row = 0;
        for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int y = start; y < height; y += step, ++row) {
                std::copy_n(decoded.begin() + static_cast<std::ptrdiff_t>(row * width), width,
                            gif.indices.begin() + static_cast<std::ptrdiff_t>(y) * width);
            }
        }
        return gif;
    }
    return {0, 0, {}, {}, "it holds no picture"};
}

}  // namespace pixdeck
