/*
 * Checks the text-line helpers against one table: textLines cuts at CR LF or a lone CR, and
 * lineCount and lineAt must give the same lines. Searches match ignoring the text's letter case,
 * and firstLineHolding can start from a given line.
 */
#include "logic/textlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The walk, the count and line k cut a text as textLines does.
TEST(TextLines, WalkCountAndLineKAgreeWithTheCut) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"empty text", "", {}},
        {"one line without a break", "mount c x", {"mount c x"}},
        {"a final break adds no line", "a\r\nb\r\n", {"a", "b"}},
        {"empty lines", "\r\n\r\n\r\n", {"", "", ""}},
        {"a lone CR breaks", "a\rb", {"a", "b"}},
        {"a lone LF stays in its line", "a\nb\r\nc", {"a\nb", "c"}},
        {"CR LF after a lone CR", "a\r\r\nb", {"a", "", "b"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(textLines(row.text), row.lines);
        EXPECT_EQ(lineCount(row.text), row.lines.size());
        for (std::size_t k = 0; k < row.lines.size(); ++k) EXPECT_EQ(lineAt(row.text, k), row.lines[k]);
        // Asking past the last line gives an empty string.
        EXPECT_EQ(lineAt(row.text, row.lines.size()), "");
    }
}

TEST(TextLines, SearchesIgnoreTheLetterCaseOfTheText) {
    EXPECT_TRUE(holdsIgnoringCase("x # MOUNT Section y", "# mount section"));
    EXPECT_FALSE(holdsIgnoringCase("# mount sectio", "# mount section"));
    EXPECT_TRUE(holdsIgnoringCase("", ""));
    const std::string text = "a\r\nCD \\games\r\ncd x";
    EXPECT_EQ(firstLineHolding(text, "cd "), 1u);
    EXPECT_EQ(firstLineHolding(text, "cd ", 2), 2u);
    EXPECT_EQ(firstLineHolding(text, "exit"), std::nullopt);
}
