/*
 * Tests the program-section functions on batch text held in a BareEditor with CR LF line ends.
 * writeProgramSection rebuilds the lines between "# program section" and "# end program" from
 * ProgramValues and mounts the program's drive in the mount list. writeLoadfix and writeExitLine
 * each change one line alone. parseProgramSection reads a block back into the values.
 * buildProgramSection turns plain drive, cd and program lines into a block. Most texts begin with
 * a mount section, so a change to it shows up apart from the block, and runOrder compares the
 * order in which lines run before and after a build.
 */
#include "bareeditor.h"
#include "barelist.h"
#include "logic/programsection.h"
#include "programvalues.h"
#include "runorder.h"

#include <gtest/gtest.h>

namespace {

// Drive c: is mounted already, so the mount section stays as it is unless a test says otherwise.
const std::string kMounts = "# mount section\r\nmount c \"/\"\r\n# end mount\r\n";

// Sets only path, eatmem and close; every other field, size among them, keeps its ProgramValues
// default.
ProgramValues program(const std::string& path, bool eatmem = false, bool close = false) {
    ProgramValues values;
    values.path = path;
    values.eatmemOn = eatmem;
    values.close = close;
    return values;
}

// The mount list already holds mount c "/", so a program on drive c: adds no mount line and
// kMounts stays as it was; the edited text is returned.
std::string written(const std::string& text, const ProgramValues& values) {
    BareEditor editor(text);
    BareList list({"mount c \"/\""});
    writeProgramSection(editor.lines(), values, list.mounts());
    return editor.text();
}

}  // namespace

TEST(WriteProgramSection, RebuildsTheBlockAndTheExitLine) {
    // block is what program("/games/maze/maze.exe") writes: drive c: for a host path, the folder
    // in the cd line with backslashes, the file name last, and no line break after the end marker.
    const std::string block = "# program section\r\nc:\r\ncd \\games\\maze\r\nmaze.exe\r\n# end program";
    // The cases show the rules. All old lines of a block are replaced. A plain exit line below the
    // block is removed whatever its case, while "echo exit now" or an exit above stays. With close
    // on, a lowercase exit goes right under the end marker. A lone marker gets its partner, and
    // text without markers gets the block appended, keeping a final line break.
    const struct {
        const char* name;
        std::string text;
        ProgramValues values;
        std::string expected;
    } cases[] = {
        {"old lines replaced, exit removed",
         "echo\r\n# program section\r\na\r\nb\r\nc\r\nd\r\ne\r\n# end program\r\nx\r\nexit\r\ny",
         program("/games/maze/maze.exe"), "echo\r\n" + block + "\r\nx\r\ny"},
        {"close on puts exit right below", "# program section\r\n# end program\r\nx\r\nEXIT",
         program("/games/maze/maze.exe", false, true), block + "\r\nexit\r\nx\r\n"},
        {"a remark that mentions exit stays", "# program section\r\n# end program\r\necho exit now",
         program("/games/maze/maze.exe"), block + "\r\necho exit now"},
        {"exit above the block stays", "exit\r\n# program section\r\n# end program",
         program("/games/maze/maze.exe"), "exit\r\n" + block},
        {"eatmem", "# program section\r\n# end program", program("/games/maze/maze.exe", true),
         "# program section\r\nc:\r\ncd \\games\\maze\r\nloadfix -64 maze.exe\r\n# end program"},
        {"no program empties the block", block + "\r\necho", program(""),
         "# program section\r\n# end program\r\necho"},
        {"start marker alone", "# program section\r\necho", program("/games/maze/maze.exe"),
         block + "\r\necho"},
        {"end marker alone", "echo\r\n# end program", program("/games/maze/maze.exe"), "echo\r\n" + block},
        {"no markers", "echo", program("/games/maze/maze.exe"), "echo\r\n" + block},
        {"no markers, final break", "echo\r\n", program("/games/maze/maze.exe"), "echo\r\n" + block + "\r\n"},
        {"exit below an end marker with a final break", "# program section\r\n# end program\r\n",
         program("/games/maze/maze.exe", false, true), block + "\r\nexit\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the text and the expectation carry kMounts in front, so any rewrite of the mount
        // section would make them differ.
        EXPECT_EQ(written(kMounts + c.text, c.values), kMounts + c.expected);
    }
}

TEST(WriteProgramSection, SecondWriteChangesNothing) {
    // For either close setting, a second write with the same values must find nothing to change.
    // The exit line and the "loadfix" program line written the first time are read as the block's
    // own, not added again.
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close);
        // The text starts with an exit under the end marker, which the first write removes with
        // close off and keeps right below with close on.
        const std::string once = written(kMounts + "# program section\r\n# end program\r\nexit\r\n",
                                         program("/g/m.exe", true, close));
        EXPECT_EQ(written(once, program("/g/m.exe", true, close)), once);
    }
}

TEST(WriteProgramSection, MountsTheProgramsDrive) {
    // The mount list starts empty, so a program on D: adds mount d "/" inside the mount section.
    // The mount line takes the letter in lower case, while the block keeps "D:" as written in the
    // path.
    BareEditor editor("# mount section\r\n# end mount\r\n# program section\r\n# end program");
    BareList list;
    writeProgramSection(editor.lines(), program("D:\\GAMES\\MAZE.EXE"), list.mounts());
    EXPECT_EQ(editor.text(),
              "# mount section\r\nmount d \"/\"\r\n# end mount\r\n# program section\r\n"
              "D:\r\ncd \\GAMES\r\nMAZE.EXE\r\n# end program");
}

// Rewriting either section while they share a line could take the other's lines.
TEST(WriteProgramSection, LeavesOverlappingSectionsAsTheyAre) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"start marker typed into the mount section",
         "# mount section\r\n# program section\r\nmount c \"/\"\r\n# end mount\r\nx\r\ny"},
        {"block inside the mount section",
         "# mount section\r\n# program section\r\n# end program\r\n# end mount\r\nx"},
        {"mount section inside the block",
         "# program section\r\n# mount section\r\n# end mount\r\n# end program\r\nx"},
        {"end marker inside the mount section",
         "# program section\r\n# mount section\r\n# end program\r\n# end mount\r\nx"},
        {"lone end marker on the mount start line", "x\r\n# mount section # end program\r\n# end mount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareEditor editor(c.text);
        BareList list;
        // A program on d: with close on would otherwise add a mount and an exit line. An unchanged
        // text and a still-empty mount list therefore show that nothing at all was written.
        writeProgramSection(editor.lines(), program("d:\\g\\m.exe", false, true), list.mounts());
        EXPECT_EQ(editor.text(), c.text);
        EXPECT_EQ(list.lines(), std::vector<std::string>{});
    }
}

// A switch changes its own line: no other line of the block, not the mount section (drive d: is
// not mounted and stays so), and nothing when the text says so already.
TEST(ProgramSwitches, WriteTheirOwnLineAlone) {
    // Picks which of the two single-line writers a case calls, so both share one table.
    enum class Writer { loadfix, exitLine };
    const std::string start = "# program section\r\n", end = "# end program";
    // The program line carries arguments, one holding "c:\", to show that words after the program
    // name are kept as they stand.
    const std::string args = "d:\r\ncd \\games\r\ngame.exe -cfg c:\\game.cfg\r\n";
    // The cases show the rules. Eatmem off strips "LOADFIX -128" yet keeps the line's indent. A
    // new size rewrites "-64x" to "-256", but the default size leaves "-64x" as it is. A text
    // without a block or program line is left alone. With close off, an exit anywhere below is
    // removed, while with close on an exit further below already counts. Close on with no block
    // appends an empty block and an exit under it.
    const struct {
        const char* name;
        Writer writer;
        std::string text;
        ProgramValues values;
        std::string expected;
    } cases[] = {
        {"eatmem on, no extension", Writer::loadfix, start + "c:\r\ncd \\games\\doom\r\ndoom\r\n" + end,
         program("", true), start + "c:\r\ncd \\games\\doom\r\nloadfix -64 doom\r\n" + end},
        {"eatmem on, arguments", Writer::loadfix, start + args + end, program("/x/y.exe", true),
         start + "d:\r\ncd \\games\r\nloadfix -64 game.exe -cfg c:\\game.cfg\r\n" + end},
        {"eatmem off keeps the indent", Writer::loadfix,
         start + "c:\r\ncd /g\r\n  LOADFIX -128  doom\r\n" + end, program("c:\\g\\doom.exe"),
         start + "c:\r\ncd /g\r\n  doom\r\n" + end},
        {"new size", Writer::loadfix, start + "c:\r\ncd \\g\r\nloadfix -64x doom\r\n" + end,
         [] { ProgramValues v = program("", true); v.size = "256"; return v; }(),
         start + "c:\r\ncd \\g\r\nloadfix -256 doom\r\n" + end},
        {"size as the parse reads it", Writer::loadfix, start + "c:\r\ncd \\g\r\nloadfix -64x doom\r\n" + end,
         program("", true), start + "c:\r\ncd \\g\r\nloadfix -64x doom\r\n" + end},
        {"no program line", Writer::loadfix, start + "c:\r\n" + end, program("/g/m.exe", true),
         start + "c:\r\n" + end},
        {"no block", Writer::loadfix, "c:\r\ncd \\g\r\ndoom", program("/g/m.exe", true),
         "c:\r\ncd \\g\r\ndoom"},
        {"close on", Writer::exitLine, start + args + end + "\r\necho", program("", false, true),
         start + args + end + "\r\nexit\r\necho"},
        {"close off", Writer::exitLine, start + args + end + "\r\necho\r\nexit\r\nx", program(""),
         start + args + end + "\r\necho\r\nx"},
        {"exit further below, close on", Writer::exitLine, start + end + "\r\necho\r\nexit",
         program("", false, true), start + end + "\r\necho\r\nexit"},
        {"no block, close off", Writer::exitLine, "c:\r\nexit", program(""), "c:\r\nexit"},
        {"no block, close on", Writer::exitLine, "c:", program("/g/m.exe", false, true),
         "c:\r\n" + start + end + "\r\nexit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareEditor editor(kMounts + c.text);
        // Every case here must return true, even those that change nothing; false is kept for
        // texts the writers refuse, as the next test shows.
        const bool written = c.writer == Writer::loadfix ? writeLoadfix(editor.lines(), c.values)
                                                         : writeExitLine(editor.lines(), c.values);
        EXPECT_TRUE(written);
        EXPECT_EQ(editor.text(), kMounts + c.expected);
    }
}

TEST(ProgramSwitches, LeaveOverlappingSectionsAndRefuseMarkers) {
    // The mount section stands inside the block, so both writers must return false and leave every
    // line where it is.
    const std::string overlap =
        "# program section\r\n# mount section\r\n# end mount\r\nc:\r\ncd \\g\r\nm.exe\r\n# end program\r\nx";
    BareEditor editor(overlap);
    EXPECT_FALSE(writeLoadfix(editor.lines(), program("", true)));
    EXPECT_FALSE(writeExitLine(editor.lines(), program("", false, true)));
    EXPECT_EQ(editor.text(), overlap);

    const std::string block = kMounts + "# program section\r\nc:\r\ncd \\g\r\nm.exe\r\n# end program";
    BareEditor marker(block);
    ProgramValues values = program("", true);
    // This size would put a second "# end program" into the program line. writeLoadfix refuses it
    // with false and leaves the text as it was.
    values.size = "1 # end program";
    EXPECT_FALSE(writeLoadfix(marker.lines(), values));
    EXPECT_EQ(marker.text(), block);
}

// The mount section's lines are the mount list's: an "exit" there is no exit line of the block.
TEST(ProgramSwitches, AnExitInsideTheMountSectionIsNotTheBlocks) {
    // The mount section comes after the block, so its exit line stands below the end marker. Since
    // that line belongs to the mount list, the parse turns close off, and writeExitLine with close
    // off keeps the line.
    const std::string text = "# program section\r\n# end program\r\n# mount section\r\nexit\r\n# end mount";
    ProgramValues parsed = program("", false, true);
    EXPECT_TRUE(parseProgramSection(text, parsed));
    EXPECT_FALSE(parsed.close);
    BareEditor editor(text);
    EXPECT_TRUE(writeExitLine(editor.lines(), program("")));
    EXPECT_EQ(editor.text(), text);
}

// The cases show the rules. Markers and LOADFIX are matched whatever their case, and the size
// digits are kept as written, zeros included. A drive other than c: keeps an emulator path, with
// the cd line's trailing backslash dropped. An empty block or a missing cd line empties the path
// and turns eatmem off. Lines past the end marker are never read.
TEST(ParseProgramSection, ReadsTheBlockIntoTheControls) {
    const struct {
        const char* name;
        std::string text;
        ProgramValues expected;
    } cases[] = {
        {"host block with eatmem and exit",
         "# Program Section\r\nc:\r\ncd \\Games\\Maze\r\nLOADFIX -128 Maze.exe\r\n# end program\r\nexit",
         [] {
             auto v = program("/Games/Maze/Maze.exe", true, true);
             v.size = "128";
             return v;
         }()},
        {"zeros are digits", "# program section\r\nc:\r\ncd \\g\r\nloadfix -100 m.exe\r\n# end program",
         [] {
             auto v = program("/g/m.exe", true);
             v.size = "100";
             return v;
         }()},
        {"emulator drive", "# program section\r\nD:\r\ncd \\GAMES\\\r\nMAZE.EXE\r\n# end program",
         program("D:\\GAMES\\MAZE.EXE")},
        {"only a plain exit line below counts", "exit\r\n# program section\r\n# end program\r\necho exit",
         program("")},
        {"empty block empties the entry", "# program section\r\n\r\n# end program", program("")},
        {"no cd line", "# program section\r\nc:\r\nm.exe\r\n# end program", program("")},
        {"a block other than the entry's own sets it",
         "# program section\r\nC:\r\ncd \\GAMES\r\nM.EXE\r\n# end program", program("/GAMES/M.EXE")},
        {"searches stop at the end marker",
         "# program section\r\nc:\r\n# end program\r\ncd \\g\r\nloadfix -8 m.exe", program("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every field starts set, with path "/old/old.exe" and eatmem and close on, so each
        // expectation shows what the parse set or cleared rather than what was there before.
        ProgramValues values = program("/old/old.exe", true, true);
        EXPECT_TRUE(parseProgramSection(c.text, values));
        EXPECT_EQ(values.path, c.expected.path);
        EXPECT_EQ(values.eatmemOn, c.expected.eatmemOn);
        EXPECT_EQ(values.size, c.expected.size);
        EXPECT_EQ(values.close, c.expected.close);
    }
}

// The way back cannot tell apart entries that build the same block, so the entry's own block
// leaves the entry as typed.
TEST(ParseProgramSection, TheEntrysOwnBlockLeavesItAsTyped) {
    const struct {
        const char* name;
        std::string entry, block, expected;
    } cases[] = {
        {"emulator path on drive c", "C:\\GAMES\\M.EXE", "C:\r\ncd \\GAMES\r\nM.EXE", "C:\\GAMES\\M.EXE"},
        {"backslash in a host folder", "/a\\b/m.exe", "c:\r\ncd \\a\\b\r\nm.exe", "/a\\b/m.exe"},
        {"relative host path", "games/m.exe", "c:\r\ncd \\games\r\nm.exe", "games/m.exe"},
        {"another block", "games/m.exe", "c:\r\ncd \\Games\r\nm.exe", "/Games/m.exe"},
        {"with the eatmem the parse sets", "g/m.exe", "c:\r\ncd \\g\r\nloadfix -8 m.exe", "g/m.exe"},
        {"blanks around differ", "g/m.exe", " c:\r\ncd \\g\r\nm.exe", "/g/m.exe"},
        {"a fourth line differs", "g/m.exe", "c:\r\ncd \\g\r\nm.exe\r\necho", "/g/m.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is kept only when the block's lines are exactly those it would build; the
        // eatmem the parse itself sets does not count against it. A change of case, a leading
        // blank or a fourth line makes the parse take the host path read from the block instead.
        ProgramValues values = program(c.entry);
        EXPECT_TRUE(parseProgramSection("# program section\r\n" + c.block + "\r\n# end program", values));
        EXPECT_EQ(values.path, c.expected);
    }
}

TEST(ParseProgramSection, ReportsMissingMarkers) {
    ProgramValues values = program("/old/old.exe", false, true);
    // With no start marker, the parse returns false and reads nothing, so eatmemOn stays off.
    EXPECT_FALSE(parseProgramSection("c:\r\ncd \\g\r\nloadfix -8 m.exe\r\n# end program", values));
    EXPECT_FALSE(values.eatmemOn);
    // With a start marker but no end marker, the parse still returns false, yet it reads the
    // loadfix line. Eatmem and size "8" are set, while path and close keep their old values.
    EXPECT_FALSE(parseProgramSection("# program section\r\nc:\r\ncd \\g\r\nloadfix -8 m.exe", values));
    EXPECT_TRUE(values.eatmemOn);
    EXPECT_EQ(values.size, "8");
    EXPECT_EQ(values.path, "/old/old.exe");
    EXPECT_TRUE(values.close);
}

TEST(ProgramSection, RoundTripKeepsEveryLine) {
    const std::string text = kMounts +
                             "echo\r\n# program section\r\nc:\r\ncd \\home\\u\\games\r\n"
                             "loadfix -32 maze.exe\r\n# end program\r\nexit\r\nrem done";
    ProgramValues values;
    // Reading the block and writing the same values back must give the very text again, including
    // the echo above and the exit and remark below.
    ASSERT_TRUE(parseProgramSection(text, values));
    EXPECT_EQ(written(text, values), text);
}

// Only a drive, a cd and a program line standing in a row make a block; either way the user's
// lines run in the order they stood.
TEST(BuildProgramSection, TurnsThePlainLinesIntoABlock) {
    // The cases show the rules. A drive line such as "echo a:b" does not count, and neither does a
    // marker line as the program line, nor a path with its dot only in a folder ("a.b/c"). A
    // second cd, a set line or a blank line between the lines breaks the row. Each such case gets
    // an empty block appended at the end.
    const struct {
        const char* name;
        std::string text, expected, path;
    } cases[] = {
        {"after a mount line", "mount c c:\\games\r\nc:\r\ncd \\maze\r\nmaze.exe",
         "mount c c:\\games\r\n# program section\r\nc:\r\ncd \\maze\r\nmaze.exe\r\n# end program",
         "/maze/maze.exe"},
        {"three lines at the top", "c:\r\ncd \\maze\r\nmaze.exe\r\necho",
         "# program section\r\nc:\r\ncd \\maze\r\nmaze.exe\r\n# end program\r\necho", "/maze/maze.exe"},
        {"wrong order", "c:\r\nmaze.exe\r\ncd \\maze",
         "c:\r\nmaze.exe\r\ncd \\maze\r\n# program section\r\n# end program", "/old/old.exe"},
        {"a marker line is no program line", "c:\r\ncd \\maze\r\n# end mount.x",
         "c:\r\ncd \\maze\r\n# end mount.x\r\n# program section\r\n# end program", "/old/old.exe"},
        {"no drive line", "echo a:b\r\ncd \\x\r\nx.exe",
         "echo a:b\r\ncd \\x\r\nx.exe\r\n# program section\r\n# end program", "/old/old.exe"},
        {"a path that names no program", "c:\r\ncd \\g\r\na.b/c",
         "c:\r\ncd \\g\r\na.b/c\r\n# program section\r\n# end program", "/old/old.exe"},
        {"lines naming files below the program stay below it",
         "c:\r\ncd \\games\\keen\r\nkeen4e.exe\r\necho Thanks for playing\r\ncall exitmsg.bat",
         "# program section\r\nc:\r\ncd \\games\\keen\r\nkeen4e.exe\r\n# end program\r\n"
         "echo Thanks for playing\r\ncall exitmsg.bat",
         "/games/keen/keen4e.exe"},
        {"a second cd between", "c:\r\ncd \\games\r\ncd doom\r\ndoom.exe",
         "c:\r\ncd \\games\r\ncd doom\r\ndoom.exe\r\n# program section\r\n# end program", "/old/old.exe"},
        {"a line between drive and cd", "c:\r\nset x=1\r\ncd \\g\r\ng.exe",
         "c:\r\nset x=1\r\ncd \\g\r\ng.exe\r\n# program section\r\n# end program", "/old/old.exe"},
        {"a line between cd and program", "c:\r\ncd \\g\r\necho go\r\ng.exe",
         "c:\r\ncd \\g\r\necho go\r\ng.exe\r\n# program section\r\n# end program", "/old/old.exe"},
        {"a blank line between", "c:\r\ncd \\g\r\n\r\ng.exe",
         "c:\r\ncd \\g\r\n\r\ng.exe\r\n# program section\r\n# end program", "/old/old.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareEditor editor(kMounts + c.text);
        BareList list({"mount c \"/\""});
        // The path starts as "/old/old.exe", so a path that stays so shows that no block was
        // built.
        ProgramValues values = program("/old/old.exe");
        // The build returns true even when it finds no lines to wrap and only appends an empty
        // block.
        EXPECT_TRUE(buildProgramSection(editor.lines(), values, list.mounts()));
        EXPECT_EQ(editor.text(), kMounts + c.expected);
        EXPECT_EQ(values.path, c.path);
        EXPECT_EQ(runOrder(editor.text()), runOrder(kMounts + c.text));
    }
}

// A load's build: Eatmem, its size and close on exit come from the loaded lines alone, never
// from the file loaded before, so the program line and an exit line below it stay as they stood.
TEST(BuildProgramSection, TakesTheSwitchesFromTheTextAlone) {
    const struct {
        const char* name;
        std::string text, expected, path;
        bool eatmem;
        std::string size;
        bool close;
    } cases[] = {
        {"plain lines", "c:\r\ncd \\games\\keen\r\nkeen4e.exe",
         "# program section\r\nc:\r\ncd \\games\\keen\r\nkeen4e.exe\r\n# end program",
         "/games/keen/keen4e.exe", false, "32", false},
        {"its own loadfix and exit", "c:\r\ncd \\games\\doom\r\nloadfix -16 doom.exe\r\nexit",
         "# program section\r\nc:\r\ncd \\games\\doom\r\nloadfix -16 doom.exe\r\n# end program\r\nexit",
         "/games/doom/doom.exe", true, "16", true},
        {"an exit further down stays where it stands", "c:\r\ncd \\g\r\ng.exe\r\ncls\r\nexit\r\n",
         "# program section\r\nc:\r\ncd \\g\r\ng.exe\r\n# end program\r\ncls\r\nexit\r\n", "/g/g.exe",
         false, "32", true},
        {"an exit above the program is not the block's", "exit\r\nc:\r\ncd \\g\r\ng.exe",
         "exit\r\n# program section\r\nc:\r\ncd \\g\r\ng.exe\r\n# end program", "/g/g.exe", false, "32",
         false},
        {"no program: an empty block, both off", "c:\r\nexit",
         "c:\r\nexit\r\n# program section\r\n# end program", "/old/old.exe", false, "32", false},
        {"a cd line saying loadfix is no block's: it would read back as Eatmem",
         "c:\r\ncd \\g loadfix -1\r\ng.exe",
         "c:\r\ncd \\g loadfix -1\r\ng.exe\r\n# program section\r\n# end program", "/old/old.exe", false,
         "32", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareEditor editor(kMounts + c.text);
        BareList list({"mount c \"/\""});
        // Eatmem and close start on and size starts as "32", so an off result shows the build
        // cleared them from the text. Size stays "32" unless a loadfix line in the block gives
        // one, e.g. "loadfix -16 doom.exe" sets "16".
        ProgramValues values = program("/old/old.exe", true, true);
        values.size = "32";
        EXPECT_TRUE(buildProgramSection(editor.lines(), values, list.mounts()));
        EXPECT_EQ(editor.text(), kMounts + c.expected);
        EXPECT_EQ(values.path, c.path);
        EXPECT_EQ(values.eatmemOn, c.eatmem);
        EXPECT_EQ(values.size, c.size);
        EXPECT_EQ(values.close, c.close);
        // Only an exit right below the program line becomes the block's exit line, yet close is
        // also on for an exit further down that stays where it stood. An exit above the program,
        // or one with no program at all, leaves close off.
        EXPECT_EQ(runOrder(editor.text()), runOrder(kMounts + c.text));
    }
}

// As a load does it: the mount section first, then the block, from lines outside it only.
TEST(BuildProgramSection, NeverTakesALineOfTheMountSection) {
    const struct {
        const char* name;
        std::string text, expected, path;
    } cases[] = {
        {"a '.' only in a mount line",
         "mount c /home/u/dos\r\nc:\r\ncd \\doom\r\nimgmount d /home/u/iso/doom.iso -t iso\r\ndoom",
         "# mount section\r\nimgmount d /home/u/iso/doom.iso -t iso\r\nmount c /home/u/dos\r\n"
         "# end mount\r\nc:\r\ncd \\doom\r\ndoom\r\n# program section\r\n# end program",
         "/old/old.exe"},
        {"a ':' in a mount line below",
         "c:\r\nmount d d:\\x\r\ncd \\g\r\ng.exe",
         "# mount section\r\nmount c \"/\"\r\nmount d d:\\x\r\n# end mount\r\n"
         "# program section\r\nc:\r\ncd \\g\r\ng.exe\r\n# end program",
         "/g/g.exe"},
        {"the file's own mount section between the lines",
         "c:\r\n# mount section\r\nmount c \"/\"\r\n# end mount\r\ncd \\g\r\ng.exe",
         "# mount section\r\nmount c \"/\"\r\n# end mount\r\n"
         "# program section\r\nc:\r\ncd \\g\r\ng.exe\r\n# end program",
         "/g/g.exe"},
        {"a mount command below the file's own section is no program line",
         kMounts + "c:\r\ncd \\wing\r\nimgmount d wing.iso -t iso\r\nwc.exe",
         kMounts + "c:\r\ncd \\wing\r\nimgmount d wing.iso -t iso\r\nwc.exe\r\n"
                   "# program section\r\n# end program",
         "/old/old.exe"},
        {"a mount command below the file's own section is no cd line",
         kMounts + "c:\r\nmount d /media/cd -t cdrom\r\nsetup.exe",
         kMounts + "c:\r\nmount d /media/cd -t cdrom\r\nsetup.exe\r\n# program section\r\n# end program",
         "/old/old.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareEditor editor(c.text);
        BareList list;
        ProgramValues values = program("/old/old.exe");
        // The mount build runs first, as a load does, and gathers mount lines into the mount
        // section. In the second case, that leaves c:, cd and g.exe in a row for the block, while
        // a mount command below an existing section stays and breaks the row.
        buildMountSection(editor.lines(), list.mounts());
        const std::string loaded = editor.text();
        EXPECT_TRUE(buildProgramSection(editor.lines(), values, list.mounts()));
        EXPECT_EQ(editor.text(), c.expected);
        EXPECT_EQ(values.path, c.path);
        // The run order is compared with the text after the mount build, not with the raw text,
        // since the mount build itself has already moved mount lines.
        EXPECT_EQ(runOrder(editor.text()), runOrder(loaded));
    }
}
