/*
 * Feeds short texts to read_xml and read_json and checks the tree or the error message that comes
 * back. Values are checked twice where it matters: decoded, and as the stretch of source text that
 * their begin and end offsets cut out. The two writers, xml_escaped and json_quoted, are tested by
 * reading their output back. The tests share no state, so their order is free.
 */
#include <gtest/gtest.h>

#include "json_tree.h"
#include "xml_tree.h"

namespace mazeplot {
namespace {

TEST(XmlTree, KeepsTheOffsetsOfValuesAndContent) {
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!-- c -->\n<map a=\"x &amp; y\" "
        "b='2'><data>1,2</data><e/></map>\n";
    const XmlDocument document = read_xml(text);
    ASSERT_TRUE(document.ok()) << document.error;
    const XmlAttribute* a = document.root.attribute("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->value, "x & y");
    // The offsets span the raw spelling without its quotes, 9 characters here, while the decoded
    // value has 5; neither length can be worked out from the other.
    EXPECT_EQ(text.substr(a->value_begin, a->value_end - a->value_begin), "x &amp; y");
    const XmlElement* data = document.root.child("data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(text.substr(data->content_begin, data->content_end - data->content_begin), "1,2");
    EXPECT_TRUE(document.root.child("e")->self_closing);
}

TEST(XmlTree, SaysWhatIsWrongAndWhere) {
    const struct {
        const char* text;
        const char* error;
        int line;
    } cases[] = {
        {"<map>\n<layer>\n</map>", "</map> closes <layer>", 3},
        {"<map a=\"1\" a=\"2\"/>", "the attribute \"a\" twice", 1},
        {"<map a=1/>", "an attribute value without quotes", 1},
        {"<map>&nbsp;</map>", "an unknown entity \"&nbsp;\"", 1},
        {"<map>&#0;</map>", "a character reference that names no character", 1},
        {"<map>\n\n<!-- open", "a comment that never ends", 3},
        {"<map/><map/>", "text after the root element", 1},
        {"", "no root element", 1},
        {"<map>", "the element <map> never ends", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const XmlDocument document = read_xml(c.text);
        EXPECT_EQ(document.error, c.error);
        EXPECT_EQ(place_of(c.text, document.error_offset).line, c.line);
    }
}

TEST(XmlTree, RefusesNestingDeeperThanAnyMap) {
    std::string text;
    // No element is ever closed, so the depth limit must stop the reader before it reaches the end
    // of the text and reports a missing end tag.
    for (int i = 0; i < 100000; ++i) text += "<a>";
    EXPECT_EQ(read_xml(text).error, "elements nested deeper than 200");
}

TEST(XmlTree, EscapesWhatAnAttributeCannotHoldAsItIs) {
    // A raw tab in an attribute value is read as a space under the XML rules, so the tab has to be
    // escaped along with the markup characters.
    const std::string label = "A&B<\"C\">\tD";
    const XmlDocument document = read_xml("<p v=\"" + xml_escaped(label) + "\"/>");
    ASSERT_TRUE(document.ok()) << document.error;
    EXPECT_EQ(document.root.attribute("v")->value, label);
}

TEST(JsonTree, KeepsTheRangeOfEveryValue) {
    const std::string text = "{ \"a\" : [1, 22 ,3], \"s\":\"x\\u00e9\\n\" }";
    const JsonDocument document = read_json(text);
    ASSERT_TRUE(document.ok()) << document.error;
    const JsonValue* a = document.root.member("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->items.size(), 3u);
    EXPECT_EQ(text.substr(a->items[1].begin, a->items[1].end - a->items[1].begin), "22");
    const JsonValue* s = document.root.member("s");
    EXPECT_EQ(s->text, "x\xC3\xA9\n");
    // Unlike an XML attribute's range, a JSON string's range includes its quotes.
    EXPECT_EQ(text.substr(s->begin, s->end - s->begin), "\"x\\u00e9\\n\"");
}

TEST(JsonTree, SaysWhatIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"a\":1,}", "an object member without a quoted name"},
        {"[1 2]", "an array that goes on without \",\" or \"]\""},
        {"\"abc", "a string that never ends"},
        {"\"\\x\"", "an unknown escape in a string"},
        {"\"\\ud800\"", "a \\u escape with half a character"},
        {"{} x", "text after the end of the JSON value"},
        {"tru", "an unknown word where a JSON value belongs"},
        {"", "the text ends where a JSON value belongs"},
        {"-", "a number without digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_json(c.text).error, c.error);
    }
    EXPECT_EQ(read_json(std::string(100000, '[')).error, "values nested deeper than 200");
}

TEST(JsonTree, QuotesWhatItReadsBack) {
    // The space after \x01 also ends that C++ escape, which would otherwise take in hex digits
    // that follow it.
    const std::string text = "a\"b\\c\n\t\x01 \xC3\xA9";
    EXPECT_EQ(read_json(json_quoted(text)).root.text, text);
}

}  // namespace
}  // namespace mazeplot
