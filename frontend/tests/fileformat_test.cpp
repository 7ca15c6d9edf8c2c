#include <gtest/gtest.h>

#include "logic/fileformat.h"
#include "os2/commandfilelimit.h"

namespace {

using Lines = std::vector<std::string>;

// An autoexec text that makes the file saved with kSmallHeader and empty settings exactly this many
// bytes on disk, every line ended by CR LF.
const std::string kSmallHeader = "KAVRUN_CONF\r\n#x";
std::string autoexecFillingTheFileTo(std::size_t fileBytes) {
    const std::size_t around = (kSmallHeader + "\r\n" + "\r\n" + "#end */\r\n").size();
    const std::size_t lineBytes = 50000;  // a line and its CR LF
    std::size_t left = fileBytes - around;
    std::string autoexec;
    for (; left > lineBytes; left -= lineBytes) autoexec += std::string(lineBytes - 2, 'x') + "\r\n";
    return autoexec + std::string(left - 2, 'x');
}

struct SplitCase {
    const char* name;
    Lines file;
    Lines header, settings, autoexec;
};

void expectSplit(const std::optional<SplitTexts>& split, const SplitCase& c) {
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(split->header, c.header);
    EXPECT_EQ(split->settings, c.settings);
    EXPECT_EQ(split->autoexec, c.autoexec);
}

}  // namespace

TEST(SplitCommandFile, TakesHeaderSettingsAndAutoexecAtTheirMarkers) {
    const SplitCase cases[] = {
        {"as the front end writes it",
         {"/* Game */", "KAVRUN_CONF", "#x", "[sdl]", "a=1", "[autoexec]", "#", "mount c /", "#end */"},
         {"/* Game */", "KAVRUN_CONF", "#x"},
         {"[sdl]", "a=1", "[autoexec]", "#"},
         {"mount c /"}},
        {"marker in lower case",
         {"kavrun_conf here", "#x", "[sdl]"},
         {"kavrun_conf here", "#x"},
         {"[sdl]"},
         {}},
        {"marker inside a line only",
         {"say 'KAVRUN_CONF'", "#x", "[sdl]"},
         {"say 'KAVRUN_CONF'", "#x"},
         {"[sdl]"},
         {}},
        {"a line beginning with it wins",
         {"/* KAVRUN_CONF */", "KAVRUN_CONF", "#x", "[sdl]"},
         {"/* KAVRUN_CONF */", "KAVRUN_CONF", "#x"},
         {"[sdl]"},
         {}},
        {"file ends at the marker", {"/* G */", "KAVRUN_CONF"}, {"/* G */", "KAVRUN_CONF"}, {}, {}},
        {"two lines after [autoexec]",
         {"KAVRUN_CONF", "#x", "[autoexec]", "#", "mount c /", "c:"},
         {"KAVRUN_CONF", "#x"},
         {"[autoexec]", "#"},
         {"mount c /", "c:"}},
        {"no [autoexec]: the end line is no setting",
         {"KAVRUN_CONF", "#x", "[sdl]", "#END */", "tail"},
         {"KAVRUN_CONF", "#x"},
         {"[sdl]"},
         {}},
        {"end line right after the marker", {"KAVRUN_CONF", "#end */", "[sdl]"}, {"KAVRUN_CONF"}, {}, {}},
        {"end line after [autoexec]",
         {"KAVRUN_CONF", "#x", "[autoexec]", "#end */"},
         {"KAVRUN_CONF", "#x"},
         {"[autoexec]"},
         {}},
        {"autoexec keeps its case",
         {"KAVRUN_CONF", "#x", "[AUTOEXEC]", "#", "Mount C \"/G\"", "#end */"},
         {"KAVRUN_CONF", "#x"},
         {"[AUTOEXEC]", "#"},
         {"Mount C \"/G\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSplit(splitCommandFile(c.file), c);
    }
    EXPECT_FALSE(splitCommandFile({"/* G */", "KAVRUN CONF", "[sdl]"}).has_value());
    EXPECT_FALSE(splitCommandFile({}).has_value());
}

TEST(SplitSettingsFile, SettingsRunThroughAutoexecAndAFollowingComment) {
    const SplitCase cases[] = {
        {"comment after [autoexec] stays a setting",
         {"[sdl]", "a=1", "[autoexec]", "# boot", "mount c /"},
         {},
         {"[sdl]", "a=1", "[autoexec]", "# boot"},
         {"mount c /"}},
        {"command after [autoexec] is autoexec",
         {"[sdl]", "[autoexec]", "mount c /", "c:"},
         {},
         {"[sdl]", "[autoexec]"},
         {"mount c /", "c:"}},
        {"no [autoexec]", {"[sdl]", "a=1", "[dos]"}, {}, {"[sdl]", "a=1", "[dos]"}, {}},
        {"lines before [sdl]", {"# mine", "[SDL]", "[autoexec]"}, {}, {"# mine", "[SDL]", "[autoexec]"}, {}},
        {"an end line joins no text",
         {"[sdl]", "[autoexec]", "c:", "#end */", "x"},
         {},
         {"[sdl]", "[autoexec]"},
         {"c:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSplit(splitSettingsFile(c.file), c);
    }
    EXPECT_FALSE(splitSettingsFile({"[kavrun]", "[autoexec]"}).has_value());
    EXPECT_FALSE(splitSettingsFile({"#end */", "[sdl]"}).has_value()) << "[sdl] only after the end line";
}

TEST(LoadedSections, FoundInAnyCase) {
    EXPECT_TRUE(holdsMountSection({"c:", "# Mount Section"}));
    EXPECT_FALSE(holdsMountSection({"# program section"}));
    EXPECT_TRUE(holdsProgramSection({"# PROGRAM SECTION"}));
    EXPECT_FALSE(holdsProgramSection({}));
}

TEST(ComposeFiles, EveryTextEndsInOneLineFeedWithoutReturns) {
    EXPECT_EQ(composeCommandFile("h\r\nKAVRUN_CONF\r\n#x\r\n", "[sdl]\r\n[autoexec]\r\n#", ""),
              "h\nKAVRUN_CONF\n#x\n[sdl]\n[autoexec]\n#\n\n#end */\n");
    EXPECT_EQ(composeSettingsFile("[sdl]\r\n", "c:\r\n\r\n"), "[sdl]\nc:\n\n");
    EXPECT_EQ(composeSettingsFile("", ""), "\n\n");
}

TEST(CommandFileRefusal, HeaderNeedsOneLineAfterTheMarkerAndNoCommentBrackets) {
    const std::string oneLine = "The Rexx text needs one line after KAVRUN_CONF";
    const std::string brackets = "Text can't hold /* or */";
    const std::string ctrlZ = "Text can't hold Ctrl-Z";
    const std::string longLine = "A line can't be longer than 100000 bytes";
    const std::string tooLarge = "A command file can't be larger than 1048576 bytes";
    const std::string longest(kLongestCommandFileLine, 'x');
    const struct {
        const char* name;
        std::string header, settings, autoexec;
        std::optional<std::string> refusal;
    } cases[] = {
        {"sound", "/* G */\r\nKAVRUN_CONF\r\n#x\r\n", "[sdl]\r\n", "c:\r\n", std::nullopt},
        {"last line unended", "KAVRUN_CONF\r\n#x", "", "", std::nullopt},
        {"marker in lower case", "kavrun_conf\r\n#x\r\n", "", "", std::nullopt},
        {"no marker", "/* G */\r\n#x\r\n", "", "", oneLine},
        {"marker not at the line start", "say KAVRUN_CONF\r\n#x\r\n", "", "", oneLine},
        {"nothing after the marker", "/* G */\r\nKAVRUN_CONF\r\n", "", "", oneLine},
        {"two lines after the marker", "KAVRUN_CONF\r\n#x\r\n#y\r\n", "", "", oneLine},
        {"an empty line counts", "KAVRUN_CONF\r\n#x\r\n\r\n", "", "", oneLine},
        {"opening bracket in the settings", "KAVRUN_CONF\r\n#x", "# a /* b\r\n", "", brackets},
        {"closing bracket in the autoexec", "KAVRUN_CONF\r\n#x", "", "echo */\r\n", brackets},
        {"Ctrl-Z in the header", "say \x1a\r\nKAVRUN_CONF\r\n#x", "", "", ctrlZ},
        {"Ctrl-Z in the autoexec", "KAVRUN_CONF\r\n#x", "", "c:\r\n\x1a", ctrlZ},
        {"the longest line Regina runs", "KAVRUN_CONF\r\n#x", "#" + longest.substr(1), longest, std::nullopt},
        {"a settings line one byte longer", "KAVRUN_CONF\r\n#x", longest + "x", "", longLine},
        {"a header line one byte longer", "/*" + longest + "*/\r\nKAVRUN_CONF\r\n#x", "", "", longLine},
        {"a file of the largest size", kSmallHeader, "", autoexecFillingTheFileTo(kMaxCommandFileBytes),
         std::nullopt},
        {"one byte more", kSmallHeader, "", autoexecFillingTheFileTo(kMaxCommandFileBytes + 1), tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commandFileRefusal(c.header, c.settings, c.autoexec), c.refusal);
    }
}
