/*
 * Tests the file-format rules on their own, without a frame: splitting loaded lines into header,
 * settings and autoexec texts, scanning files on disk for the marker and "[sdl]", composing editor
 * texts back into file bytes, and refusing texts a command file can't hold. Each test walks a
 * table of cases under SCOPED_TRACE, so a failure names its case. A split is fed one line at a
 * time, as a load does, and its texts() are read only after the last line. Composing turns CR LF
 * and lone CR into LF and adds the end line to a command file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "logic/fileformat.h"
#include "os2/commandfilelimit.h"
#include "tempdir.h"

using testsupport::TempDir;
using testsupport::writeFile;

namespace {

using Lines = std::vector<std::string>;

// An autoexec text that makes the file saved with kSmallHeader and kSmallSettings exactly this many
// bytes on disk, every line ended by CR LF.
const std::string kSmallHeader = "KAVRUN_CONF\r\n#x";
const std::string kSmallSettings = "[autoexec]\r\n";
// Example for 100038 bytes: around is 38, so left starts at 100000. The loop adds one 49998-byte
// line with its CR LF and leaves 50000. The last 49998 bytes get no CR LF; composing adds it,
// giving 38 + 50000 + 49998 + 2 = 100038. fileBytes must exceed around by at least 2, or the
// unsigned subtraction wraps.
std::string autoexecFillingTheFileTo(std::size_t fileBytes) {
    const std::size_t around = (kSmallHeader + "\r\n" + kSmallSettings + "#end */\r\n").size();
    // Kept well under the 100000-byte line limit the refusal test names, so only the size rule can
    // refuse these files.
    const std::size_t lineBytes = 50000;  // a line and its CR LF
    std::size_t left = fileBytes - around;
    std::string autoexec;
    for (; left > lineBytes; left -= lineBytes) autoexec += std::string(lineBytes - 2, 'x') + "\r\n";
    return autoexec + std::string(left - 2, 'x');
}

// One fed file with the three texts it should split into, each given as lines without their CR LF.
struct SplitCase {
    const char* name;
    Lines file;
    Lines header, settings, autoexec;
};

// Each line gets its own CR LF, so no lines give "" while one empty line gives "\r\n". That tells
// a lost line apart from a kept empty one.
std::string editorText(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Feeds the file's lines, as a load does.
void expectSplit(FileSplit&& split, const SplitCase& c) {
    // The split is taken by rvalue so callers can pass a temporary.
    for (const std::string& line : c.file) split.add(line);
    EXPECT_EQ(split.texts().header, editorText(c.header));
    EXPECT_EQ(split.texts().settings, editorText(c.settings));
    EXPECT_EQ(split.texts().autoexec, editorText(c.autoexec));
}

// Compares case-insensitively at the line start, giving CommandFileSplit the answer a scan would
// give. A marker only inside a line yields false.
bool markerBeginsALine(const Lines& file) {
    return std::any_of(file.begin(), file.end(),
                       [](const std::string& line) { return beginsIgnoringCase(line, "kavrun_conf"); });
}

}  // namespace

TEST(SplitCommandFile, TakesHeaderSettingsAndAutoexecAtTheirMarkers) {
    // These cases show that the header runs through the one line after the marker line. A line
    // that begins with the marker wins over an earlier mention. An end line in any case closes the
    // texts. The line right after "[autoexec]" stays with the settings.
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
        {"a comment that mentions [autoexec] is no section",
         {"KAVRUN_CONF", "#x", "[sdl]", "# see [autoexec] below", "fullscreen=true", " \t[autoexec]", "#",
          "c:"},
         {"KAVRUN_CONF", "#x"},
         {"[sdl]", "# see [autoexec] below", "fullscreen=true", " \t[autoexec]", "#"},
         {"c:"}},
        {"a byte order mark where the settings text starts",
         {"KAVRUN_CONF", "#x", "\xEF\xBB\xBF[autoexec]", "#", "c:"},
         {"KAVRUN_CONF", "#x"},
         {"\xEF\xBB\xBF[autoexec]", "#"},
         {"c:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag tells the split whether to wait for a line that begins with the marker or to
        // take the first line that mentions it.
        expectSplit(CommandFileSplit(markerBeginsALine(c.file)), c);
    }
}

TEST(SplitSettingsFile, SettingsRunThroughAutoexecAndAFollowingComment) {
    // A settings file has no header. The line after "[autoexec]" stays a setting only when it is a
    // comment without a section marker. A byte order mark opens "[autoexec]" only on the first
    // line. An end line gets no special treatment.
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
        {"the mount section's start after [autoexec] is autoexec",
         {"[sdl]", "[autoexec]", "# mount section", "mount c /", "# end mount"},
         {},
         {"[sdl]", "[autoexec]"},
         {"# mount section", "mount c /", "# end mount"}},
        {"the program block's start in capitals after [autoexec] is autoexec",
         {"[sdl]", "[autoexec]", "# PROGRAM SECTION", "# end program"},
         {},
         {"[sdl]", "[autoexec]"},
         {"# PROGRAM SECTION", "# end program"}},
        {"no [autoexec]", {"[sdl]", "a=1", "[dos]"}, {}, {"[sdl]", "a=1", "[dos]"}, {}},
        {"lines before [sdl]", {"# mine", "[SDL]", "[autoexec]"}, {}, {"# mine", "[SDL]", "[autoexec]"}, {}},
        {"an end line is a line like any other",
         {"[sdl]", "[autoexec]", "c:", "#end */", "x"},
         {},
         {"[sdl]", "[autoexec]"},
         {"c:", "#end */", "x"}},
        {"an end line among the settings",
         {"#end */", "[sdl]", "[autoexec]", "c:"},
         {},
         {"#end */", "[sdl]", "[autoexec]"},
         {"c:"}},
        {"an empty first autoexec line stays",
         {"[sdl]", "[autoexec]", ""},
         {},
         {"[sdl]", "[autoexec]"},
         {""}},
        {"a comment that mentions [autoexec] is no section",
         {"[sdl]", "# start-up commands: see [autoexec] below", "fullscreen=true", "[autoexec]", "c:"},
         {},
         {"[sdl]", "# start-up commands: see [autoexec] below", "fullscreen=true", "[autoexec]"},
         {"c:"}},
        {"a byte order mark at the start",
         {"\xEF\xBB\xBF[autoexec]", "c:"},
         {},
         {"\xEF\xBB\xBF[autoexec]"},
         {"c:"}},
        {"a byte order mark on a later line opens nothing",
         {"[sdl]", "\xEF\xBB\xBF[autoexec]", "c:"},
         {},
         {"[sdl]", "\xEF\xBB\xBF[autoexec]", "c:"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case leaves the header text empty, since SettingsFileSplit has no header.
        expectSplit(SettingsFileSplit(), c);
    }
}

// Each kind keeps the line right after "[autoexec]" by its own rule, but a line that holds a
// section marker is the autoexec text's in both: a saved file finds its sections there again.
TEST(SplitFiles, TheLineAfterAutoexecIsTheAutoexecTextsWhenItHoldsASectionMarker) {
    // The two flags differ only for a command, which a command file keeps among its settings and a
    // settings file hands to the autoexec text.
    const struct {
        const char* name;
        std::string line;
        bool commandFileKeeps, settingsFileKeeps;  // as a setting
    } cases[] = {
        {"the mount section's start", "# mount section", false, false},
        {"the mount section's end", "# End Mount", false, false},
        {"the program block's start in capitals", "# PROGRAM SECTION", false, false},
        {"the program block's end behind a remark", "rem # end program", false, false},
        {"a comment", "# boot", true, true},
        {"a command", "mount c /", true, false},
    };
    // Both kinds share these lines. The command file also gets a header, so the same case checks
    // both splits.
    const Lines header{"KAVRUN_CONF", "#x"}, settings{"[sdl]", "[autoexec]"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the file as head, settings, the case's line and "c:", then works out the expected
        // texts. A kept line goes after "[autoexec]"; otherwise it leads the autoexec text ahead
        // of "c:".
        const auto split = [&](bool kept, const Lines& head) {
            Lines file = head;
            file.insert(file.end(), settings.begin(), settings.end());
            file.insert(file.end(), {c.line, "c:"});
            Lines keptSettings = settings, autoexec{"c:"};
            if (kept)
                keptSettings.push_back(c.line);
            else
                autoexec.insert(autoexec.begin(), c.line);
            return SplitCase{c.name, file, head, keptSettings, autoexec};
        };
        // Passing true matches the header, whose first line begins with the marker.
        expectSplit(CommandFileSplit(true), split(c.commandFileKeeps, header));
        expectSplit(SettingsFileSplit(), split(c.settingsFileKeeps, {}));
    }
}

// "[sdl]" counts only where it opens the section (sectionline.h); a line over 1 MiB ends the scan.
TEST(ScanFiles, FindTheMarkerAnywhereAndTellWhetherItBeginsALine) {
    // 3 << 20 is three MiB of x with no line break. The command scan must still find the marker on
    // the line after it.
    const std::string farAway(3 << 20, 'x');
    const struct {
        const char* name;
        std::string bytes;
        Found command;
        // True when the settings scan found "[sdl]" where it opens its section, shown by a result
        // other than nowhere.
        bool settings;  // "[sdl]" found
    } cases[] = {
        {"empty", "", Found::nowhere, false},
        {"neither", "/* G */\r\nKAVRUN CONF\r\n[sd l]\r\n", Found::nowhere, false},
        {"at the start", "kavrun_conf\n[SDL]\n", Found::atLineStart, true},
        {"inside a line only", "say 'KAVRUN_CONF'\r\n", Found::insideLine, false},
        {"a later line begins with it", "say KAVRUN_CONF\nx\nKAVRUN_CONF\n", Found::atLineStart, false},
        {"after a lone CR", "x\rKavrun_Conf\r", Found::atLineStart, false},
        {"after an end line", "#end */\r\n[sdl]\r\n", Found::nowhere, true},
        {"after a Ctrl-Z", "x\x1a\r\n[sdl]\r\nKAVRUN_CONF", Found::atLineStart, true},
        {"megabytes in", farAway + "\nKAVRUN_CONF [sdl]", Found::atLineStart, false},
        {"[sdl] after a byte order mark", "\xEF\xBB\xBF[sdl]\r\n", Found::nowhere, true},
        {"[sdl] after blanks", "x\n \t[Sdl]\n", Found::nowhere, true},
        {"a line that mentions [sdl]", "# see [sdl]\n", Found::nowhere, false},
        {"a byte order mark on a later line", "x\n\xEF\xBB\xBF[sdl]\n", Found::nowhere, false},
        {"across a read", std::string((1 << 20) - 4, '\n') + "KAVRUN_CONF", Found::atLineStart, false},
    };
    // One folder serves every case, and each writeFile replaces the last case's file.
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "f", c.bytes);
        const FileScan command = scanCommandFile((dir / "f").string());
        // Even an empty file counts as read; only a missing file gives another status.
        EXPECT_EQ(command.status, FileRead::Read);
        EXPECT_EQ(command.found, c.command);
        // In the "across a read" case, (1 << 20) - 4 newlines put the marker across the one-MiB
        // mark, so a marker split between reads must still be found.
        EXPECT_EQ(scanSettingsFile((dir / "f").string()).found != Found::nowhere, c.settings);
    }
    // A file that does not exist gives CannotOpen instead of a found value.
    EXPECT_EQ(scanCommandFile((dir / "none").string()).status, FileRead::CannotOpen);
}

TEST(LoadedSections, FoundInAnyCase) {
    // A section line matches in any letter case and on any line of the text.
    EXPECT_TRUE(holdsMountSection("c:\r\n# Mount Section\r\n"));
    EXPECT_FALSE(holdsMountSection("# program section\r\n"));
    EXPECT_TRUE(holdsProgramSection("# PROGRAM SECTION\r\n"));
    EXPECT_FALSE(holdsProgramSection(""));
}

TEST(ComposeFiles, EveryTextEndsInOneLineFeedWithoutReturns) {
    // The four texts are header, settings, autoexec and the lines after the end line. An empty
    // autoexec adds no line, and "#" without its CR LF still ends in one LF.
    EXPECT_EQ(composeCommandFile({"h\r\nKAVRUN_CONF\r\n#x\r\n", "[sdl]\r\n[autoexec]\r\n#", "", ""}),
              "h\nKAVRUN_CONF\n#x\n[sdl]\n[autoexec]\n#\n#end */\n")
        << "an empty text gives no line";
    EXPECT_EQ(composeCommandFile({"KAVRUN_CONF\r\n#x\r\n", "[autoexec]\r\n", "c:\r\n",
                                  "/* notes */\r\n\r\n"}),
              "KAVRUN_CONF\n#x\n[autoexec]\nc:\n#end */\n/* notes */\n\n")
        << "the lines after the end line follow it as loaded";
    EXPECT_EQ(composeSettingsFile("[sdl]\r\n[autoexec]\r\n", "c:\r\n\r\n"), "[sdl]\n[autoexec]\nc:\n\n");
    EXPECT_EQ(composeSettingsFile("", ""), "");
    // A lone CR LF gives one LF, so an empty line survives while an empty text gives nothing.
    EXPECT_EQ(composeSettingsFile("\r\n", ""), "\n") << "an empty line is a line";
    EXPECT_EQ(composeSettingsFile("[sdl]fullscreen=true\r[autoexec]", "a*\r/b\r"),
              "[sdl]fullscreen=true\n[autoexec]\na*\n/b\n")
        << "a lone CR breaks the line as the editor shows it";
}

// The autoexec text goes below a line that opens "[autoexec]", as the reader takes it, or the
// emulator would read it as settings and the next load would not find its sections, in either kind.
TEST(ComposeFiles, ASettingsTextWithoutAutoexecGetsItsSectionLineBeforeTheAutoexecText) {
    // In each case the expected file is the settings-file output; a command file wraps the same
    // bytes in its header and end line.
    const struct {
        const char* name;
        std::string settings, autoexec, file;
    } cases[] = {
        {"none", "[SDL]\r\nx=1\r\n[dos]\r\n", "# mount section\r\n",
         "[SDL]\nx=1\n[dos]\n[autoexec]\n# mount section\n"},
        {"no autoexec text", "[sdl]\r\n[dos]\r\n", "", "[sdl]\n[dos]\n"},
        {"one in any letter case after blanks", "[sdl]\r\n  [AutoExec]\r\n#\r\n", "c:\r\n",
         "[sdl]\n  [AutoExec]\n#\nc:\n"},
        {"after a byte order mark", "\xEF\xBB\xBF[autoexec]\r\n", "c:\r\n", "\xEF\xBB\xBF[autoexec]\nc:\n"},
        {"only a mention", "[sdl]\r\n# see [autoexec]\r\n", "c:\r\n",
         "[sdl]\n# see [autoexec]\n[autoexec]\nc:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(composeSettingsFile(c.settings, c.autoexec), c.file);
        // Run for both kinds, since each must add the missing "[autoexec]" line the same way.
        EXPECT_EQ(composeCommandFile({"KAVRUN_CONF\r\n#x\r\n", c.settings, c.autoexec, ""}),
                  "KAVRUN_CONF\n#x\n" + c.file + "#end */\n");
    }
}

TEST(CommandFileRefusal, HeaderNeedsOneLineAfterTheMarkerAndNoCommentBrackets) {
    // These are the exact message texts; commandFileRefusal returns one or nullopt when the texts
    // can be saved.
    const std::string oneLine = "The Rexx text needs one line after KAVRUN_CONF";
    const std::string brackets = "Text can't hold /* or */";
    const std::string ctrlZ = "Text can't hold Ctrl-Z";
    const std::string nul = "Text can't hold NUL";
    const std::string longLine = "A line can't be longer than 100000 bytes";
    const std::string tooLarge = "A command file can't be larger than 1048576 bytes";
    // The settings case swaps its first byte for "#" to keep the same length as a comment. A line
    // one byte longer than this is refused.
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
        {"NUL in the settings", "KAVRUN_CONF\r\n#x", std::string("[midi]\r\nconfig=a\0b\r\n", 20), "", nul},
        {"NUL in the header", std::string("say 1\0\r\nKAVRUN_CONF\r\n#x", 23), "", "", nul},
        {"the longest line Regina runs", "KAVRUN_CONF\r\n#x", "#" + longest.substr(1), longest, std::nullopt},
        {"a settings line one byte longer", "KAVRUN_CONF\r\n#x", longest + "x", "", longLine},
        {"a header line one byte longer", "/*" + longest + "*/\r\nKAVRUN_CONF\r\n#x", "", "", longLine},
        {"a file of the largest size", kSmallHeader, kSmallSettings,
         autoexecFillingTheFileTo(kMaxCommandFileBytes), std::nullopt},
        {"one byte more", kSmallHeader, kSmallSettings, autoexecFillingTheFileTo(kMaxCommandFileBytes + 1),
         tooLarge},
        {"the section line it adds counts", kSmallHeader, "",
         autoexecFillingTheFileTo(kMaxCommandFileBytes + 1), tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fourth text, the lines after the end line, stays empty here and is tested below.
        EXPECT_EQ(commandFileRefusal({c.header, c.settings, c.autoexec, ""}), c.refusal);
    }
    // Three bytes short of the limit. "x\r\n" brings the file to exactly the limit and "xy\r\n"
    // one byte past it, so the size counts CR LF line ends.
    const std::string largest = autoexecFillingTheFileTo(kMaxCommandFileBytes - 3);
    EXPECT_EQ(commandFileRefusal({kSmallHeader, kSmallSettings, largest, "x\r\n"}), std::nullopt);
    EXPECT_EQ(commandFileRefusal({kSmallHeader, kSmallSettings, largest, "xy\r\n"}), tooLarge)
        << "the lines after the end line count for the size";
}
