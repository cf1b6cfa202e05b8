/*
 * Runs a table of command lines through Arguments::window_start() and compares whether a window
 * start comes back and, if so, its picture and table. Each row becomes an argc and argv as main()
 * receives them, program name first.
 */
#include "BITMAP_TO_BIN/cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixdeck {
namespace {

struct Start {
    std::vector<std::string> arguments;
    bool window;
    // Compared only where window is true; there an empty string means the result must name no
    // picture.
    const char* picture;
    const char* table;
};

// No arguments, a picture, --table FILE or both open the window on them; anything else is the
// command line's, which says what is wrong with it.
TEST(WindowStart, APictureAndATableOpenTheWindowAndAnythingElseTheCommandLine) {
    const Start starts[] = {
        {{}, true, "", ""},
        {{"sprite.png"}, true, "sprite.png", ""},
        {{"--table", "codes.txt"}, true, "", "codes.txt"},
        {{"sprite.png", "--table=codes.txt"}, true, "sprite.png", "codes.txt"},
        {{"--table", "codes.txt", "sprite.png"}, true, "sprite.png", "codes.txt"},
        {{"-"}, true, "-", ""},
        {{"--", "--convert"}, true, "--convert", ""},
        {{"a.png", "b.png"}, false, "", ""},
        {{"--table", "a.txt", "--table", "b.txt"}, false, "", ""},
        {{"--convert", "sprite.png"}, false, "", ""},
        {{"--tiles", "sprite.png"}, false, "", ""},
        {{"sprite.png", "-o", "out.inc"}, false, "", ""},
        {{"--help"}, false, "", ""},
        {{"-v"}, false, "", ""},
        {{"--bogus"}, false, "", ""},
        {{"--table"}, false, "", ""},
    };
    for (const Start& start : starts) {
        std::vector<std::string> words{"pixdeck"};
        words.insert(words.end(), start.arguments.begin(), start.arguments.end());
        std::vector<char*> argv;
        // The pointers lead into words, which must not grow from here on: moved strings would
        // leave them dangling.
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        SCOPED_TRACE(words.size() > 1 ? words[1] + (words.size() > 2 ? " " + words[2] : "")
                                      : "(no arguments)");
        // The count leaves out the closing null: --table codes.txt gives 3, with four pointers in
        // argv.
        const std::optional<WindowStart> window =
            Arguments(static_cast<int>(words.size()), argv.data()).window_start();
        // A mismatch ends the whole test, leaving later rows unchecked.
        ASSERT_EQ(window.has_value(), start.window);
        if (!window) continue;
        EXPECT_EQ(window->picture.toStdString(), start.picture);
        EXPECT_EQ(window->table.toStdString(), start.table);
    }
}

}  // namespace
}  // namespace pixdeck
