/*
 * Tests fittedMessage, which breaks a message into lines that fit a MessageRoom and measures each
 * piece with the width function it is given. Here that function is bytes, so widths count bytes
 * and a cut inside a multi-byte character would still fit. One test checks fixed cases with exact
 * output. The other sweeps many widths, down to below zero, over assorted texts, and checks only
 * rules: no character lost or added, and every line fits or holds a single character.
 */
#include "messagetext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Each byte one unit wide, so that a cut inside a UTF-8 character would fit.
double bytes(std::string_view text) { return static_cast<double>(text.size()); }

// The room's first member is the width and the second the line count. Take {9, 9} on "one two
// three four": "one two" is 7 bytes and fits, but "one two three" is 13 and does not, so the break
// falls on the blank after "two" and that blank is used up. When the lines outnumber the room, as
// with 4 lines against a count of 3, the last line that stays becomes "...".
TEST(FittedMessage, BreaksLongLinesAtBlanksElseBetweenCharactersAndCutsTheRest) {
    const struct { const char* name; std::string text; MessageRoom room; std::string fitted; } cases[] = {
        {"fits as it is", "a@b c\n\nd", {5, 3}, "a@b c\n\nd"},
        {"at the last blank that fits", "one two three four", {9, 9}, "one two\nthree\nfour"},
        {"at a blank right after what fits", "abcd efg", {4, 9}, "abcd\nefg"},
        {"a word wider than the room", "abcdefghij", {4, 9}, "abcd\nefgh\nij"},
        {"never inside a character", "\xC3\xA4\xC3\xB6\xC3\xBC", {3, 9}, "\xC3\xA4\n\xC3\xB6\n\xC3\xBC"},
        {"one character a line at least", "ab", {0.5, 9}, "a\nb"},
        {"as many lines as the room holds", "1\n2\n3", {5, 3}, "1\n2\n3"},
        {"more lines than the room holds", "1\n2 3\n4", {1, 3}, "1\n2\n..."},
        {"an empty line, a room below nothing", "a\n\nb", {-10, 9}, "a\n\nb"},
        {"a blank at the end, a room below nothing", "ab ", {-10, 9}, "a\nb\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fittedMessage(c.text, c.room, bytes), c.fitted);
    }
}

// Fitting may turn a blank into a line break, so both sides drop breaks and blanks before they are
// compared.
std::string withoutBreaksAndBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == '\n' || c == ' '; });
    return text;
}

// A UTF-8 continuation byte has the form 10xxxxxx, so (byte & 0xC0) == 0x80. A line holds one
// character when it is not empty and no byte after its first is a lead byte.
bool isOneCharacter(std::string_view line) {
    return !line.empty() && std::count_if(line.begin() + 1, line.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }) == 0;
}

// However small the room, even below nothing (a screen narrower than what stands beside the
// text), every line fits it or holds one character, and no character is lost or added.
TEST(FittedMessage, AnyRoomGetsEveryCharacterInLinesThatFitItOrHoldOne) {
    // The check below takes max(width, 0), so any negative width has to be met the way zero is:
    // one character a line.
    const double widths[] = {-110, -1, -0.5, 0, 0.5, 1, 3};
    const struct { const char* name; std::string text; } texts[] = {
        {"empty", ""},
        {"empty lines", "\n\nline\n\n"},
        {"a start's output", "cmd.exe ended with status 1: \nsaid: \n\n  indented "},
        {"blanks only", "   "},
        {"a long line", "one two three four five six seven eight nine ten eleven twelve thirteen"},
        {"UTF-8", "\xC3\xA4 \xC3\xB6\xC3\xBC \n\xE2\x82\xAC"},
    };
    for (const double width : widths)
        for (const auto& t : texts) {
            SCOPED_TRACE(std::string(t.name) + ", width " + std::to_string(width));
            // A count of 1000 lines is never reached, so no "..." line replaces characters and the
            // character count stays comparable.
            const std::string fitted = fittedMessage(t.text, {width, 1000}, bytes);
            EXPECT_EQ(withoutBreaksAndBlanks(fitted), withoutBreaksAndBlanks(t.text));
            std::istringstream lines(fitted);
            for (std::string line; std::getline(lines, line);)
                EXPECT_TRUE(bytes(line) <= std::max(width, 0.0) || isOneCharacter(line)) << line;
        }
}

}  // namespace
