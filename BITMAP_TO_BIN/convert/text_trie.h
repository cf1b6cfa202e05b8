// A trie of texts, each the replacement text of a table row, walked one byte at a time: where a
// text of the table may begin at some place of a line, one walk from there finds every text that
// stands there, in the time of reading the longest of them once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pixdeck {

// A compact trie: a node where texts branch or end, and each edge a piece of one of the texts, so
// that it takes memory by the number of texts, not by their bytes. It views the texts it was
// given: they must outlive it and stay where they are.
class TextTrie {
  public:
    TextTrie();

    // Adds text as the text of row, unless an earlier row added the same text.
    void insert(std::string_view text, int row);

    // The row of text, or -1 when no row has that text.
    int row_of(std::string_view text) const;

    // A walk over the trie from its root, one byte at a time.
    class Walk {
      public:
        explicit Walk(const TextTrie& trie) : trie_(&trie) {}

        // Follows one more byte; false, and the walk is over, when no text goes on with it.
        bool step(char c) {
            if (node_ < 0) return false;
            const Node& at = trie_->nodes_[static_cast<std::size_t>(node_)];
            if (offset_ < at.label.size()) {
                if (at.label[offset_] == c) {
                    ++offset_;
                    return true;
                }
                node_ = -1;
                return false;
            }
            node_ = trie_->child(node_, c);
            offset_ = 1;
            return node_ >= 0;
        }
        // Whether some text begins with the bytes walked.
        bool alive() const { return node_ >= 0; }
        // The row whose text is exactly the bytes walked, or -1.
        int row() const {
            if (node_ < 0) return -1;
            const Node& at = trie_->nodes_[static_cast<std::size_t>(node_)];
            return offset_ == at.label.size() ? at.row : -1;
        }

      private:
        const TextTrie* trie_;
        std::int32_t node_ = 0;
        std::size_t offset_ = 0;
    };

  private:
    struct Node {
        // The bytes on the edge into this node; empty only for the root.
        std::string_view label;
        int row = -1;
        // The first byte of each child's label (all differ), and the child, in the same order.
        std::string first_bytes;
        std::vector<std::int32_t> children;
    };

    // The child of node whose label begins with c, or -1.
    std::int32_t child(std::int32_t node, char c) const {
        const Node& at = nodes_[static_cast<std::size_t>(node)];
        const std::size_t place = at.first_bytes.find(c);
        return place == std::string::npos ? -1 : at.children[place];
    }

    std::vector<Node> nodes_;
};

}  // namespace pixdeck
