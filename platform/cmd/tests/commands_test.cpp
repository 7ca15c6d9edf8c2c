#include <gtest/gtest.h>

#include "commands.h"

TEST(SplitCommandLine, SplitsAtBlanksAndQuotesWithoutExpanding) {
    using Words = std::vector<std::string>;
    const struct { const char* name; std::string line; Words words; } cases[] = {
        {"blanks and tabs", "  kvldr \t a  b ", {"kvldr", "a", "b"}},
        {"quoted blanks", "kvldr \"/g/my game/x.cmd\"", {"kvldr", "/g/my game/x.cmd"}},
        {"quotes inside a word", "a\"b c\"d", {"ab cd"}},
        {"empty quotes", "x \"\" y", {"x", "", "y"}},
        {"unclosed quote", "x \"a b", {"x", "a b"}},
        {"nothing expands", "echo $HOME `id` %PATH% a\\b * ~", {"echo", "$HOME", "`id`", "%PATH%", "a\\b", "*", "~"}},
        {"blank line", "   ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cmd::splitCommandLine(c.line), c.words);
    }
}
