/*
 * Tests the mapping between core text, which may hold CR LF or lone CR breaks and bytes that are
 * not UTF-8, and widget text, which has LF breaks and valid UTF-8. toWidgetText replaces each bad
 * byte with kReplacement. The position functions map offsets in both directions. applyWidgetEdit
 * carries an edit made in the widget back into the core text, leaving untouched bytes as they
 * were, and returns the cursor as a core position.
 */
#include "widgettext.h"

#include <gtest/gtest.h>

namespace {

// The replacement character as it appears in widget text: three bytes for each byte that is not
// UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

}  // namespace

TEST(WidgetText, ShowsBreaksAsLineFeedsAndWhatIsNoUtf8AsReplacements) {
    const struct {
        const char* name;
        std::string core, widget;
    } cases[] = {
        {"empty", "", ""},
        {"CR LF breaks", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"a lone CR breaks the line as well", "a\rb\r", "a\nb\n"},
        {"UTF-8 as it is", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2"},
        {"a Latin-1 letter takes no line break with it", "caf\xE9\r\nnext", "caf" + kReplacement + "\nnext"},
        {"a NUL cuts nothing", std::string("a\0b", 3), "a" + kReplacement + "b"},
        {"a lead byte at the end", "x\xC3", "x" + kReplacement},
        {"a lone continuation byte", "\x80z", kReplacement + "z"},
        {"an overlong form, byte by byte", "\xC0\xAF", kReplacement + kReplacement},
        {"a surrogate, byte by byte", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toWidgetText(c.core), c.widget);
    }
}

// Core offsets: a 0, b 1, CR 2, LF 3, the lone byte 4, CR 5, LF 6, then a two-byte character at 7
// and 8. In the widget, "ab\n" ends at 3, the replacement fills 3 to 5, LF sits at 6, and the
// character at 7 and 8. So core 4 maps to widget 3, and core 5 to widget 6, since one byte became
// three.
TEST(WidgetText, PositionsMapPieceByPiece) {
    const std::string core = "ab\r\n\xE9\r\n\xC3\xA9";  // widget: "ab\n" U+FFFD "\n" "é"
    const struct {
        std::size_t core, widget;
    } cases[] = {{0, 0}, {2, 2}, {4, 3}, {5, 6}, {7, 7}, {9, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.core);
        EXPECT_EQ(toWidgetPosition(core, c.core), c.widget);
        EXPECT_EQ(toCorePosition(core, c.widget), c.core);
    }
    // Core 3 is the LF of a CR LF pair; in the widget that pair is a single LF at 2.
    EXPECT_EQ(toWidgetPosition(core, 3), 2u);   // between CR and LF: the line's end
    EXPECT_EQ(toWidgetPosition(core, 8), 9u);   // inside a character: its end
    EXPECT_EQ(toWidgetPosition(core, 99), 9u);  // beyond the end: the end
    EXPECT_EQ(toCorePosition(core, 99), 9u);
}

// Every byte the edit does not touch stays as it was, those the widget shows as replacements too.
TEST(WidgetText, EditsReachTheCoreTextAtTheirPlace) {
    // In the widget the core text reads "caf", the replacement at 3 to 5, LF at 6, "next" at 7 to
    // 10 and LF at 11. A typed LF reaches the core as CR LF. Deleting 3 bytes at 3 takes the
    // replacement, which removes the one core byte behind it. The expected cursor is a core
    // offset: after "s" typed at widget 6 it is 3 + 1 + 1 = 5.
    const std::string latin = "caf\xE9\r\nnext\r\n";  // widget: "caf" U+FFFD "\nnext\n"
    const struct {
        const char* name;
        std::string core;
        std::size_t position, deleted;
        std::string inserted, expected;
        std::size_t cursor;
    } cases[] = {
        {"typed after the letter", latin, 6, 0, "s", "caf\xE9s\r\nnext\r\n", 5},
        {"typed before it", latin, 3, 0, "e", "cafe\xE9\r\nnext\r\n", 4},
        {"a new line below it", latin, 6, 0, "\n", "caf\xE9\r\n\r\nnext\r\n", 6},
        {"the letter deleted", latin, 3, 3, "", "caf\r\nnext\r\n", 3},
        {"the line break after it deleted", latin, 6, 1, "", "caf\xE9next\r\n", 4},
        {"a selection across it replaced", latin, 2, 5, "X", "caXnext\r\n", 3},
        {"next to a NUL", std::string("a\0b", 3), 4, 0, "c", std::string("a\0cb", 4), 3},
        {"a typed replacement character is a character", "x", 1, 0, kReplacement, "x" + kReplacement, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CoreEdit edit = applyWidgetEdit(c.core, c.position, c.deleted, c.inserted);
        EXPECT_EQ(edit.text, c.expected);
        EXPECT_EQ(edit.cursor, c.cursor);
    }
}
