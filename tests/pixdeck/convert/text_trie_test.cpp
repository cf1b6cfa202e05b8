/*
 * Fills a trie with texts and their row numbers, then checks what it finds, whole texts through
 * row_of and single bytes through Walk. Where no inserted text ends the answer is -1, and a
 * repeated text keeps the row of its first insert. The last test builds a std::map beside the trie
 * and holds the two against each other.
 */
#include "text_trie.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace pixdeck {
namespace {

// Texts that share beginnings, split edges and end inside one another.
TEST(TextTrie, FindsEachTextByItsFirstRowAndNothingElse) {
    // "abc" comes at rows 0 and 4 and must stay 0. "\xe9" is a byte above 127, negative where char
    // is signed.
    const std::vector<std::string> texts = {"abc", "ab", "abd", "b", "abc", "", "a,b", "\xe9"};
    TextTrie trie;
    for (std::size_t row = 0; row < texts.size(); ++row) trie.insert(texts[row], int(row));

    const std::pair<const char*, int> cases[] = {
        {"abc", 0}, {"ab", 1},    {"abd", 2}, {"b", 3},  {"", 5},    {"a,b", 6},   {"\xe9", 7},
        {"a", -1},  {"abcd", -1}, {"ba", -1}, {"c", -1}, {"a,", -1}, {"\xe8", -1},
    };
    for (const auto& [text, row] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(trie.row_of(text), row);
    }
}

TEST(TextTrie, AWalkTellsAtEachByteWhichTextEndsThere) {
    TextTrie trie;
    // The longest text goes in first, so the two shorter ones have to end inside a path that
    // already exists.
    trie.insert("0,0,0", 2);
    trie.insert("0", 0);
    trie.insert("0,0", 1);
    TextTrie::Walk walk(trie);
    // Before the first step the walk stands at the empty text, which was not inserted here.
    EXPECT_EQ(walk.row(), -1);
    const std::pair<char, int> steps[] = {{'0', 0}, {',', -1}, {'0', 1}, {',', -1}, {'0', 2}};
    for (const auto& [c, row] : steps) {
        ASSERT_TRUE(walk.step(c));
        EXPECT_EQ(walk.row(), row);
    }
    EXPECT_FALSE(walk.step(','));
    EXPECT_FALSE(walk.alive());
    EXPECT_EQ(walk.row(), -1);
    EXPECT_FALSE(walk.step('0'));  // a walk that is over stays over
}

// Against a map of the same texts: every text over a small alphabet, up to a length past the
// longest inserted, finds the same row.
TEST(TextTrie, AgreesWithAMapOnRandomTexts) {
    // The fixed seed gives the same texts on every run, so a failing round can be repeated.
    std::mt19937 random(17);
    const std::string alphabet = "ab,";
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> texts;
        for (int i = 0; i < 40; ++i) {
            std::string text;
            const int length = int(random() % 6);
            for (int j = 0; j < length; ++j) text += alphabet[random() % alphabet.size()];
            texts.push_back(text);
        }
        TextTrie trie;
        std::map<std::string, int> first;
        for (std::size_t row = 0; row < texts.size(); ++row) {
            trie.insert(texts[row], int(row));
            first.try_emplace(texts[row], int(row));
        }
        std::vector<std::string> all = {""};
        // The list grows while it is walked, hence the index: push_back may move the elements and
        // would invalidate an iterator. It ends with 1 + 3 + 9 + ... + 2187 = 3280 texts.
        for (std::size_t begin = 0; begin < all.size(); ++begin) {
            if (all[begin].size() == 7) continue;
            for (const char c : alphabet) all.push_back(all[begin] + c);
        }
        for (const std::string& text : all) {
            const auto found = first.find(text);
            ASSERT_EQ(trie.row_of(text), found == first.end() ? -1 : found->second)
                << "round " << round << ", text \"" << text << "\"";
        }
    }
}

}  // namespace
}  // namespace pixdeck
