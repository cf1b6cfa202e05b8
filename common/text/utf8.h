// UTF-8 as both programs write it: standard C++ only, so that the cores include it too.
#pragma once

namespace common {

// Appends code point `code` (at most 0x10FFFF) to `out` as UTF-8: `out` is any byte string that
// takes a char with +=, a std::string or a QByteArray.
template <typename Bytes>
void append_utf8(Bytes& out, char32_t code) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (code < 0x80) {
        out += byte(code);
    } else if (code < 0x800) {
        out += byte(0xC0 | (code >> 6));
        out += byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += byte(0xE0 | (code >> 12));
        out += byte(0x80 | ((code >> 6) & 0x3F));
        out += byte(0x80 | (code & 0x3F));
    } else {
        out += byte(0xF0 | (code >> 18));
        out += byte(0x80 | ((code >> 12) & 0x3F));
        out += byte(0x80 | ((code >> 6) & 0x3F));
        out += byte(0x80 | (code & 0x3F));
    }
}

}  // namespace common
