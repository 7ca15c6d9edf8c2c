// Load, save, icons, starts and desktop objects as the user reaches them, with starts and
// objects recorded instead of made.
#include "frontfixture.h"
#include "ocl/buttons.h"
#include "ocl/imagecontrols.h"
#include "ocl/multilineedit.h"
#include "ocl/textcontrols.h"
#include "os2/setupstring.h"
#include "recording.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::readFile;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

using Page = kvguiImpl::Page;

const std::string kCommandFile =
    "/* Doom */\r\nKAVRUN_CONF\r\n#\r\n[sdl]\r\nfullscreen=true\r\n[autoexec]\r\n#\r\nc:\r\n#end */\r\n";

// A Windows icon of one pixel: the directory, one entry, and a 32-bit image with its mask.
std::string onePixelIcon() {
    // The explicit length 22 keeps the embedded zero bytes, where the constructor taking only a C
    // string would stop at the first one; the strings on the last line take an explicit 4 for the
    // same reason.
    std::string ico("\0\0\1\0\1\0" "\1\1\0\0\1\0\x20\0" "\x30\0\0\0" "\x16\0\0\0", 22);
    std::string header(40, '\0');
    header[0] = 40, header[4] = 1, header[8] = 2, header[12] = 1, header[14] = 32;
    return ico + header + std::string("\0\0\xff\xff", 4) + std::string(4, '\0');
}

// Each test starts the front end with a profile naming /opt/kav as the location, then works
// through the driver as a user would. Starts and desktop objects are read back afterwards from
// os2::recordedStarts() and os2::recordedObjects().
class FrontFiles : public ::testing::Test {
protected:
    void SetUp() override { front.start(); }

    std::string work(const char* name) const { return (front.work() / name).string(); }
    IEntryField& entry(unsigned long offset) { return front.control<IEntryField>(offset); }
    // Turns to the page first, so the button is reached as the user reaches it; the result is the
    // driver's click result, which every caller asserts.
    bool clickOn(Page page, unsigned long button) {
        front.turnTo(page);
        return front.driver.click(front.control(button));
    }
    // The dialog answer is queued before the click because the click is what opens the file dialog
    // that takes it.
    bool chooseWith(Page page, unsigned long button, const std::string& path) {
        front.driver.answerFileDialog(path);
        return clickOn(page, button);
    }
    // Reads only the newest recorded object, so the caller must have made at least one; its setup
    // string is parsed back into fields such as exeName, parameters and iconFile.
    os2::ProgramSetup lastObject() const {
        return os2::parseProgramSetup(os2::recordedObjects().back().setup);
    }

    // The location goes into the profile as Kavrun/Location;
    // EmulatorStartsAndObjectsTakeTheirTexts shows it becoming the emulator /opt/kav/kavrun.exe
    // and the working folder of its start.
    FrontEnd front{{.location = "/opt/kav"}};
    RecordedStarts recording;
};

}  // namespace

TEST_F(FrontFiles, SaveAsksBeforeReplacingAndOnlyYesReplaces) {
    writeFile(work("game.cmd"), "old");
    // A no to the overwrite question stops the save whole: the file keeps "old" and no current
    // file is set.
    front.driver.answerMessageBox(IMessageBox::no);
    ASSERT_TRUE(chooseWith(Page::program, kvid::saveButton, work("game.cmd")));
    EXPECT_EQ(readFile(work("game.cmd")), "old");
    EXPECT_EQ(entry(kvid::currentFileEntry).text(), IString());

    ASSERT_TRUE(chooseWith(Page::program, kvid::saveButton, work("game.cmd")));  // question closed: no
    EXPECT_EQ(readFile(work("game.cmd")), "old");

    // Only yes replaces. The file gets the saved text and becomes the current file, Create Object
    // is enabled, and the question named the full target path on its second line.
    front.driver.answerMessageBox(IMessageBox::yes);
    ASSERT_TRUE(chooseWith(Page::program, kvid::saveButton, work("game.cmd")));
    EXPECT_NE(readFile(work("game.cmd")), "old");
    EXPECT_EQ(entry(kvid::currentFileEntry).text(), IString(work("game.cmd")));
    EXPECT_TRUE(front.control(kvid::createObjectButton).isEnabled());
    EXPECT_EQ(front.messageTexts().back(), "Overwrite existing file?\n" + work("game.cmd"));
}

TEST_F(FrontFiles, SaveGivesTheWrittenNameAndCopiesTheIconBeside) {
    writeFile(work("mine.ico"), onePixelIcon());
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadIconButton, work("mine.ico")));
    EXPECT_TRUE(front.control<IIconControl>(kvid::programIcon).icon().isValid());
    // Save keeps every part of the name but the last extension and puts .cmd there, so my.game.txt
    // is written as my.game.cmd. The icon loaded while there was no current file is copied beside
    // it as my.game.ico.
    ASSERT_TRUE(chooseWith(Page::program, kvid::saveButton, work("my.game.txt")));
    EXPECT_EQ(entry(kvid::currentFileEntry).text(), IString(work("my.game.cmd")));
    EXPECT_EQ(readFile(work("my.game.ico")), onePixelIcon());
}

TEST_F(FrontFiles, LoadIconCopiesBesideTheCurrentFileOnlyAnIcon) {
    writeFile(work("game.cmd"), kCommandFile);
    writeFile(work("mine.ico"), onePixelIcon());
    writeFile(work("text.ico"), "no icon");
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadButton, work("game.cmd")));
    const IPointerHandle shown = front.control<IIconControl>(kvid::programIcon).icon();

    // A file that is not an icon is refused with a message: nothing is copied beside game.cmd, and
    // the icon shown since the load stays.
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadIconButton, work("text.ico")));
    EXPECT_EQ(front.messageTexts().back(), "Not an icon file");
    EXPECT_FALSE(fs::exists(work("game.ico")));
    EXPECT_EQ(front.control<IIconControl>(kvid::programIcon).icon(), shown);
    // The default-configuration object is made from the impExp page to see which icon file the
    // front end now holds.
    ASSERT_TRUE(clickOn(Page::impExp, kvid::createDefaultConfButton));
    EXPECT_EQ(lastObject().iconFile, work("game.ico")) << "the loaded file's icon stays the icon file";

    // Once a real icon is chosen, a copy lands beside the command file as game.ico, yet the next
    // object names the chosen mine.ico itself.
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadIconButton, work("mine.ico")));
    EXPECT_EQ(readFile(work("game.ico")), onePixelIcon());
    ASSERT_TRUE(clickOn(Page::impExp, kvid::createDefaultConfButton));
    EXPECT_EQ(lastObject().iconFile, work("mine.ico"));
}

// Doom's icon goes with a save as keen only once the user agreed to replace keen's own; Load Icon
// asks the same before it replaces the current file's icon.
TEST_F(FrontFiles, AnotherIconBesideTheTargetIsReplacedOnlyOnYes) {
    fs::create_directories(work("doom"));
    fs::create_directories(work("keen"));
    writeFile(work("doom/doom.cmd"), kCommandFile);
    writeFile(work("doom/doom.ico"), onePixelIcon());
    writeFile(work("keen/keen.ico"), "keen's own icon");
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadButton, work("doom/doom.cmd")));
    // Saving as keen carries doom's icon to keen/keen.ico, which already exists, so the question
    // names the icon. A no stops the whole save, so not even keen.cmd is written.
    front.driver.answerMessageBox(IMessageBox::no);
    ASSERT_TRUE(chooseWith(Page::program, kvid::saveButton, work("keen/keen.cmd")));
    EXPECT_EQ(front.messageTexts().back(), "Overwrite existing file?\n" + work("keen/keen.ico"));
    EXPECT_EQ(readFile(work("keen/keen.ico")), "keen's own icon");
    EXPECT_FALSE(fs::exists(work("keen/keen.cmd")));

    front.driver.answerMessageBox(IMessageBox::yes);
    // With yes, doom's icon replaces keen's, and keen.cmd becomes the current file.
    ASSERT_TRUE(chooseWith(Page::program, kvid::saveButton, work("keen/keen.cmd")));
    EXPECT_EQ(readFile(work("keen/keen.ico")), onePixelIcon());
    EXPECT_EQ(entry(kvid::currentFileEntry).text(), IString(work("keen/keen.cmd")));

    // The appended text makes other.ico differ from the icon already at keen.ico, so a replacement
    // would show. Load Icon now targets keen.ico, the icon beside the current file.
    writeFile(work("other.ico"), onePixelIcon() + "other");
    front.driver.answerMessageBox(IMessageBox::no);
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadIconButton, work("other.ico")));
    EXPECT_EQ(front.messageTexts().back(), "Overwrite existing file?\n" + work("keen/keen.ico"));
    EXPECT_EQ(readFile(work("keen/keen.ico")), onePixelIcon());
}

TEST_F(FrontFiles, TheIconBesideTheCurrentFileIsNotCopiedOntoItself) {
    writeFile(work("game.cmd"), kCommandFile);
    writeFile(work("game.ico"), onePixelIcon());
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadButton, work("game.cmd")));
    // Comparing inode numbers tells a file left in place from one replaced by a new file with the
    // same name and content, which a content check could not.
    struct stat before {}, after {};
    ::stat(work("game.ico").c_str(), &before);
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadIconButton, work("game.ico")));
    ::stat(work("game.ico").c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "left alone, not replaced by a copy of itself";
}

TEST_F(FrontFiles, LoadFillsTheTextsAndCopiesNoIcon) {
    // old.ico holds text that is no icon, so any copy of new.ico onto it would show in its
    // content.
    writeFile(work("old.cmd"), kCommandFile);
    writeFile(work("old.ico"), "the old file's icon");
    writeFile(work("new.cmd"), kCommandFile);
    writeFile(work("new.ico"), onePixelIcon());
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadButton, work("old.cmd")));
    // Loading a second file neither touches the first file's icon nor copies the new one anywhere;
    // the icon beside new.cmd is only shown.
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadButton, work("new.cmd")));
    EXPECT_EQ(readFile(work("old.ico")), "the old file's icon");
    EXPECT_TRUE(front.control<IIconControl>(kvid::programIcon).icon().isValid());
    EXPECT_EQ(front.impl().rexxEditor().text(), IString("/* Doom */\r\nKAVRUN_CONF\r\n#\r\n"));
    EXPECT_EQ(front.impl().configEditor().text(), IString("[sdl]\r\nfullscreen=true\r\n[autoexec]\r\n#\r\n"));
    EXPECT_EQ(front.impl().autoexecEditor().text(), IString("c:\r\n"));
}

// A FIFO is no icon: loading one, the command file beside it, and a save that copies the icon
// file go on at once, and the icon shown stays.
TEST_F(FrontFiles, AFifoAsTheIconIsNeverWaitedOn) {
    writeFile(work("game.cmd"), kCommandFile);
    // Opening a FIFO for reading blocks until a writer opens it, and none ever does here, so the
    // test would hang if anything read game.ico or pipe.ico.
    ASSERT_EQ(::mkfifo(work("game.ico").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(work("pipe.ico").c_str(), 0600), 0);
    // The icon shown before any load; neither FIFO may replace it.
    const IPointerHandle shown = front.control<IIconControl>(kvid::programIcon).icon();
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadButton, work("game.cmd")));
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadIconButton, work("pipe.ico")));
    EXPECT_EQ(front.control<IIconControl>(kvid::programIcon).icon(), shown);
    // The save still writes the command file, but copies nothing from the FIFO beside game.cmd.
    ASSERT_TRUE(chooseWith(Page::program, kvid::saveButton, work("copy.cmd")));
    EXPECT_TRUE(fs::exists(work("copy.cmd")));
    EXPECT_FALSE(fs::exists(work("copy.ico")));
}

TEST_F(FrontFiles, RunStartsTheCurrentFileOrTheTempFile) {
    const fs::path temp = front.work() / "temp";
    fs::create_directory(temp);
    fs::permissions(temp, fs::perms::owner_all);  // not shared, whatever the umask
    // The temp folder is set on the settings page as a user sets it: the entry's text is replaced,
    // then focus moves to another control to leave the field.
    ASSERT_TRUE(clickOn(Page::settings, kvid::tempDirButton));
    ASSERT_TRUE(front.driver.replaceText(entry(kvid::tempDirEntry), temp.string()));
    ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::locateButton)));

    // With no current file, Run writes kv.cmd into the temp folder and starts cmd.exe from
    // KV_BIN_DIR with /k and that file.
    ASSERT_TRUE(clickOn(Page::program, kvid::runButton));
    ASSERT_EQ(os2::recordedStarts().size(), 1u);
    EXPECT_EQ(os2::recordedStarts()[0].program, std::string(KV_BIN_DIR) + "/cmd.exe")
        << "beside the program";
    const std::vector<std::string> tempFile{"/k", (temp / "kv.cmd").string()};
    EXPECT_EQ(os2::recordedStarts()[0].arguments, tempFile);
    EXPECT_TRUE(fs::exists(temp / "kv.cmd"));

    // Removing kv.cmd lets the last check prove that a run with a current file writes no temp file
    // and starts the current file itself.
    fs::remove(temp / "kv.cmd");
    writeFile(work("game.cmd"), kCommandFile);
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadButton, work("game.cmd")));
    ASSERT_TRUE(clickOn(Page::program, kvid::runButton));
    ASSERT_EQ(os2::recordedStarts().size(), 2u);
    EXPECT_EQ(os2::recordedStarts()[1].arguments, (std::vector<std::string>{"/k", work("game.cmd")}));
    EXPECT_FALSE(fs::exists(temp / "kv.cmd"));
}

// A private subfolder another user planted as a link stops Run with and without a current file: the
// message names the folder and the reason, and nothing starts. A current file's run uses the folder
// its own header sets, else the environment's, whatever the page shows: that folder is checked.
TEST_F(FrontFiles, RunStopsAtAPlantedTemporaryFolderWithItsName) {
    const fs::path shared = front.work() / "shared";
    fs::create_directory(shared);
    // Mode 01777 makes shared writable by all with the sticky bit, as /tmp is, so the per-user
    // subfolder beneath it is what gets checked.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    // The per-user subfolder that Run uses under a shared folder, named from the effective user
    // id; here it is a symlink to the work folder and not a folder.
    const fs::path own = shared / ("kavrun-" + std::to_string(::geteuid()));
    fs::create_symlink(front.work(), own);
    const auto showFolder = [&](const std::string& folder) {
        ASSERT_TRUE(clickOn(Page::settings, kvid::tempDirButton));
        ASSERT_TRUE(front.driver.replaceText(entry(kvid::tempDirEntry), folder));
        ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::locateButton)));
    };
    showFolder(shared.string());
    // The reason line both refusals share: the subfolder's path and why it is refused.
    const std::string why =
        "\n" + own.string() + ": a link, not a folder: set TEMP to a folder only you may write";

    // With no current file, the temp file goes under the folder the page shows, and the link stops
    // it.
    ASSERT_TRUE(clickOn(Page::program, kvid::runButton));
    EXPECT_EQ(front.messageTexts().back(), "Can't save temp file" + why);
    // A header whose Rexx line sets TEMP to the shared folder, followed by kCommandFile from
    // KAVRUN_CONF onward.
    const std::string header = "/* Doom */\r\n'set temp=" + shared.string() + "'\r\n";
    writeFile(work("game.cmd"), header + kCommandFile.substr(kCommandFile.find("KAVRUN_CONF")));
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadButton, work("game.cmd")));
    // The page now shows the work folder, but the run follows the header's shared folder and fails
    // there. Nothing starts, and no kv.cmd appears where the link leads.
    showFolder(front.work().string());
    ASSERT_TRUE(clickOn(Page::program, kvid::runButton));
    EXPECT_EQ(front.messageTexts().back(), "Can't use temp folder" + why);
    EXPECT_TRUE(os2::recordedStarts().empty());
    EXPECT_FALSE(fs::exists(work("kv.cmd")));

    writeFile(work("plain.cmd"), kCommandFile);
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadButton, work("plain.cmd")));
    // plain.cmd sets no folder, so its run checks the environment's TEMP from the fixture, not the
    // shared folder on the page, and goes on.
    showFolder(shared.string());
    ASSERT_TRUE(clickOn(Page::program, kvid::runButton));
    ASSERT_EQ(os2::recordedStarts().size(), 1u) << "the environment's folder, which may be used";
    EXPECT_EQ(os2::recordedStarts()[0].arguments, (std::vector<std::string>{"/k", work("plain.cmd")}));
}

// Run takes the temporary folder where it really is, as the loader does: kv.cmd is written where the
// link leads and that path is started, while the page and the header keep the folder as configured;
// a current file whose folder lies inside one that others may write is refused, naming that folder.
TEST_F(FrontFiles, RunTakesTheTemporaryFolderWhereItReallyIs) {
    // canonical resolves any link in the scratch folder's path, so the paths built from it can
    // equal the resolved ones that Run writes and reports.
    const fs::path work = fs::canonical(front.work());
    const fs::path shared = work / "shared", link = work / "link", open = work / "open";
    // shared is writable by all and sticky, open is group-writable with no sticky bit, and
    // open/mine is private to its owner.
    for (const auto& [folder, mode] : {std::pair{shared, 01777}, {open, 0775}, {open / "mine", 0700}}) {
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
    }
    fs::create_symlink(shared, link);
    ASSERT_TRUE(clickOn(Page::settings, kvid::tempDirButton));
    ASSERT_TRUE(front.driver.replaceText(entry(kvid::tempDirEntry), link.string()));
    ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::locateButton)));

    ASSERT_TRUE(clickOn(Page::program, kvid::runButton));
    // kv.cmd lands in the per-user subfolder of shared, where link leads, and the start names that
    // resolved path.
    const fs::path written = shared / ("kavrun-" + std::to_string(::geteuid())) / "kv.cmd";
    // If the run fails, the last message is printed to show why Run stopped.
    ASSERT_EQ(os2::recordedStarts().size(), 1u) << front.messageTexts().back();
    EXPECT_EQ(os2::recordedStarts()[0].arguments, (std::vector<std::string>{"/k", written.string()}));
    // The written file still sets TEMP to link, and the settings page still shows link: only the
    // place written to is resolved.
    EXPECT_NE(readFile(written).find("'set temp=" + link.string() + "'"), std::string::npos);
    EXPECT_EQ(front.control<IStaticText>(kvid::tempDirText).text().str(), link.string());

    // open/mine is private, but its parent open is group-writable with no sticky bit, so the
    // refusal names open and not the folder that was set.
    const std::string header = "/* Doom */\r\n'set temp=" + (open / "mine").string() + "'\r\n";
    writeFile(work / "game.cmd", header + kCommandFile.substr(kCommandFile.find("KAVRUN_CONF")));
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadButton, (work / "game.cmd").string()));
    ASSERT_TRUE(clickOn(Page::program, kvid::runButton));
    EXPECT_EQ(front.messageTexts().back(),
              "Can't use temp folder\n" + open.string() + ": others may write it and it has no sticky bit, "
              "so they could swap what is written there: use a folder only you may write, or a sticky one "
              "such as /tmp");
    // Still only the first run's start.
    EXPECT_EQ(os2::recordedStarts().size(), 1u);
}

TEST_F(FrontFiles, ACurrentFileWithADoubleQuoteIsNeitherRunNorMadeAnObject) {
    fs::create_directory(work("a\"b"));
    writeFile(work("a\"b/game.cmd"), kCommandFile);
    ASSERT_TRUE(chooseWith(Page::program, kvid::loadButton, work("a\"b/game.cmd")));
    // Counting the messages after the load keeps only those from Run and Create Object: one each,
    // and both the same refusal.
    const auto afterLoad = static_cast<std::ptrdiff_t>(front.messageTexts().size());
    ASSERT_TRUE(clickOn(Page::program, kvid::runButton));
    ASSERT_TRUE(clickOn(Page::program, kvid::createObjectButton));
    EXPECT_TRUE(os2::recordedStarts().empty());
    EXPECT_TRUE(os2::recordedObjects().empty());
    const auto messages = front.messageTexts();
    EXPECT_EQ(std::vector<std::string>(messages.begin() + afterLoad, messages.end()),
              std::vector<std::string>(2, "Command file path can't hold a double quote"));
}

TEST_F(FrontFiles, RunWithoutACurrentFileStartsNothingWhenTheTempFileFails) {
    // The fixture's temporary directory does not exist.
    ASSERT_TRUE(clickOn(Page::program, kvid::runButton));
    EXPECT_TRUE(os2::recordedStarts().empty());
    // The message gives the path and, after a colon, the system's reason.
    EXPECT_EQ(front.messageTexts().back(),
              "Can't save temp file\n/tmp/kvtemp/kv.cmd: No such file or directory");

    front.turnTo(Page::rexx);
    // A Rexx text with no KAVRUN_CONF line stops Run before any start, with a message of its own.
    ASSERT_TRUE(front.driver.replaceText(front.impl().rexxEditor(), "/* G */\nno marker"));
    ASSERT_TRUE(clickOn(Page::program, kvid::runButton));
    EXPECT_TRUE(os2::recordedStarts().empty());
    EXPECT_EQ(front.messageTexts().back(), "The Rexx text needs one line after KAVRUN_CONF");
}

TEST_F(FrontFiles, EmulatorStartsAndObjectsTakeTheirTexts) {
    writeFile(work("doom.conf"), "[sdl]\r\n[autoexec]\r\n");
    // A program path holding a blank, to show it stays one argument.
    ASSERT_TRUE(front.driver.replaceText(entry(kvid::programEntry), "/g/my doom.exe"));
    ASSERT_TRUE(chooseWith(Page::impExp, kvid::loadConfButton, work("doom.conf")));
    // Two of these buttons start and two make objects, so two of each are recorded, in click
    // order.
    for (unsigned long button : {kvid::runWithConfButton, kvid::runProgramButton, kvid::createThisConfButton,
                                 kvid::createDefaultConfButton})
        ASSERT_TRUE(clickOn(Page::impExp, button));
    ASSERT_EQ(os2::recordedStarts().size(), 2u);
    const std::string emulator = "/opt/kav/kavrun.exe";
    EXPECT_EQ(os2::recordedStarts()[0].program, emulator);
    // Run with the configuration passes -conf and the loaded file, and starts in the location
    // folder.
    EXPECT_EQ(os2::recordedStarts()[0].arguments, (std::vector<std::string>{"-conf", work("doom.conf")}));
    EXPECT_EQ(os2::recordedStarts()[0].workingDir, "/opt/kav");
    EXPECT_EQ(os2::recordedStarts()[1].arguments, (std::vector<std::string>{"-c", "/g/my doom.exe"}));
    ASSERT_EQ(os2::recordedObjects().size(), 2u);
    const auto withConf = os2::parseProgramSetup(os2::recordedObjects()[0].setup);
    EXPECT_EQ(withConf.exeName, emulator);
    EXPECT_EQ(withConf.parameters, (std::vector<std::string>{"-conf", work("doom.conf")}));
    // The object with the configuration names game.ico as a bare name, not a path.
    EXPECT_EQ(withConf.iconFile, "game.ico");
    EXPECT_EQ(lastObject().parameters, (std::vector<std::string>{"-c", "/g/my doom.exe"}));
    // The default-configuration object carries the title Game.
    EXPECT_EQ(os2::recordedObjects()[1].title, "Game");
}

TEST_F(FrontFiles, CommandFileObjectRunsTheCurrentFile) {
    // Create Object needs a current file, so it stays disabled until the save.
    EXPECT_FALSE(front.control(kvid::createObjectButton).isEnabled());
    // Saving as game, with no extension, writes game.cmd.
    ASSERT_TRUE(chooseWith(Page::program, kvid::saveButton, work("game")));
    ASSERT_TRUE(clickOn(Page::program, kvid::createObjectButton));
    ASSERT_EQ(os2::recordedObjects().size(), 1u);
    // The object runs the command file itself, with no parameters, and names no icon because none
    // was loaded.
    EXPECT_EQ(lastObject().exeName, work("game.cmd"));
    EXPECT_TRUE(lastObject().parameters.empty());
    EXPECT_TRUE(lastObject().iconFile.empty());
}

// An object that cannot be made says why: a desktop entry must be UTF-8, and a Latin-1 path is not.
TEST(FrontObjects, AnObjectThatCannotBeMadeSaysWhy) {
    FrontEnd front{{.location = "/opt/kav"}};
    // The desktop folder is set before start; that it is never created shows the refusal comes
    // before anything is written.
    testsupport::ScopedEnv desktop("XDG_DESKTOP_DIR", (front.work() / "desk").string());
    front.start();
    ASSERT_TRUE(front.driver.replaceText(front.control<IEntryField>(kvid::programEntry), "/g/caf\xE9.exe"));
    front.turnTo(Page::impExp);
    ASSERT_TRUE(front.driver.click(front.control(kvid::createDefaultConfButton)));  // the program's object
    EXPECT_EQ(front.messageTexts().back(),
              "Desktop object not created: a path in it is not UTF-8, which a desktop entry must be");
    EXPECT_FALSE(fs::exists(front.work() / "desk"));
}
