#include "common/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

// The first and last code point of every length, where a wrong bound or shift shows.
TEST(Utf8, EncodesEveryLengthAtItsBounds) {
    const struct {
        char32_t code;
        std::string bytes;
    } cases[] = {
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        std::string out = "a";
        append_utf8(out, c.code);
        EXPECT_EQ(out, "a" + c.bytes);
    }
}

}  // namespace
}  // namespace common
