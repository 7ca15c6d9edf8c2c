/*
 * Table-driven tests of cmd::splitCommandLine and cmd::runCommand. Each case runs under
 * SCOPED_TRACE, so a failure names its case. Splitting must keep every shell-special character
 * literal, and set must store its value byte for byte, trailing blanks and tabs included.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "commands.h"

TEST(SplitCommandLine, SplitsAtBlanksAndQuotesWithoutExpanding) {
    using Words = std::vector<std::string>;
    // Each case pairs a line with the exact words expected. A quoted part joins the letters around
    // it into one word, so a"b c"d gives "ab cd". An empty pair of quotes still yields an empty
    // word, and an unclosed quote runs to the end of the line.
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

TEST(RunCommand, SetKeepsTheValueAsWritten) {
    const struct { const char* name; std::string line, value; } cases[] = {
        {"trailing blank", "set KVCMDTEST=emu ", "emu "},
        {"blanks inside and a tab", "SET kvcmdtest=a  b\t", "a  b\t"},
        {"blanks before set", "  set KVCMDTEST=x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cmd::runCommand(c.line).rc, 0);
        // The variable written by "SET kvcmdtest" is read back as KVCMDTEST, so command and name
        // are taken without regard to case. Every case writes the same variable, which is removed
        // after the loop.
        EXPECT_STREQ(std::getenv("KVCMDTEST"), c.value.c_str());
    }
    ::unsetenv("KVCMDTEST");
}
