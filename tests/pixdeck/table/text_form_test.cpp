/*
 * Checks how stored bytes become text to show and how typed text becomes bytes to store.
 * shown_text keeps valid UTF-8 and otherwise converts the whole text from Windows-1252; shown_size
 * and shown_length must agree with it in bytes and characters. stored_text must give back typed
 * UTF-8 unchanged, so that showing it again returns what was typed.
 */
#include "text_form.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pixdeck {
namespace {

struct ShownCase {
    const char* why;
    std::string bytes;
    std::string shown;  // UTF-8
    // Counts characters and not bytes: the four-byte UTF-8 case has length 1.
    std::size_t length;
};

// One bad sequence decides for the whole text: C3 A9 E9 shows as three characters, although C3 A9
// alone would be one. A sequence cut short does the same, so a, E2, 82 becomes three characters in
// six bytes.
TEST(ShownText, Utf8AsItIsAnythingElseWholeAsWindows1252) {
    const ShownCase cases[] = {
        {"empty", "", "", 0},
        {"ASCII", "16777215", "16777215", 8},
        {"UTF-8 two-byte", "caf\xc3\xa9", "caf\xc3\xa9", 4},
        {"UTF-8 four-byte", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", 1},
        {"UTF-8 byte order mark is text",
         "\xef\xbb\xbf"
         "1",
         "\xef\xbb\xbf"
         "1",
         2},
        {"Latin-1 range", "caf\xe9", "caf\xc3\xa9", 4},
        {"0xA0 and 0xFF", "\xa0\xff", "\xc2\xa0\xc3\xbf", 2},
        {"euro sign 0x80", "\x80", "\xe2\x82\xac", 1},
        {"0x8A, 0x99, 0x9F", "\x8a\x99\x9f", "\xc5\xa0\xe2\x84\xa2\xc5\xb8", 3},
        {"curly quotes 0x93 0x94", "\x93x\x94", "\xe2\x80\x9cx\xe2\x80\x9d", 3},
        {"undefined 0x81", "\x81", "\xc2\x81", 1},
        {"undefined 0x8D 0x8F 0x90 0x9D", "\x8d\x8f\x90\x9d", "\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d",
         4},
        {"valid and invalid in one text: the whole text", "\xc3\xa9\xe9",
         "\xc3\x83\xc2\xa9\xc3\xa9", 3},
        {"overlong slash", "\xc0\xaf", "\xc3\x80\xc2\xaf", 2},
        {"overlong three-byte", "\xe0\x80\xaf", "\xc3\xa0\xe2\x82\xac\xc2\xaf", 3},
        {"surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac", 3},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac", 4},
        {"sequence cut short at the end", "a\xe2\x82", "a\xc3\xa2\xe2\x80\x9a", 3},
        {"lone continuation byte", "\xa9", "\xc2\xa9", 1},
    };
    for (const ShownCase& c : cases) {
        EXPECT_EQ(shown_text(c.bytes), c.shown) << c.why;
        EXPECT_EQ(shown_size(c.bytes), c.shown.size()) << c.why;
        EXPECT_EQ(shown_length(c.bytes), c.length) << c.why;
        EXPECT_TRUE(is_utf8(shown_text(c.bytes))) << c.why;
    }
}

TEST(ShownText, EveryEightBitByteShowsAsItsOwnCharacter) {
    // No two bytes look alike and none becomes U+FFFD, so a shown text still tells every byte.
    std::set<std::string> seen;
    // An int counter can pass 0xFF and end the loop, which an unsigned char could not.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string shown = shown_text(std::string(1, static_cast<char>(byte)));
        EXPECT_EQ(shown_length(std::string(1, static_cast<char>(byte))), 1u) << byte;
        EXPECT_NE(shown, "\xef\xbf\xbd") << byte;
        EXPECT_TRUE(seen.insert(shown).second) << byte;
    }
}

TEST(StoredText, ATypedTextIsShownAsTyped) {
    // C3 83 C2 A9 is valid UTF-8 for two characters and must not be folded into one as if it had
    // been encoded twice.
    for (const std::string typed : {"", "0", "caf\xc3\xa9", "\xc3\x83\xc2\xa9", "\xc2\x81",
                                    "\xe2\x82\xac 5", "\xf0\x9f\x98\x80"}) {
        EXPECT_EQ(stored_text(typed), typed);
        EXPECT_EQ(shown_text(stored_text(typed)), typed);
    }
}

TEST(StoredText, AMalformedSequenceBecomesTheReplacementCharacter) {
    EXPECT_EQ(stored_text("a\xe9z"), "a\xef\xbf\xbdz");
    EXPECT_EQ(stored_text("\xc3\xa9\xc3"), "\xc3\xa9\xef\xbf\xbd");
    // Each of the three bytes is replaced on its own, while shown_text would read them as
    // Windows-1252.
    EXPECT_EQ(stored_text("\xed\xa0\x80"), "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
}  // namespace pixdeck
