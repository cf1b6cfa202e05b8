#include "mazeplot/cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mazeplot {
namespace {

struct Start {
    std::vector<std::string> arguments;
    bool command_line;
};

// None or a single file name opens the editor as it always has; anything else is the command
// line, which answers a wrong use with its usage text.
TEST(WantsCommandLine, OnlyOptionsOrSeveralNamesLeaveTheWindows) {
    const Start starts[] = {
        {{}, false},
        {{"level.inc"}, false},
        {{"/home/me/levels/level 3.inc"}, false},
        {{"--code", "level.inc"}, true},
        {{"--help"}, true},
        {{"-v"}, true},
        {{"-"}, true},
        {{"level.inc", "other.inc"}, true},
    };
    for (const Start& start : starts) {
        std::vector<std::string> words{"mazeplot"};
        words.insert(words.end(), start.arguments.begin(), start.arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        SCOPED_TRACE(words.size() > 1 ? words[1] : "(no arguments)");
        EXPECT_EQ(wants_command_line(static_cast<int>(words.size()), argv.data()),
                  start.command_line);
    }
}

}  // namespace
}  // namespace mazeplot
