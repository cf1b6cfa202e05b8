/*
 * Builds the trie and looks up whole texts in it. An insertion goes down from the root, taking off
 * the front of the text what each edge matches, until the text ends on a node, a leaf takes the
 * rest or an edge is split; a lookup follows the same edges through Walk.
 */
#include "text_trie.h"

#include <algorithm>
#include <string>

namespace pixdeck {

TextTrie::TextTrie() : nodes_(1) {}

void TextTrie::insert(std::string_view text, int row) {
    std::int32_t node = 0;
    for (;;) {
        if (text.empty()) {
            int& held = nodes_[static_cast<std::size_t>(node)].row;
            if (held < 0) held = row;
            return;
        }
        const std::int32_t next = child(node, text[0]);
        if (next < 0) {
            const auto leaf = static_cast<std::int32_t>(nodes_.size());
            nodes_[static_cast<std::size_t>(node)].first_bytes.push_back(text[0]);
            nodes_[static_cast<std::size_t>(node)].children.push_back(leaf);
            nodes_.push_back({text, row, {}, {}});
            return;
        }
        const std::string_view label = nodes_[static_cast<std::size_t>(next)].label;
        const std::size_t common = static_cast<std::size_t>(
            std::mismatch(label.begin(), label.end(), text.begin(), text.end()).first -
            label.begin());
        if (common < label.size()) {
            // The text parts from the edge inside it: a node goes where they part, in the
            // edge's place among the children.
            const auto middle = static_cast<std::int32_t>(nodes_.size());
            // The push_back below may move the nodes and end this reference, so the parent is
            // changed first.
            Node& parent = nodes_[static_cast<std::size_t>(node)];
            parent.children[parent.first_bytes.find(text[0])] = middle;
            nodes_[static_cast<std::size_t>(next)].label = label.substr(common);
            // With "abc" held and "abd" added, middle gets the label "ab", no row and the child
            // "c"; the next turn adds the leaf "d" or, had the text been "ab", gives middle its
            // row.
            nodes_.push_back({label.substr(0, common), -1, {label[common]}, {next}});
            node = middle;
        } else {
            node = next;
        }
        text.remove_prefix(common);
    }
}

int TextTrie::row_of(std::string_view text) const {
    Walk walk(*this);
    for (const char c : text) {
        if (!walk.step(c)) return -1;
    }
    return walk.row();
}

}  // namespace pixdeck
