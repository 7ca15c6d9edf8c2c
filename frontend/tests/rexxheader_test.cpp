#include "bareeditor.h"
#include "logic/rexxheader.h"

#include <gtest/gtest.h>

TEST(ParseRexxHeader, TakesTheNameAndTheTemporaryDirectory) {
    const struct {
        const char* name;
        std::string text;
        // nullopt means the parser must find nothing. The empty-text and no-star cases expect
        // nullopt for both values.
        std::optional<std::string> objectName, temp;
    } cases[] = {
        {"name line", "/* Maze Game */\r\n'set temp=/Tmp/Kv'\r\nx", "Maze Game", "/Tmp/Kv"},
        {"stars and blanks around", "/***   Maze  ***/", "Maze", std::nullopt},
        {"name stops at its line end", "/**/\r\nsay hi\r\n/* later */", "/", std::nullopt},
        {"no star", "say hi", std::nullopt, std::nullopt},
        {"temp in any case, up to the quote", "/* G */\r\n'SET TEMP=/T'x'", "G", "/T"},
        {"temp without a closing quote stops at the line end", "/* G */\r\n'set temp=/t\r\nnext", "G", "/t"},
        {"empty text", "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temp value is read case-insensitively up to the closing quote, or to the line end
        // when the quote is missing. "'SET TEMP=/T'x'" gives "/T", and the case of the value is
        // kept.
        const RexxHeaderValues values = parseRexxHeader(c.text);
        EXPECT_EQ(values.objectName, c.objectName);
        EXPECT_EQ(values.tempDirectory, c.temp);
    }
}

// Only a line 0 that is one whole comment is replaced; any other goes below the name line, so no
// comment is left open or closed twice.
TEST(SetNameLine, ReplacesAOneLineCommentElseGoesAbove) {
    const struct {
        const char* name;
        std::string text, expected;
    } cases[] = {
        {"old name", "/* Old */\r\ncall kvldr", "/* Game */\r\ncall kvldr"},
        {"old name, no blanks", "/*Old*/", "/* Game */\r\n"},
        {"empty header", "", "/* Game */"},
        {"comment spanning lines", "/*\r\n * Doom launcher\r\n */\r\nexit",
         "/* Game */\r\n/*\r\n * Doom launcher\r\n */\r\nexit"},
        {"code after the comment", "/* a */ say 1\r\n", "/* Game */\r\n/* a */ say 1\r\n"},
        {"two comments", "/* a */ /* b */", "/* Game */\r\n/* a */ /* b */"},
        {"nested, unclosed", "/* a /* b */\r\n*/", "/* Game */\r\n/* a /* b */\r\n*/"},
        {"code", "say 1", "/* Game */\r\nsay 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareEditor header(c.text);
        EXPECT_TRUE(setNameLine(header.lines(), "Game"));
        EXPECT_EQ(header.text(), c.expected);
    }
}

TEST(SetTempDirectoryLine, ReplacesOrPlacesTheLine) {
    const struct {
        const char* name;
        std::string text, expected;
    } cases[] = {
        {"replaced in place, case typed", "/* G */\r\na\r\nb\r\n'SET TEMP=/OLD'\r\nc",
         "/* G */\r\na\r\nb\r\n'set temp=/New'\r\nc"},
        {"below the emulator line", "/* G */\r\na\r\n'set kavrundir=/kv'\r\nb",
         "/* G */\r\na\r\n'set kavrundir=/kv'\r\n'set temp=/New'\r\nb"},
        {"below the name line", "/* G */", "/* G */\r\n'set temp=/New'"},
        {"after the empty line of a final break", "/* G */\r\n", "/* G */\r\n\r\n'set temp=/New'"},
        {"a last line without a break", "/* G */\r\n'set temp=/old'", "/* G */\r\n'set temp=/New'\r\n"},
        {"never above the name line, which is no marker", "KAVRUN_CONF\r\n[sdl]",
         "KAVRUN_CONF\r\n'set temp=/New'\r\n[sdl]"},
        {"a line below the marker is not ours", "/* G */\r\nKAVRUN_CONF\r\n'set temp=/x'",
         "/* G */\r\n'set temp=/New'\r\nKAVRUN_CONF\r\n'set temp=/x'"},
        {"a name holding the marker", "/* my kavrun_conf */\r\nKAVRUN_CONF\r\n#x",
         "/* my kavrun_conf */\r\n'set temp=/New'\r\nKAVRUN_CONF\r\n#x"},
        {"the name line is never replaced", "/* 'set temp=x */\r\nKAVRUN_CONF\r\n#x",
         "/* 'set temp=x */\r\n'set temp=/New'\r\nKAVRUN_CONF\r\n#x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareEditor header(c.text);
        EXPECT_TRUE(setTempDirectoryLine(header.lines(), "/New"));
        EXPECT_EQ(header.text(), c.expected);
    }
}

TEST(SetEmulatorDirectoryLine, ReplacesOrPlacesTheLine) {
    const std::string line = "'set kavrundir=/opt/kv'";
    const struct {
        const char* name;
        std::string text, expected;
    } cases[] = {
        {"five lines: line 2", "0\r\n1\r\n2\r\n3\r\n4", "0\r\n1\r\n" + line + "\r\n2\r\n3\r\n4"},
        {"two lines: appended", "0\r\n1", "0\r\n1\r\n" + line},
        {"replaced in place", "0\r\n1\r\n2\r\n3\r\n'Set KavrunDir=/old'\r\n5",
         "0\r\n1\r\n2\r\n3\r\n" + line + "\r\n5"},
        {"kept above the marker", "/* G */\r\nkavrun_conf\r\n[sdl]",
         "/* G */\r\n" + line + "\r\nkavrun_conf\r\n[sdl]"},
        {"short header with the marker", "/* G */\r\nKAVRUN_CONF", "/* G */\r\n" + line + "\r\nKAVRUN_CONF"},
        {"a name holding the marker", "/* Kavrun_Conf */\r\na\r\nb\r\nKAVRUN_CONF\r\n#x",
         "/* Kavrun_Conf */\r\na\r\n" + line + "\r\nb\r\nKAVRUN_CONF\r\n#x"},
        {"a line beginning with the marker wins", "/* G */\r\nsay 'kavrun_conf'\r\nKAVRUN_CONF\r\n#x",
         "/* G */\r\nsay 'kavrun_conf'\r\n" + line + "\r\nKAVRUN_CONF\r\n#x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareEditor header(c.text);
        EXPECT_TRUE(setEmulatorDirectoryLine(header.lines(), "/opt/kv"));
        EXPECT_EQ(header.text(), c.expected);
    }
}

// Each refused call returns false and must leave the text exactly as it was. The closing check on
// the whole text proves that no partial write happened.
TEST(RexxHeader, RefusesTextThatWouldBreakTheFile) {
    const std::string text = "/* G */\r\n'set temp=/t'";
    BareEditor header(text);
    EXPECT_FALSE(setNameLine(header.lines(), "a */ b"));
    EXPECT_FALSE(setNameLine(header.lines(), "a /* b"));
    EXPECT_FALSE(setNameLine(header.lines(), "a\nb"));
    EXPECT_FALSE(setTempDirectoryLine(header.lines(), "/it's"));
    EXPECT_FALSE(setEmulatorDirectoryLine(header.lines(), "/kv'x"));
    EXPECT_FALSE(setEmulatorDirectoryLine(header.lines(), "/kv\nx"));
    EXPECT_FALSE(setEmulatorDirectoryLine(header.lines(), "/kv\rx"));
    EXPECT_FALSE(setTempDirectoryLine(header.lines(), "/t\nx"));
    EXPECT_EQ(header.text(), text);
    // The two checks differ on purpose. Comment brackets are plain text inside a quoted string,
    // and a single quote is plain text inside a comment.
    EXPECT_TRUE(fitsRexxString("/a*/b"));
    EXPECT_TRUE(fitsRexxComment("it's"));
}

// Each refusal names its field and only what that field can't hold: a quote is plain text inside
// the name's comment, a comment bracket plain text inside a directory's string.
TEST(RexxHeader, EachRefusalNamesItsFieldAndWhatItCannotHold) {
    // Messages are compared as exact strings, so changing any wording means changing these
    // constants.
    const std::string name = "Name can't hold /*, */ or a line break";
    const std::string quote = "Directory can't hold a single quote";
    const std::string lineBreak = "Directory can't hold a line break";
    const struct {
        const char* name;
        // A pointer to a refusal function lets the name and directory checks share one table. A
        // result of nullopt means the text is accepted.
        std::optional<std::string> (*refusal)(const std::string&);
        std::string text;
        std::optional<std::string> message;
    } cases[] = {
        {"name closing its comment", nameRefusal, "Keen 4 (v1.4) */ EGA", name},
        {"name opening a comment", nameRefusal, "a /* b", name},
        {"name over two lines", nameRefusal, "Keen\n4", name},
        {"name with a carriage return", nameRefusal, "Keen\r4", name},
        {"name with a quote", nameRefusal, "King's Quest", std::nullopt},
        {"directory with a quote", directoryRefusal, "/opt/it's", quote},
        {"directory over two lines", directoryRefusal, "/kv\nx", lineBreak},
        {"directory with comment brackets", directoryRefusal, "/a*/b/*c", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory refusal has two messages. A quote gets one and a line break the other,
        // while comment brackets give nullopt.
        EXPECT_EQ(c.refusal(c.text), c.message);
    }
}
