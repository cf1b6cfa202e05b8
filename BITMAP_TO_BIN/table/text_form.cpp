#include "text_form.h"

#include <array>

#include "common/text/utf8.h"

namespace pixdeck {

namespace {

using common::append_utf8;

// Windows-1252 from 0x80 to 0x9F; the rest of the code page is Latin-1, byte = code point.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Byte 0x80 takes entry 0, U+20AC; 0xE9 lies outside the table and stays U+00E9.
char32_t windows_1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kWindows1252High[byte - 0x80];
    return byte;
}

// The limits must match those in append_utf8, since shown_size relies on them to give the exact
// length of what shown_text writes.
std::size_t utf8_size(char32_t code_point) {
    if (code_point < 0x80) return 1;
    if (code_point < 0x800) return 2;
    if (code_point < 0x10000) return 3;
    return 4;
}

// The length of the well-formed UTF-8 sequence that starts at pos, or 0 when none does.
std::size_t sequence_at(std::string_view bytes, std::size_t pos) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[pos + i]); };
    // Read without a bounds check, so pos must be less than bytes.size(), as the callers' loops
    // ensure.
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // The range of the second byte narrows for the leads whose plain range would let an
    // overlong form, a surrogate or a code point above U+10FFFF through.
    unsigned char second_min = 0x80;
    unsigned char second_max = 0xBF;
    // C0 and C1 could only begin overlong forms, so they end in the 0 below, as do continuation
    // bytes and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 9F BF would be an overlong U+07FF, and ED A0 80 the surrogate U+D800.
        if (lead == 0xE0) second_min = 0xA0;
        if (lead == 0xED) second_max = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 8F BF BF would be an overlong U+FFFF, and F4 90 80 80 would be U+110000.
        if (lead == 0xF0) second_min = 0x90;
        if (lead == 0xF4) second_max = 0x8F;
    } else {
        return 0;
    }
    // Must come before the bytes after the lead are read, because a sequence may be cut off by the
    // end of the text.
    if (bytes.size() - pos < length) return 0;
    if (at(1) < second_min || at(1) > second_max) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

bool is_utf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = sequence_at(bytes, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

// The bytes C3 A9 alone show as one character, U+00E9; followed by a lone E9 the text is no longer
// UTF-8, and the same two bytes show as U+00C3 and U+00A9.
std::string shown_text(std::string_view bytes) {
    if (is_utf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(shown_size(bytes));
    for (const char c : bytes) append_utf8(out, windows_1252(static_cast<unsigned char>(c)));
    return out;
}

std::size_t shown_size(std::string_view bytes) {
    if (is_utf8(bytes)) return bytes.size();
    std::size_t size = 0;
    for (const char c : bytes) size += utf8_size(windows_1252(static_cast<unsigned char>(c)));
    return size;
}

std::size_t shown_length(std::string_view bytes) {
    // In Windows-1252 each byte is one character, so the byte count is the length.
    if (!is_utf8(bytes)) return bytes.size();
    std::size_t length = 0;
    for (const char c : bytes) {
        // Every code point has exactly one byte that is no continuation byte.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;
    }
    return length;
}

std::string stored_text(std::string_view typed) {
    if (is_utf8(typed)) return std::string(typed);
    std::string out;
    // A replacement character takes three bytes in place of one, so the two extra bytes leave room
    // for one bad byte; with more, the string grows.
    out.reserve(typed.size() + 2);
    for (std::size_t pos = 0; pos < typed.size();) {
        const std::size_t length = sequence_at(typed, pos);
        if (length == 0) {
            append_utf8(out, kReplacementCharacter);
            // Steps over one byte only, so that good text right after a broken sequence survives:
            // E2 82 41 gives two replacement characters and then "A".
            ++pos;
        } else {
            out.append(typed.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

// Removes one mark at most, and the result still points into the caller's bytes.
std::string_view without_byte_order_mark(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

}  // namespace pixdeck
