// The mount and program sections and the header lines as the user reaches them on the pages.
#include "frontfixture.h"
#include "ocl/buttons.h"
#include "ocl/dialogs.h"
#include "ocl/listbox.h"
#include "ocl/multilineedit.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"
#include "os2/profile.h"

#include <gtest/gtest.h>

namespace {

using Page = kvguiImpl::Page;
using Lines = std::vector<std::string>;
// These offsets go to control<...>() in the same way as the named kvid ids. They reach the three
// System-page controls that have no named id here.
constexpr unsigned long kCloseOnExit = 78, kEatmem = 79, kEatmemSize = 80;  // the System page's DOS group
// These must match the front end's messages word for word, because messageTexts() is compared as
// whole strings.
const char* const kQuoteRefused = "Directory can't hold a single quote";
const char* const kNameRefused = "Name can't hold /*, */ or a line break";

// Reads any control's text through ITextControl and converts it to std::string for comparison.
std::string textOf(FrontEnd& front, unsigned long offset) {
    return front.control<ITextControl>(offset).text().str();
}

// Copies the mount list box item by item. An empty list gives an empty vector, which is how the
// tests check that all mounts were deleted.
Lines listOf(FrontEnd& front) {
    auto& list = front.control<IListBox>(kvid::mountList);
    Lines lines;
    for (unsigned long i = 0; i < list.count(); ++i) lines.push_back(list.itemText(i).str());
    return lines;
}

// Answers the next file dialog with cancel, so the browse click picks nothing. It then returns the
// fileName the last dialog opened with, which the media tests compare to a filter such as "*.iso".
IString dialogPattern(FrontEnd& front) {
    front.driver.cancelFileDialog();
    EXPECT_TRUE(front.driver.click(front.control(kvid::browseButton)));
    return front.driver.fileDialogs().back().fileName;
}

// Builds the autoexec text the front end is expected to write, with CRLF after each line. For
// example, autoexec({"mount c \"/\""}) gives "# mount section\r\nmount c \"/\"\r\n# end mount\r\n#
// program section\r\n# end program\r\n". The block text goes in before "# end program".
std::string autoexec(const Lines& mounts, const std::string& block = "") {
    std::string text = "# mount section\r\n";
    for (const std::string& line : mounts) text += line + "\r\n";
    return text + "# end mount\r\n# program section\r\n" + block + "# end program\r\n";
}

struct Started : FrontEnd {
    // Each test gets a front end with the emulator location "/opt/kv", already started. A fresh
    // start lists the single mount line mount c "/".
    Started() : FrontEnd({.location = "/opt/kv"}) { start(); }
    void clickOn(Page page, unsigned long button) {
        turnTo(page);
        // ASSERT_TRUE inside this void helper returns from clickOn only. The calling test carries
        // on, and its later expectations report the failure.
        ASSERT_TRUE(driver.click(control(button)));
    }
};

// Adding a mount cuts the path entry down to the folder "/games/doom". The new list line keeps the
// drive letter as spun (upper case D) and ends with a space. Deleting item 0 twice empties the
// list, leaving the section with only its two markers.
TEST(MountPage, AddAndDeleteChangeListAndSectionAtOnce) {
    Started front;
    EXPECT_EQ(listOf(front), Lines{"mount c \"/\""});
    front.turnTo(Page::mount);
    ASSERT_TRUE(front.driver.replaceText(front.control(kvid::pathEntry), "/games/doom/doom.exe"));
    ASSERT_TRUE(front.driver.spinUp(front.control<ITextSpinButton>(kvid::driveSpin)));  // D
    front.clickOn(Page::mount, kvid::addButton);
    const Lines both{"mount c \"/\"", "mount D \"/games/doom\" "};
    EXPECT_EQ(textOf(front, kvid::pathEntry), "/games/doom");
    EXPECT_EQ(listOf(front), both);
    EXPECT_EQ(textOf(front, kvid::autoexecEditor), autoexec(both));

    // Each delete needs a selected line, so index 0 is selected again before the second delete.
    ASSERT_TRUE(front.driver.selectLine(front.control<IListBox>(kvid::mountList), 0));
    front.clickOn(Page::mount, kvid::deleteButton);
    ASSERT_TRUE(front.driver.selectLine(front.control<IListBox>(kvid::mountList), 0));
    front.clickOn(Page::mount, kvid::deleteButton);
    EXPECT_EQ(listOf(front), Lines{});
    EXPECT_EQ(textOf(front, kvid::autoexecEditor), autoexec({}));
}

TEST(MountPage, APathWithADoubleQuoteIsToldAndChangesNothing) {
    Started front;
    front.turnTo(Page::autoexec);
    front.control<IMultiLineEdit>(kvid::autoexecEditor).setText("echo\r\nc:");  // no markers to complete
    const std::string before = textOf(front, kvid::autoexecEditor);
    front.turnTo(Page::mount);
    ASSERT_TRUE(front.driver.replaceText(front.control(kvid::pathEntry), "/a\"b"));
    // A refused path must leave both the list and the marker-free editor text exactly as they
    // were, with one message.
    front.clickOn(Page::mount, kvid::addButton);
    EXPECT_EQ(front.messageTexts(), Lines{"Path can't hold a double quote"});
    EXPECT_EQ(listOf(front), Lines{"mount c \"/\""});
    EXPECT_EQ(textOf(front, kvid::autoexecEditor), before);
}

// Markers typed so that the block holds the mount section: neither section's writer touches the
// text, and the list keeps the section's lines.
TEST(MountPage, OverlappingSectionsAreToldAndKeepTextAndList) {
    // Here the program markers enclose the mount markers. Leaving the program entry, the add and
    // the delete each find the overlap, which gives three identical messages. The text and the
    // list stay as typed.
    Started front;
    const std::string text =
        "# program section\r\n# mount section\r\nmount c \"/\"\r\n# end mount\r\n# end program\r\nx\r\n";
    front.turnTo(Page::autoexec);
    front.control<IMultiLineEdit>(kvid::autoexecEditor).setText(IString(text));
    front.turnTo(Page::program);
    ASSERT_TRUE(front.driver.replaceText(front.control(kvid::programEntry), "d:\\g\\m.exe"));
    ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::nameEntry)));
    front.turnTo(Page::mount);
    ASSERT_TRUE(front.driver.replaceText(front.control(kvid::pathEntry), "/games"));
    front.clickOn(Page::mount, kvid::addButton);
    ASSERT_TRUE(front.driver.selectLine(front.control<IListBox>(kvid::mountList), 0));
    front.clickOn(Page::mount, kvid::deleteButton);
    EXPECT_EQ(textOf(front, kvid::autoexecEditor), text);
    EXPECT_EQ(listOf(front), Lines{"mount c \"/\""});
    EXPECT_EQ(front.messageTexts(), Lines(3, "Mount and program sections overlap"));
}

TEST(MountPage, SameGivesTheHostRootAndThePathFollowsTheMedia) {
    Started front;
    // "Same" sets the path to the host root "/". A typed file path is cut to its folder "/iso"
    // when focus leaves the entry.
    front.clickOn(Page::mount, kvid::sameButton);
    EXPECT_EQ(textOf(front, kvid::pathEntry), "/");
    ASSERT_TRUE(front.driver.replaceText(front.control(kvid::pathEntry), "/iso/game.iso"));
    ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::addButton)));
    EXPECT_EQ(textOf(front, kvid::pathEntry), "/iso");
    auto& media = front.control<ITextSpinButton>(kvid::mediaSpin);
    // Spinning the media up two steps brings back the full file path and narrows the browse filter
    // to "*.iso". Spinning back one step cuts the path to its folder again and restores "*.*".
    ASSERT_TRUE(front.driver.spinUp(media, 2));  // "ISO img"
    EXPECT_EQ(textOf(front, kvid::pathEntry), "/iso/game.iso");
    EXPECT_EQ(dialogPattern(front), IString("*.iso"));
    ASSERT_TRUE(front.driver.spinDown(media));
    EXPECT_EQ(textOf(front, kvid::pathEntry), "/iso");
    EXPECT_EQ(dialogPattern(front), IString("*.*"));
}

TEST(ProgramPage, ChosenOrTypedProgramWritesTheBlockAndMountsItsDrive) {
    Started front;
    front.driver.answerFileDialog("/home/u/games/maze.exe");
    front.clickOn(Page::program, kvid::loadProgramButton);
    EXPECT_EQ(textOf(front, kvid::programEntry), "/home/u/games/maze.exe");
    // A Unix path becomes three block lines on drive c: the drive, a cd with backslashes, and the
    // program's file name.
    EXPECT_EQ(textOf(front, kvid::autoexecEditor),
              autoexec({"mount c \"/\""}, "c:\r\ncd \\home\\u\\games\r\nmaze.exe\r\n"));

    front.turnTo(Page::program);
    ASSERT_TRUE(front.driver.replaceText(front.control(kvid::programEntry), "e:\\doom\\doom.exe"));
    ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::nameEntry)));
    // Drive e was not mounted, so leaving the entry with "e:\doom\doom.exe" also adds mount e "/"
    // to both the list and the section.
    EXPECT_EQ(listOf(front), (Lines{"mount c \"/\"", "mount e \"/\""}));
    EXPECT_EQ(textOf(front, kvid::autoexecEditor),
              autoexec({"mount c \"/\"", "mount e \"/\""}, "e:\r\ncd \\doom\r\ndoom.exe\r\n"));
}

TEST(SystemPage, EatmemAndCloseOnExitRewriteTheBlock) {
    Started front;
    front.turnTo(Page::program);
    ASSERT_TRUE(front.driver.replaceText(front.control(kvid::programEntry), "/g/maze.exe"));
    // Checking Eatmem writes nothing until focus leaves the box. The click on Close on exit is
    // that leave, and it writes "loadfix -64", using the default size.
    front.clickOn(Page::system, kEatmem);
    front.clickOn(Page::system, kCloseOnExit);  // leaving "Eatmem" writes loadfix
    EXPECT_EQ(textOf(front, kvid::autoexecEditor),
              autoexec({"mount c \"/\""}, "c:\r\ncd \\g\r\nloadfix -64 maze.exe\r\n"));
    ASSERT_TRUE(front.driver.spinUp(front.control<ITextSpinButton>(kEatmemSize)));  // leaves "Close ..."
    // One spin step takes the size from 64 to 128. Leaving the close box appends "exit\r\n" after
    // "# end program", outside the block.
    EXPECT_EQ(textOf(front, kvid::autoexecEditor),
              autoexec({"mount c \"/\""}, "c:\r\ncd \\g\r\nloadfix -128 maze.exe\r\n") + "exit\r\n");
}

// A block the program entry cannot stand for: toggling a switch changes its own line alone, and
// the mount section (no d: mounted) stays.
TEST(SystemPage, ASwitchChangesItsOwnLineAlone) {
    // This block has arguments and a d: drive with no mount, so it cannot be rebuilt from the
    // program entry. The switches must edit its lines in place.
    const std::string block = "d:\r\ncd \\games\r\ngame.exe -cfg c:\\game.cfg\r\n";
    const struct {
        const char* name;
        unsigned long box, other;
        std::string after;
    } cases[] = {
        {"Eatmem", kEatmem, kCloseOnExit,
         autoexec({"mount c \"/\""}, "d:\r\ncd \\games\r\nloadfix -64 game.exe -cfg c:\\game.cfg\r\n")},
        {"Close Kavrun on exit", kCloseOnExit, kEatmem, autoexec({"mount c \"/\""}, block) + "exit\r\n"},
    };
    // Each case checks the box, moves focus to the other box so the change is written, then
    // unchecks it and leaves again. The text must come back byte for byte, with no message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Started front;
        front.turnTo(Page::autoexec);
        auto& editor = front.control<IMultiLineEdit>(kvid::autoexecEditor);
        editor.setText(IString(autoexec({"mount c \"/\""}, block)));
        // Moving focus into the editor and out again makes the front end parse the typed text
        // before the switches are used.
        ASSERT_TRUE(front.driver.moveFocusTo(editor));
        ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::autoexecSaveButton)));
        front.clickOn(Page::system, c.box);
        ASSERT_TRUE(front.driver.moveFocusTo(front.control(c.other)));
        EXPECT_EQ(editor.text().str(), c.after);
        front.clickOn(Page::system, c.box);
        ASSERT_TRUE(front.driver.moveFocusTo(front.control(c.other)));
        EXPECT_EQ(editor.text().str(), autoexec({"mount c \"/\""}, block));
        EXPECT_EQ(front.messageTexts(), Lines{});
    }
}

// A file without a mount section shows none of the file loaded before it.
TEST(ProgramPage, ALoadWithoutAMountSectionLeavesNoEarlierMount) {
    Started front;
    // Both files share a header and a settings part. Only A has a mount section, with a d: mount
    // that must not carry over into B.
    const std::string head = "/* Game */\r\nKAVRUN_CONF\r\n#\r\n[sdl]\r\n[autoexec]\r\n#\r\n";
    const std::string a = (front.work() / "A.cmd").string(), b = (front.work() / "B.cmd").string();
    testsupport::writeFile(a, head + "# mount section\r\nmount d \"/srv/other/game\"\r\n# end mount\r\n"
                                     "# program section\r\n# end program\r\n#end */\r\n");
    testsupport::writeFile(b, head + "echo\r\n# program section\r\n# end program\r\n#end */\r\n");
    for (const std::string& file : {a, b}) {
        front.driver.answerFileDialog(file);
        front.clickOn(Page::program, kvid::loadButton);
    }
    // Loading B reports its missing section once and clears the list, leaving none of A's mounts.
    EXPECT_EQ(front.messageTexts(), Lines{"Mount section not found/nor messed up/nlook in BAT"});
    EXPECT_EQ(listOf(front), Lines{});
    ASSERT_TRUE(front.driver.replaceText(front.control(kvid::programEntry), "c:\\g\\m.exe"));
    front.driver.answerFileDialog(b);
    // The yes answer is queued for the message box the save raises, because B already exists.
    front.driver.answerMessageBox(IMessageBox::yes);
    front.clickOn(Page::program, kvid::saveButton);
    // The saved file holds a mount section built from the current state, which has mount c "/" and
    // not A's old d: line.
    EXPECT_EQ(testsupport::readFile(b).find("/srv/other/game"), std::string::npos);
    EXPECT_NE(testsupport::readFile(b).find("mount c \"/\""), std::string::npos);
}

// A command file whose mount section starts right after "[autoexec]", as a Save writes one from
// a settings file and as other tools write them, finds its sections on its next load, and an
// edit of the program changes the program line alone.
TEST(ProgramPage, ASectionRightAfterAutoexecIsFoundAgainByTheNextLoadAndEdit) {
    const std::string settings = "[sdl]\r\nfullscreen=false\r\n\r\n[autoexec]\r\n";
    const std::string mount = "mount c /srv/dos\r\n";
    const std::string program = "c:\r\ncd \\games\\keen\r\nkeen4e.exe\r\n";
    const std::string otherTool = "/* Keen */\r\nKAVRUN_CONF /*\r\n#\r\n" + settings +
                                  "# mount section\r\n" + mount + "# end mount\r\n# program section\r\n" +
                                  program + "# end program\r\n#end */\r\n";
    const struct {
        const char* name;
        // In the first case, the settings file is loaded and then saved as the command file before
        // the load under test. In the second, the command text is written directly.
        std::string conf, cmd;  // the settings file saved as the command file first, or the command file
    } cases[] = {
        {"saved from a settings file", settings + mount + program, ""},
        {"from another tool", "", otherTool},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Started front;
        const std::string cmd = (front.work() / "keen.cmd").string();
        // A non-empty conf marks the case that goes through Load Conf and Save first.
        if (!c.conf.empty()) {
            testsupport::writeFile(front.work() / "keen.conf", c.conf);
            front.driver.answerFileDialog((front.work() / "keen.conf").string());
            front.clickOn(Page::impExp, kvid::loadConfButton);
            front.driver.answerFileDialog(cmd);
            front.clickOn(Page::program, kvid::saveButton);
        } else {
            testsupport::writeFile(cmd, c.cmd);
        }
        const std::string before = testsupport::readFile(cmd);
        front.driver.answerFileDialog(cmd);
        front.clickOn(Page::program, kvid::loadButton);
        EXPECT_EQ(front.messageTexts(), Lines{});
        // The mount line is kept exactly as written, unquoted path included.
        EXPECT_EQ(listOf(front), Lines{"mount c /srv/dos"});
        ASSERT_TRUE(front.driver.replaceText(front.control(kvid::programEntry), "/games/keen/keen5e.exe"));
        ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::nameEntry)));
        const std::string again = (front.work() / "keen2.cmd").string();
        front.driver.answerFileDialog(again);
        front.clickOn(Page::program, kvid::saveButton);
        std::string expected = before;
        // The only difference allowed between the two saved files is the six-character program
        // name replaced on its one line.
        expected.replace(expected.find("keen4e"), 6, "keen5e");
        EXPECT_EQ(testsupport::readFile(again), expected);
    }
}

// Leaving the editor parses both sections; the size the parse sets writes nothing back.
TEST(AutoexecPage, LeavingTheEditorParsesWithoutRewriting) {
    Started front;
    // The block runs "loadfix -256" on drive c in folder \g, with "exit" after the end marker and
    // no final break.
    const std::string text =
        autoexec({"mount d \"/cd\" -t cdrom"}, "c:\r\ncd \\g\r\nloadfix -256 Maze.exe\r\n") + "exit";
    front.turnTo(Page::autoexec);
    auto& editor = front.control<IMultiLineEdit>(kvid::autoexecEditor);
    editor.setText(IString(text));
    ASSERT_TRUE(front.driver.moveFocusTo(editor));
    ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::autoexecSaveButton)));
    // The text is unchanged even though the parse moved the size spin to 256 and checked both
    // boxes.
    EXPECT_EQ(editor.text().str(), text);
    EXPECT_EQ(listOf(front), Lines{"mount d \"/cd\" -t cdrom"});
    // The parsed drive, folder and file become the entry "/g/Maze.exe", keeping the file name's
    // case.
    EXPECT_EQ(textOf(front, kvid::programEntry), "/g/Maze.exe");
    EXPECT_EQ(front.control<ITextSpinButton>(kEatmemSize).text(), IString("256"));
    EXPECT_TRUE(front.control<ICheckBox>(kEatmem).isSelected());
    EXPECT_TRUE(front.control<ICheckBox>(kCloseOnExit).isSelected());
}

// The load builds the mount section, then the block from the lines outside it.
TEST(ImpExpPage, LoadingAPlainSettingsFileKeepsEveryLine) {
    Started front;
    const std::string file = (front.work() / "doom.conf").string();
    testsupport::writeFile(file, "[sdl]\r\n[autoexec]\r\nmount c /home/u/dos\r\nc:\r\ncd \\doom\r\n"
                                 "imgmount d /home/u/iso/doom.iso -t iso\r\ndoom\r\n");
    front.driver.answerFileDialog(file);
    front.clickOn(Page::impExp, kvid::loadConfButton);
    EXPECT_EQ(front.messageTexts(), Lines{});
    // The mount lines are gathered into a new section ahead of everything else, the imgmount line
    // first, which is the reverse of their order in the file. The other lines keep their order,
    // and an empty program section follows them.
    EXPECT_EQ(textOf(front, kvid::autoexecEditor),
              "# mount section\r\nimgmount d /home/u/iso/doom.iso -t iso\r\nmount c /home/u/dos\r\n"
              "# end mount\r\nc:\r\ncd \\doom\r\ndoom\r\n# program section\r\n# end program\r\n");
    EXPECT_EQ(listOf(front), (Lines{"imgmount d /home/u/iso/doom.iso -t iso", "mount c /home/u/dos"}));
}

TEST(RexxPage, LeavingTheEditorTakesTheNameAndTheTemporaryDirectory) {
    Started front;
    front.turnTo(Page::rexx);
    auto& editor = front.control<IMultiLineEdit>(kvid::rexxEditor);
    // Leading and trailing stars and blanks are stripped from the name. The temp value keeps its
    // case and appears in both the text and the entry.
    editor.setText("/** Maze Run **/\r\n'SET TEMP=/Var/Tmp'\r\nKAVRUN_CONF");
    ASSERT_TRUE(front.driver.moveFocusTo(editor));
    ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::rexxSaveButton)));
    EXPECT_EQ(textOf(front, kvid::nameEntry), "Maze Run");
    EXPECT_EQ(textOf(front, kvid::tempDirText), "/Var/Tmp");
    EXPECT_EQ(textOf(front, kvid::tempDirEntry), "/Var/Tmp");
}

TEST(SettingsPage, LocatingTheEmulatorWritesProfileAndHeader) {
    Started front;
    front.driver.answerFileDialog("/opt/kavrun/kavrun.exe");
    front.clickOn(Page::settings, kvid::locateButton);
    // The profile stores the chosen program's folder, not the program itself, and the header gains
    // the matching emulator-directory line.
    EXPECT_EQ(os2::ProfileFile(front.profile()).query("Kavrun", "Location"), "/opt/kavrun");
    EXPECT_EQ(textOf(front, kvid::emulatorDirText), "/opt/kavrun");
    EXPECT_NE(textOf(front, kvid::rexxEditor).find("\r\n'set kavrundir=/opt/kavrun'\r\n"), std::string::npos);

    const std::string header = textOf(front, kvid::rexxEditor);
    // A folder holding a quote is refused before anything is written. The profile, the shown
    // folder and the header all keep the first location.
    front.driver.answerFileDialog("/opt/it's/kavrun.exe");
    front.clickOn(Page::settings, kvid::locateButton);
    EXPECT_EQ(front.messageTexts(), Lines{kQuoteRefused});
    EXPECT_EQ(os2::ProfileFile(front.profile()).query("Kavrun", "Location"), "/opt/kavrun");
    EXPECT_EQ(textOf(front, kvid::emulatorDirText), "/opt/kavrun");
    EXPECT_EQ(textOf(front, kvid::rexxEditor), header);
}

TEST(SettingsPage, TheTemporaryDirectoryEntryWritesTheHeaderLine) {
    const struct {
        const char* name;
        std::string typed, shown, line;
        Lines messages;
    } cases[] = {
        {"case kept", "/var/KvTmp", "/var/KvTmp", "'set temp=/var/KvTmp'", {}},
        {"refused", "/it's", "/tmp/kvtemp", "", {kQuoteRefused}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Started front;
        // The button shows the entry. Leaving it hides the entry again whether the text was
        // accepted or refused.
        front.clickOn(Page::settings, kvid::tempDirButton);
        ASSERT_TRUE(front.driver.replaceText(front.control(kvid::tempDirEntry), c.typed));
        ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::locateButton)));
        EXPECT_EQ(textOf(front, kvid::tempDirText), c.shown);
        EXPECT_EQ(textOf(front, kvid::tempDirEntry), c.shown);
        EXPECT_FALSE(front.control(kvid::tempDirEntry).isShowing());
        // When refused, the header gains no 'set temp=' line at all, and both the text and the
        // entry fall back to "/tmp/kvtemp".
        EXPECT_EQ(textOf(front, kvid::rexxEditor).find("'set temp=") != std::string::npos, !c.line.empty());
        if (!c.line.empty()) {
            EXPECT_NE(textOf(front, kvid::rexxEditor).find(c.line), std::string::npos);
        }
        EXPECT_EQ(front.messageTexts(), c.messages);
    }
}

TEST(ProgramPage, TheNameEntryWritesTheNameLine) {
    const struct {
        const char* name;
        std::string typed, entry, firstLine;
        Lines messages;
    } cases[] = {
        {"new name", "Maze Run", "Maze Run", "/* Maze Run */", {}},
        {"a quote is plain text in the comment", "King's Quest", "King's Quest", "/* King's Quest */", {}},
        {"refused, kept for correcting", "a */ b", "a */ b", "/* Game */", {kNameRefused}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Started front;
        front.turnTo(Page::program);
        ASSERT_TRUE(front.driver.replaceText(front.control(kvid::nameEntry), c.typed));
        ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::programEntry)));
        EXPECT_EQ(textOf(front, kvid::nameEntry), c.entry);
        EXPECT_EQ(textOf(front, kvid::rexxEditor).substr(0, c.firstLine.size() + 2), c.firstLine + "\r\n");
        EXPECT_EQ(front.messageTexts(), c.messages);
    }
}

// Refused text is told on every leave, changed or not, so it never sits in the entry unsaid; the
// header keeps the last accepted name until the user corrects the text.
TEST(ProgramPage, ARefusedNameIsToldOnEveryLeaveUntilCorrected) {
    // Each leave checks the entry again, changed or not. Two leaves with the same refused text
    // give two messages.
    Started front;
    front.turnTo(Page::program);
    IWindow& entry = front.control(kvid::nameEntry);
    IWindow& away = front.control(kvid::programEntry);
    const std::string header = textOf(front, kvid::rexxEditor);
    ASSERT_TRUE(front.driver.replaceText(entry, "Keen 4 (v1.4) */ EGA"));
    ASSERT_TRUE(front.driver.moveFocusTo(away));
    ASSERT_TRUE(front.driver.moveFocusTo(entry));
    ASSERT_TRUE(front.driver.moveFocusTo(away));
    EXPECT_EQ(front.messageTexts(), Lines(2, kNameRefused));
    EXPECT_EQ(textOf(front, kvid::nameEntry), "Keen 4 (v1.4) */ EGA");
    EXPECT_EQ(textOf(front, kvid::rexxEditor), header);

    // Typing the name the header already holds leaves the header text identical.
    ASSERT_TRUE(front.driver.replaceText(entry, "Game"));  // the accepted name again: nothing to write
    ASSERT_TRUE(front.driver.moveFocusTo(away));
    EXPECT_EQ(textOf(front, kvid::rexxEditor), header);
    ASSERT_TRUE(front.driver.replaceText(entry, "Keen 4 (v1.4) EGA"));
    ASSERT_TRUE(front.driver.moveFocusTo(away));
    EXPECT_EQ(textOf(front, kvid::rexxEditor).substr(0, 25), "/* Keen 4 (v1.4) EGA */\r\n");
    EXPECT_EQ(front.messageTexts().size(), 2u);
}

}  // namespace
