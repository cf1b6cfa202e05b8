/*
 * Checks the XML and JSON readers on short texts written out in full. Each test parses one text
 * and looks at two things: the decoded values, and the offsets that lead back into the source,
 * which is why so many expectations cut a piece out of `text`. Other tests feed in broken or very
 * deeply nested input and compare the exact error. The escaping functions are tested through the
 * readers, by writing a string and reading it back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
    // The offsets frame the value as written, without its quotes and before decoding: 9 characters
    // here against 5 in the value.
    EXPECT_EQ(text.substr(a->value_begin, a->value_end - a->value_begin), "x &amp; y");
    const std::optional<XmlElement> data = document.root.child("data");
    ASSERT_TRUE(data);
    // The content runs from behind the start tag up to the end tag, with neither included.
    EXPECT_EQ(text.substr(data->content_begin, data->content_end() - data->content_begin), "1,2");
    ASSERT_TRUE(document.root.child("e"));
    EXPECT_TRUE(document.root.child("e")->self_closing);
    EXPECT_FALSE(document.root.child("f"));
}

// Children are found by stepping over what stands before them: markup inside comments, CDATA,
// processing instructions and attribute values is no element.
TEST(XmlTree, StepsOverMarkupToTheChildElements) {
    const std::string text =
        "<map><!-- <x/> --><![CDATA[</map><y/>]]><?pi <z/>?>a&amp;b"
        "<c k=\"&lt;/map&gt;\"><d/></c>t<e/></map>";
    const XmlDocument document = read_xml(text);
    ASSERT_TRUE(document.ok()) << document.error;
    std::vector<std::string> names;
    for (const XmlElement& child : document.root.children()) {
        names.push_back(child.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"c", "e"}));
    // CDATA counts as text and is taken literally, &amp; is decoded, and the comment and the
    // processing instruction add nothing.
    EXPECT_EQ(document.root.text(), "</map><y/>a&bt");
    // The root mixes a comment, CDATA, a processing instruction and an entity into its content.
    // Element c below holds just a child element and counts as plain.
    EXPECT_FALSE(document.root.plain_content());
    EXPECT_TRUE(document.root.has_children());
    // The closing </map> is 6 characters long and ends the text.
    EXPECT_EQ(document.root.content_end(), text.size() - 6);
    const std::optional<XmlElement> c = document.root.child("c");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->attribute("k")->value, "</map>");
    EXPECT_TRUE(c->plain_content());
    EXPECT_EQ(text.substr(c->content_end(), 4), "</c>");
    ASSERT_TRUE(c->child("d"));
    EXPECT_FALSE(c->child("d")->has_children());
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
    // None of the elements is closed, so the depth has to be refused on the way down, before the
    // missing ends are noticed. A reader that calls itself for each level could otherwise run out
    // of stack.
    for (int i = 0; i < 100000; ++i) text += "<a>";
    EXPECT_EQ(read_xml(text).error, "elements nested deeper than 200");
}

TEST(XmlTree, EscapesWhatAnAttributeCannotHoldAsItIs) {
    // The tab matters: XML turns a raw tab in an attribute into a space, so it only survives as a
    // character reference.
    const std::string label = "A&B<\"C\">\tD";
    const std::string text = "<p v=\"" + xml_escaped(label) + "\"/>";
    const XmlDocument document = read_xml(text);
    ASSERT_TRUE(document.ok()) << document.error;
    EXPECT_EQ(document.root.attribute("v")->value, label);
}

TEST(JsonTree, KeepsTheRangeOfEveryValue) {
    const std::string text = "{ \"a\" : [1, 22 ,3], \"s\":\"x\\u00e9\\n\" }";
    const JsonDocument document = read_json(text);
    ASSERT_TRUE(document.ok()) << document.error;
    const std::optional<JsonValue> a = document.root.member("a");
    ASSERT_TRUE(a);
    std::vector<std::string> items;
    // Each range covers the bare value: the blank behind 22 belongs to neither neighbour.
    for (const JsonValue& item : a->items()) {
        items.push_back(text.substr(item.begin, item.end - item.begin));
    }
    EXPECT_EQ(items, (std::vector<std::string>{"1", "22", "3"}));
    const std::optional<JsonValue> s = document.root.member("s");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text(), "x\xC3\xA9\n");
    EXPECT_EQ(text.substr(s->begin, s->end - s->begin), "\"x\\u00e9\\n\"");
    EXPECT_FALSE(document.root.member("t"));
}

// Values are found by stepping over the ones before them: brackets, quotes and backslashes
// inside strings must not end a value early or late.
TEST(JsonTree, StepsOverStringsThatHoldBracketsAndQuotes) {
    const std::string text =
        "{\"x\":\"a\\\"]}[\\\\\", \"y\":[{\"z\":\"}\"},[]] , \"n\":-1.5e3,\"b\":true,\"e\":[ ]}";
    const JsonDocument document = read_json(text);
    ASSERT_TRUE(document.ok()) << document.error;
    ASSERT_TRUE(document.root.member("x"));
    // The escaped quote must not end the string, but the quote behind the two backslashes must, as
    // they are one escaped backslash.
    EXPECT_EQ(document.root.member("x")->text(), "a\"]}[\\");
    const std::optional<JsonValue> y = document.root.member("y");
    ASSERT_TRUE(y);
    std::vector<JsonValue::Type> types;
    for (const JsonValue& item : y->items()) {
        types.push_back(item.type);
        if (item.type == JsonValue::Type::Object) {
            ASSERT_TRUE(item.member("z"));
            EXPECT_EQ(item.member("z")->text(), "}");
        }
    }
    EXPECT_EQ(types, (std::vector{JsonValue::Type::Object, JsonValue::Type::Array}));
    ASSERT_TRUE(document.root.member("n"));
    // -1500 has an exact double, so plain equality will do.
    EXPECT_EQ(document.root.member("n")->number(), -1500.0);
    ASSERT_TRUE(document.root.member("b"));
    EXPECT_TRUE(document.root.member("b")->boolean());
    ASSERT_TRUE(document.root.member("e"));
    // A blank between the brackets makes no item.
    EXPECT_TRUE(document.root.member("e")->items().empty());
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
    // The same limit as for XML, again reached long before the end of the text shows that nothing
    // was closed.
    EXPECT_EQ(read_json(std::string(100000, '[')).error, "values nested deeper than 200");
}

TEST(JsonTree, QuotesWhatItReadsBack) {
    // JSON allows no raw control characters in a string, so the line break, the tab and the byte 1
    // must be written as escapes; the two UTF-8 bytes must come back unchanged.
    const std::string text = "a\"b\\c\n\t\x01 \xC3\xA9";
    EXPECT_EQ(read_json(json_quoted(text)).root.text(), text);
}

}  // namespace
}  // namespace mazeplot
