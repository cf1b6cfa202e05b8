/*
 * Checks an XML text in one full pass, then reads single elements again from their offsets when
 * they are asked for. read_xml runs a Parser that notes where each element starts and ends in a
 * CheckedText, and the root element shares ownership of that record with the children read from
 * it. The later readings start a new Parser at a known offset and do not look at its errors, so
 * they depend on the first pass having succeeded. Separate helpers escape text for an attribute
 * and turn an offset into a line and column.
 */
#include "xml_tree.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <utility>

#include "common/text/utf8.h"

namespace mazeplot {

namespace {

// Deeper nesting than any map needs; it keeps a hostile file from exhausting the stack.
constexpr int kDepthLimit = 200;
// More attributes than any element of a map has; each is compared with the others.
constexpr std::size_t kAttributeLimit = 100;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool is_name_char(char c) {
    return !is_space(c) && c != '<' && c != '>' && c != '/' && c != '=' && c != '"' && c != '\'' &&
           c != '&' && c != '\0';
}

// A cursor over the text that keeps the first fault it meets. It is used in two ways: run() checks
// a whole text, while move_to() followed by start_tag() or content() reads one element of a text
// that already passed.
class Parser {
  public:
    explicit Parser(std::string_view text, CheckedText* checked = nullptr)
        : text_(text), checked_(checked) {}

    XmlDocument run() {
        XmlDocument document;
        // A byte-order mark may open the file.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            // The mark is skipped but still counted, so offsets stay relative to the first byte of
            // the file.
            pos_ = 3;
        }
        bool have_root = false;
        std::size_t root = 0;
        while (ok()) {
            skip_space();
            if (at_end()) {
                break;
            }
            if (looking_at("<?")) {
                skip_past("?>", "a processing instruction that never ends");
            } else if (looking_at("<!--")) {
                skip_past("-->", "a comment that never ends");
            } else if (looking_at("<!DOCTYPE")) {
                skip_doctype();
            } else if (peek() == '<' && !have_root) {
                root = pos_;
                XmlElement checked;
                element(checked, 0);
                have_root = true;
            } else {
                // A second root lands here too: in "<a/><b/>" the "<b/>" is reported as text after
                // the root element.
                fail(have_root ? "text after the root element" : "text before the root element");
            }
        }
        if (ok() && !have_root) {
            fail("no root element");
        }
        document.error = error_;
        document.error_offset = error_offset_;
        if (ok() && checked_ != nullptr) {
            // Elements are noted as they end, so in "<a><b/></a>" b, at bytes 3 to 7, is noted
            // before a, at bytes 0 to 11. Sorting has to wait until all are in.
            checked_->sort();
        }
        root_ = root;
        return document;
    }

  private:
    bool ok() const { return error_.empty(); }
    bool at_end() const { return pos_ >= text_.size(); }
    char peek() const { return at_end() ? '\0' : text_[pos_]; }
    // Near the end substr gives fewer bytes, which compare unequal, so no length check is needed;
    // pos_ must not lie past the end of the text.
    bool looking_at(std::string_view what) const { return text_.substr(pos_, what.size()) == what; }

    // Later faults are dropped because they tend to follow from the first: a missing attribute
    // name also runs into the missing "=" fault. The offset is taken from pos_ at the call, so
    // pos_ has to stand at the place to report.
    void fail(std::string message) {
        if (ok()) {
            error_ = std::move(message);
            error_offset_ = pos_ < text_.size() ? pos_ : text_.size();
        }
    }

    void skip_space() {
        while (!at_end() && is_space(text_[pos_])) {
            ++pos_;
        }
    }

    void skip_past(std::string_view end, const char* unterminated) {
        const std::size_t found = text_.find(end, pos_ + 2);
        if (found == std::string_view::npos) {
            fail(unterminated);
            return;
        }
        pos_ = found + end.size();
    }

    // The count of brackets keeps a ">" inside the internal subset from ending the declaration: in
    // "<!DOCTYPE map [<!ELEMENT map ANY>]>" the first ">" is met at count 1, the last at 0. What
    // is declared is dropped, so entity() does not know entities defined there.
    void skip_doctype() {
        int brackets = 0;
        for (++pos_; !at_end(); ++pos_) {
            const char c = text_[pos_];
            brackets += c == '[';
            brackets -= c == ']';
            if (c == '>' && brackets <= 0) {
                ++pos_;
                return;
            }
        }
        fail("a document type declaration that never ends");
    }

    std::string name() {
        const std::size_t begin = pos_;
        while (!at_end() && is_name_char(text_[pos_])) {
            ++pos_;
        }
        if (begin == pos_) {
            fail("a name is missing");
        }
        return std::string(text_.substr(begin, pos_ - begin));
    }

    // Resolves the entity at pos_ ("&...;") into `out`.
    void entity(std::string& out) {
        const std::size_t end = text_.find(';', pos_);
        // The ";" may stand at most 12 bytes after the "&"; the longest plain reference,
        // "&#x10FFFF;", needs 9. pos_ moves only on success, so a fault points at the "&".
        if (end == std::string_view::npos || end - pos_ > 12) {
            fail("an \"&\" that starts no entity");
            return;
        }
        const std::string_view body = text_.substr(pos_ + 1, end - pos_ - 1);
        if (body == "lt") {
            out += '<';
        } else if (body == "gt") {
            out += '>';
        } else if (body == "amp") {
            out += '&';
        } else if (body == "quot") {
            out += '"';
        } else if (body == "apos") {
            out += '\'';
        } else if (body.size() > 1 && body[0] == '#') {
            const bool hex = body[1] == 'x';
            const std::string_view digits = body.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            // "&#x41;" leaves the digits "41", read in base 16 as 65, the letter A. Comparing
            // `stop` with the end refuses "&#12a;", a number too large sets `fault`, and
            // surrogates are refused because UTF-8 has no form for them.
            const auto [stop, fault] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            if (digits.empty() || fault != std::errc() || stop != digits.data() + digits.size() ||
                code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
                fail("a character reference that names no character");
                return;
            }
            common::append_utf8(out, code);
        } else {
            fail("an unknown entity \"&" + std::string(body) + ";\"");
            return;
        }
        pos_ = end + 1;
    }

    void attributes(XmlElement& element) {
        while (ok()) {
            const std::size_t before = pos_;
            skip_space();
            if (at_end()) {
                fail("a start tag that never ends");
                return;
            }
            if (peek() == '>' || looking_at("/>")) {
                return;
            }
            // Nothing was skipped, so the name would touch what precedes it, as in a="1"b="2".
            if (before == pos_) {
                fail("no blank between two attributes");
                return;
            }
            XmlAttribute attribute;
            attribute.name = name();
            skip_space();
            if (!ok() || peek() != '=') {
                fail("an attribute without \"=\"");
                return;
            }
            ++pos_;
            skip_space();
            const char quote = peek();
            if (quote != '"' && quote != '\'') {
                fail("an attribute value without quotes");
                return;
            }
            ++pos_;
            // The offsets bound the raw bytes while `value` is resolved: "a&amp;b" spans 7 bytes
            // but has a value of 3.
            attribute.value_begin = pos_;
            while (ok() && !at_end() && peek() != quote) {
                if (peek() == '<') {
                    fail("a \"<\" inside an attribute value");
                } else if (peek() == '&') {
                    entity(attribute.value);
                } else {
                    // A parser hands attribute values over with white space made blanks.
                    attribute.value += is_space(peek()) ? ' ' : peek();
                    ++pos_;
                }
            }
            if (!ok()) {
                return;
            }
            if (at_end()) {
                fail("an attribute value that never ends");
                return;
            }
            attribute.value_end = pos_;
            ++pos_;
            // Tested before the attribute is added, so 100 pass and the next one fails; this also
            // bounds the pairwise comparison below.
            if (element.attributes.size() == kAttributeLimit) {
                fail("an element with more than 100 attributes");
                return;
            }
            for (const XmlAttribute& other : element.attributes) {
                if (other.name == attribute.name) {
                    fail("the attribute \"" + attribute.name + "\" twice");
                    return;
                }
            }
            element.attributes.push_back(std::move(attribute));
        }
    }

  public:
    // Reads the start tag at pos_ into `element` and moves past it.
    void start_tag(XmlElement& element) {
        element.start = pos_;
        ++pos_;  // "<"
        element.name = name();
        attributes(element);
        if (!ok()) {
            return;
        }
        if (looking_at("/>")) {
            pos_ += 2;
            element.self_closing = true;
            element.content_begin = pos_;
            return;
        }
        // attributes() returns without a fault only at ">" or "/>", so this byte must be the ">".
        ++pos_;  // ">"
        element.content_begin = pos_;
    }

    // Reads the content of `element` from pos_ and moves past its end tag; what it holds goes
    // into `out` when there is one, and is only checked otherwise.
    void content(const XmlElement& element, int depth, XmlElement::Content* out) {
        // In a mere check, entity() still needs a string to write to. scratch_ serves for that and
        // is cleared before each entity, so it does not grow with the text.
        std::string& text = out != nullptr ? out->text : scratch_;
        while (ok()) {
            if (at_end()) {
                fail("the element <" + element.name + "> never ends");
                return;
            }
            if (looking_at("</")) {
                if (out != nullptr) {
                    out->end = pos_;
                }
                pos_ += 2;
                const std::size_t name_at = pos_;
                const std::string closing = name();
                if (ok() && closing != element.name) {
                    // Goes back so that the fault points at the wrong name and not behind it.
                    pos_ = name_at;
                    fail("</" + closing + "> closes <" + element.name + ">");
                    return;
                }
                skip_space();
                if (ok() && peek() != '>') {
                    fail("an end tag without \">\"");
                    return;
                }
                ++pos_;
                return;
            }
            if (looking_at("<!--")) {
                plain(out, false);
                skip_past("-->", "a comment that never ends");
            } else if (looking_at("<![CDATA[")) {
                plain(out, false);
                // The opening mark is 9 bytes long. The section is copied as it stands, so "&lt;"
                // inside it remains four characters.
                const std::size_t end = text_.find("]]>", pos_ + 9);
                if (end == std::string_view::npos) {
                    fail("a CDATA section that never ends");
                    return;
                }
                if (out != nullptr) {
                    text += text_.substr(pos_ + 9, end - pos_ - 9);
                }
                pos_ = end + 3;
            } else if (looking_at("<?")) {
                plain(out, false);
                skip_past("?>", "a processing instruction that never ends");
            } else if (peek() == '<') {
                // This test comes after those for the longer openings, which also begin with "<".
                // The child is walked through to get past its end tag, but its text does not join
                // that of the parent.
                if (out != nullptr) {
                    out->has_children = true;
                }
                XmlElement child;
                this->element(child, depth + 1);
            } else if (peek() == '&') {
                scratch_.clear();
                entity(text);
            } else {
                if (out != nullptr) {
                    text += peek();
                }
                ++pos_;
            }
        }
    }

    void move_to(std::size_t at) { pos_ = at; }
    std::size_t at() const { return pos_; }
    // Where the root element starts, once run() checked the text.
    std::size_t root() const { return root_; }

  private:
    static void plain(XmlElement::Content* out, bool plain) {
        if (out != nullptr) {
            out->plain = plain;
        }
    }

    // Recurses through content() for nested elements. The root has depth 0, so depth 200 still
    // passes and 201 fails. The end noted is the offset just past the end tag, or past the "/>" of
    // an empty element.
    void element(XmlElement& element, int depth) {
        if (depth > kDepthLimit) {
            fail("elements nested deeper than 200");
            return;
        }
        start_tag(element);
        if (ok() && !element.self_closing) {
            content(element, depth, nullptr);
        }
        if (ok() && checked_ != nullptr) {
            checked_->note(element.start, pos_);
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    CheckedText* checked_;
    std::size_t root_ = 0;
    std::string scratch_;  // what a check reads and drops
    std::string error_;
    std::size_t error_offset_ = 0;
};

}  // namespace

// The pointer leads into `attributes` and is valid as long as this element and that vector stay
// unchanged.
const XmlAttribute* XmlElement::attribute(std::string_view attribute_name) const {
    for (const XmlAttribute& a : attributes) {
        if (a.name == attribute_name) {
            return &a;
        }
    }
    return nullptr;
}

// `at` must be the offset of a start tag in a text that passed the check, since a fault of this
// parser would go unseen. The body uses document_ because `checked` has been moved from.
XmlElement::XmlElement(std::shared_ptr<const CheckedText> checked, std::size_t at)
    : document_(std::move(checked)) {
    Parser parser(document_->text);
    parser.move_to(at);
    parser.start_tag(*this);
}

// The first call reads the content and stores it in content_, so text(), content_end() and the
// others share one reading. An element without an end tag gets content_begin as its end and an
// empty text.
const XmlElement::Content& XmlElement::content() const {
    if (!content_) {
        Content read;
        read.end = content_begin;
        if (!self_closing) {
            Parser parser(document_->text);
            parser.move_to(content_begin);
            parser.content(*this, 0, &read);
        }
        content_ = std::move(read);
    }
    return *content_;
}

std::optional<XmlElement> XmlElement::child(std::string_view child_name) const {
    for (const XmlElement& c : children()) {
        if (c.name == child_name) {
            // A copy is returned because the iterator overwrites its element at the next step.
            return c;
        }
    }
    return std::nullopt;
}

XmlChildren XmlElement::children() const {
    // An empty element must yield no children: its content_begin lies past the "/>", so a search
    // from there would take its following siblings for children.
    return XmlChildren(document_, content_begin, self_closing);
}

XmlChildren::iterator XmlChildren::begin() const {
    iterator first;
    // A new iterator already counts as at its end, so an empty element gives one that equals
    // end().
    if (!empty_) {
        first.document_ = document_;
        first.find_from(content_begin_);
    }
    return first;
}

XmlChildren::iterator& XmlChildren::iterator::operator++() {
    std::size_t after = child_.content_begin;
    // A noted end lets the step jump over the child without reading its content. Without one, the
    // content is parsed and dropped to find the end tag; for a self-closing child content_begin is
    // already the right place.
    if (const std::optional<std::size_t> end = document_->end_of(child_.start)) {
        after = *end;
    } else if (!child_.self_closing) {
        Parser parser(document_->text);
        parser.move_to(child_.content_begin);
        parser.content(child_, 0, nullptr);
        after = parser.at();
    }
    find_from(after);
    return *this;
}

// Steps over text, comments, CDATA and processing instructions to the next child's start tag,
// or to the parent's end tag; the text is known to be well-formed.
void XmlChildren::iterator::find_from(std::size_t pos) {
    const std::string_view text = document_->text;
    const auto past = [&](std::string_view end, std::size_t from) {
        return text.find(end, from) + end.size();
    };
    while (pos < text.size()) {
        const std::string_view rest = text.substr(pos);
        // Children are stepped over whole, so an end tag met here is the parent's.
        if (rest.starts_with("</")) {
            break;
        }
        if (rest.starts_with("<!--")) {
            pos = past("-->", pos + 4);
        } else if (rest.starts_with("<![CDATA[")) {
            pos = past("]]>", pos + 9);
        } else if (rest.starts_with("<?")) {
            pos = past("?>", pos + 2);
        } else if (rest[0] == '<') {
            child_ = XmlElement(document_, pos);
            at_end_ = false;
            return;
        } else {
            ++pos;
        }
    }
    at_end_ = true;
}

XmlDocument read_xml(std::string_view text) {
    auto checked = std::make_shared<CheckedText>();
    checked->text = text;
    Parser parser(text, checked.get());
    XmlDocument document = parser.run();
    // After a fault the root stays a default element with no text behind it, so callers must test
    // ok() before they use it, as read_tmx does.
    if (document.ok()) {
        document.root = XmlElement(std::move(checked), parser.root());
    }
    return document;
}

// A raw tab or line break in an attribute would be read as a blank, but a reference comes back
// through entity() as the character itself: a tab between "a" and "b" is written "a&#9;b". An
// apostrophe is left alone, so the result belongs between double quotes.
std::string xml_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

TextPlace place_of(std::string_view text, std::size_t offset) {
    TextPlace place;
    const std::size_t end = offset < text.size() ? offset : text.size();
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++place.column;
        }
    }
    return place;
}

}  // namespace mazeplot
