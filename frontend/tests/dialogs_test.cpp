// The file dialogs as the user meets them, and the links between dialogs and entry fields.
#include "frontfixture.h"
#include "ocl/buttons.h"
#include "ocl/textcontrols.h"

#include <gtest/gtest.h>

namespace {

using Page = kvguiImpl::Page;

// A cancel answer is queued before the click, so the dialog closes with nothing chosen and the
// page stays as it was. The function returns the request the driver recorded last, which is the
// one this click showed.
const IFileDialogRequest& shownBy(FrontEnd& front, Page page, unsigned long button) {
    front.turnTo(page);
    front.driver.cancelFileDialog();
    EXPECT_TRUE(front.driver.click(front.control(button)));
    return front.driver.fileDialogs().back();
}

// An empty title, file name or OK text means the dialog was asked for none. Only the two conf
// dialogs leave all three empty, and only the mount browse dialog may return a folder.
TEST(FileDialogs, EachShowsItsTitleNameOkTextAndMode) {
    const struct {
        const char* name;
        Page page;
        unsigned long button;
        const char *title, *fileName, *okText;
        bool saveAs;
        bool folders;  // a folder may be chosen too
    } cases[] = {
        {"Set Program", Page::program, kvid::loadProgramButton, "Set Program", "*.exe;*.com;*.bat", "",
         false, false},
        {"Load Icon", Page::program, kvid::loadIconButton, "Load Icon", "*.ico", "Load", false, false},
        {"Load cmd file", Page::program, kvid::loadButton, "Load cmd file", "*.cmd", "Load", false, false},
        {"Save cmd file", Page::program, kvid::saveButton, "Save cmd file", "*.cmd", "Save", true, false},
        {"mount", Page::mount, kvid::browseButton, "Set mount location/file", "*.*", "", false, true},
        {"Locate Kavrun", Page::settings, kvid::locateButton, "Locate Kavrun", "*.exe", "", false, false},
        {"Load Conf", Page::impExp, kvid::loadConfButton, "", "", "", false, false},
        {"Save Conf", Page::impExp, kvid::saveConfButton, "", "", "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEnd front;  // no profile entry: one message at start-up
        front.start();
        const IFileDialogRequest& shown = shownBy(front, c.page, c.button);
        EXPECT_EQ(shown.title, IString(c.title));
        EXPECT_EQ(shown.fileName, IString(c.fileName));
        EXPECT_EQ(shown.okButtonText, IString(c.okText));
        EXPECT_EQ(shown.saveAs, c.saveAs);
        EXPECT_EQ(shown.folders, c.folders);
        // Every dialog is owned by the frame, not by the page it was opened from.
        EXPECT_EQ(shown.owner, &front.frame());
    }
}

// After a file was chosen, the dialog filters with the pattern it was made with; the settings
// files' dialogs start with no name and offer all files.
TEST(FileDialogs, EachKeepsItsPatternAsTheFilterOnceAFileWasChosen) {
    const struct {
        const char* name;
        Page page;
        unsigned long button;
        const char* filter;
    } cases[] = {
        {"Set Program", Page::program, kvid::loadProgramButton, "*.exe;*.com;*.bat"},
        {"Load Icon", Page::program, kvid::loadIconButton, "*.ico"},
        {"Load cmd file", Page::program, kvid::loadButton, "*.cmd"},
        {"Save cmd file", Page::program, kvid::saveButton, "*.cmd"},
        {"mount", Page::mount, kvid::browseButton, "*.*"},
        {"Locate Kavrun", Page::settings, kvid::locateButton, "*.exe"},
        {"Load Conf", Page::impExp, kvid::loadConfButton, ""},
        {"Save Conf", Page::impExp, kvid::saveConfButton, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Giving a location means start-up shows no message, so only the dialog is compared.
        FrontEnd front({.location = "/opt/kv"});
        front.start();
        EXPECT_EQ(shownBy(front, c.page, c.button).filter, IString(c.filter));
        // The chosen file does not exist. For the load dialogs the load then fails, and the filter
        // must still be the starting pattern.
        front.driver.answerFileDialog((front.work() / "chosen.file").string());
        ASSERT_TRUE(front.driver.click(front.control(c.button)));
        EXPECT_EQ(shownBy(front, c.page, c.button).filter, IString(c.filter));
    }
}

// Both showings are cancelled, and the dialog must be in save-as mode both times, starting from
// the first.
TEST(FileDialogs, SaveDialogsSaveAsFromTheirFirstShowingAlsoWithoutAStartUpMessage) {
    for (const auto& [page, button] :
         {std::pair{Page::program, kvid::saveButton}, {Page::impExp, kvid::saveConfButton}}) {
        SCOPED_TRACE(button);
        FrontEnd front({.location = "/opt/kv"});
        front.start();
        ASSERT_TRUE(front.messageTexts().empty());
        EXPECT_TRUE(shownBy(front, page, button).saveAs);
        EXPECT_TRUE(shownBy(front, page, button).saveAs);
    }
}

// Typing in the entry gives the dialog its starting name, and a name chosen in the dialog goes
// into the entry. Neither change sends the other back: "/g/doom.exe" typed, then "/h/quake.exe"
// chosen, leaves quake in both places.
TEST(FileDialogLinks, ProgramEntryAndSetProgramDialogFollowEachOtherWithoutEcho) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    auto& entry = front.control<IEntryField>(kvid::programEntry);
    ASSERT_TRUE(front.driver.typeInto(entry, "/g/doom.exe"));
    EXPECT_EQ(shownBy(front, Page::program, kvid::loadProgramButton).fileName, IString("/g/doom.exe"));

    front.driver.answerFileDialog("/h/quake.exe");
    ASSERT_TRUE(front.driver.click(front.control(kvid::loadProgramButton)));
    EXPECT_EQ(entry.text(), IString("/h/quake.exe"));
    EXPECT_EQ(shownBy(front, Page::program, kvid::loadProgramButton).fileName, IString("/h/quake.exe"));
}

// A load that fails leaves the current file; one that succeeds makes the file current.
TEST(FileDialogLinks, LoadCmdOkNamesTheCurrentFileOnceLoaded) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    auto& current = front.control<IEntryField>(kvid::currentFileEntry);
    front.driver.answerFileDialog("/nowhere/game.cmd");
    ASSERT_TRUE(front.driver.click(front.control(kvid::loadButton)));
    EXPECT_EQ(current.text(), IString());
    EXPECT_FALSE(front.control(kvid::createObjectButton).isEnabled());

    const std::string game = (front.work() / "game.cmd").string();
    // This writes the smallest command file that loads: a first comment, the KAVRUN_CONF line,
    // both conf sections, and the empty mount and program sections, with \r\n line ends.
    testsupport::writeFile(game, "/* G */\r\nKAVRUN_CONF\r\n#\r\n[sdl]\r\n[autoexec]\r\n#\r\n"
                                 "# mount section\r\n# end mount\r\n# program section\r\n# end program\r\n");
    front.driver.answerFileDialog(game);
    ASSERT_TRUE(front.driver.click(front.control(kvid::loadButton)));
    EXPECT_EQ(current.text(), IString(game));
    EXPECT_TRUE(front.control(kvid::createObjectButton).isEnabled());
    EXPECT_EQ(shownBy(front, Page::program, kvid::loadButton).fileName, IString(game));
    // Exactly one message is shown, for the missing file, as a heading with the path and the
    // system's reason below it.
    EXPECT_EQ(front.messageTexts(),
              std::vector<std::string>{"Can't open file\n/nowhere/game.cmd: No such file or directory"});
}

// Either conf dialog's OK, once the file is loaded or saved, names the settings file, enables
// its row and gives both dialogs the name; a failed one changes none of it.
TEST(FileDialogLinks, ConfDialogOkNamesTheSettingsFileForBothDialogs) {
    // Loading needs the file to exist, so it is written first. Saving writes the file itself. Both
    // fail for a file in /nowhere.
    for (unsigned long button : {kvid::loadConfButton, kvid::saveConfButton}) {
        SCOPED_TRACE(button);
        FrontEnd front({.location = "/opt/kv"});
        front.start();
        const std::string doom = (front.work() / "doom.conf").string();
        if (button == kvid::loadConfButton) testsupport::writeFile(doom, "[sdl]\r\n[autoexec]\r\n");
        auto& runWithConf = front.control(kvid::runWithConfButton);
        auto& entry = front.control<IEntryField>(kvid::confFileEntry);
        front.turnTo(Page::impExp);
        front.driver.answerFileDialog("/nowhere/doom.conf");
        ASSERT_TRUE(front.driver.click(front.control(button)));
        EXPECT_EQ(entry.text(), IString());
        EXPECT_FALSE(runWithConf.isEnabled());

        front.driver.answerFileDialog(doom);
        ASSERT_TRUE(front.driver.click(front.control(button)));
        EXPECT_EQ(entry.text(), IString(doom));
        EXPECT_TRUE(runWithConf.isEnabled());
        EXPECT_TRUE(front.control(kvid::createThisConfButton).isEnabled());
        // After either button, both dialogs start with the settings file's name.
        EXPECT_EQ(shownBy(front, Page::impExp, kvid::loadConfButton).fileName, IString(doom));
        EXPECT_EQ(shownBy(front, Page::impExp, kvid::saveConfButton).fileName, IString(doom));
    }
}

TEST(FileDialogLinks, CancelChangesNothing) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    shownBy(front, Page::program, kvid::loadButton);
    EXPECT_EQ(front.control<IEntryField>(kvid::currentFileEntry).text(), IString());
}

TEST(HiddenEntry, TempDirButtonShowsTheEntryAndPutsTheFocusIntoIt) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    front.turnTo(Page::settings);
    auto& entry = front.control<IEntryField>(kvid::tempDirEntry);
    // The temp folder entry stays hidden until its button is pressed, and pressing the button also
    // gives it the focus.
    EXPECT_FALSE(entry.isShowing());
    ASSERT_TRUE(front.driver.click(front.control(kvid::tempDirButton)));
    EXPECT_TRUE(entry.isShowing());
    EXPECT_TRUE(entry.hasFocus());
    for (unsigned long field : {kvid::batNameField, kvid::cmdNameField, kvid::confNameField})
        EXPECT_THROW(front.control(field), std::invalid_argument);  // made on first need only
}

}  // namespace
