#include "messagetext.h"

#include <gtest/gtest.h>

namespace {

// Each byte one unit wide, so that a cut inside a UTF-8 character would fit.
double bytes(std::string_view text) { return static_cast<double>(text.size()); }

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fittedMessage(c.text, c.room, bytes), c.fitted);
    }
}

}  // namespace
