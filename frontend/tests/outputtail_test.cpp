/*
 * Checks that an OutputTail fed text piece by piece returns from text() only the last ten lines,
 * each closed by a line feed. CR LF becomes LF, and an unfinished last line is closed. A line
 * longer than kLineBytes is cut to that length plus "..." without splitting a UTF-8 character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/outputtail.h"

namespace {

// Each number gets its own line, e.g. (3, 5) gives "3\n4\n5\n".
std::string numberedLines(int first, int last) {
    std::string lines;
    for (int n = first; n <= last; ++n) lines += std::to_string(n) + "\n";
    return lines;
}

// A single OutputTail gets every piece in order, so a line may span pieces, as "ab" then "c\nd"
// do.
std::string textAfter(const std::vector<std::string>& pieces) {
    OutputTail tail;
    for (const std::string& piece : pieces) tail.add(piece);
    return tail.text();
}

}  // namespace

TEST(OutputTail, KeepsTheLastTenLinesAsWritten) {
    // full is exactly kLineBytes long, so it stays whole, and any further byte brings the cut.
    const std::string full(OutputTail::kLineBytes, 'x');
    // In the last two cases, a two-byte character that would cross the limit is dropped whole,
    // while one that fits is kept and the cut falls after it.
    const struct { const char* name; std::vector<std::string> pieces; std::string expected; } cases[] = {
        {"nothing written", {}, ""},
        {"lines across pieces", {"ab", "c\nd", "e\n"}, "abc\nde\n"},
        {"CR LF line ends", {"a\r\n\r\nb\r\n"}, "a\n\nb\n"},
        {"the last ten of twelve", {numberedLines(1, 12)}, numberedLines(3, 12)},
        {"an unfinished line is the last", {numberedLines(1, 10), "eleven"},
         numberedLines(2, 10) + "eleven\n"},
        {"a line of the widest length", {full + "\n"}, full + "\n"},
        {"a longer line is cut", {full, "yz\nnext\n"}, full + "...\nnext\n"},
        {"an unfinished long line is cut", {full + "y"}, full + "...\n"},
        {"cut inside a character", {std::string(OutputTail::kLineBytes - 1, 'x') + "\xC3\xA9\n"},
         std::string(OutputTail::kLineBytes - 1, 'x') + "...\n"},
        {"cut after a whole character", {std::string(OutputTail::kLineBytes - 2, 'x') + "\xC3\xA9z\n"},
         std::string(OutputTail::kLineBytes - 2, 'x') + "\xC3\xA9...\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textAfter(c.pieces), c.expected);
    }
}
