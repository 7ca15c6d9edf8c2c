// Settings files written by hand, loaded with Load Conf and saved with Save Conf in the real
// kvfront: the sections are built from the file's own lines alone, and the file saved comes
// back byte for byte from its next trip.
#include "kvfrontsession.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

constexpr int kProgramPage = 0, kImpExpPage = 1;
const int kLoad[] = {68 + 30, 523 + 14}, kSave[] = {197 + 30, 523 + 14};
const int kProgramEntry[] = {23 + 200, 197 + 11};
const int kLoadConf[] = {88 + 52, 66 + 14}, kSaveConf[] = {280 + 52, 66 + 14};

class SettingsFilesWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

const std::string kSettings = "[sdl]\r\nfullscreen=false\r\n[autoexec]\r\n";
const std::string kMountSection = "# mount section\r\nmount c /srv/dos\r\n# end mount\r\n";

// Doom's block runs through loadfix and closes the emulator.
const std::string kDoomCommandFile =
    "/* Doom */\r\nexit\r\nKAVRUN_CONF /*\r\n#\r\n[sdl]\r\n[autoexec]\r\n#\r\n"
    "# mount section\r\nmount c \"/\"\r\n# end mount\r\n# program section\r\n"
    "c:\r\ncd \\games\\doom\r\nloadfix -32 doom.exe\r\n# end program\r\nexit\r\n#end */\r\n";

void saveCommandFile(KvfrontSession& kvfront, const std::string& name) {
    kvfront.clickFrame(kSave[0], kSave[1]);
    kvfront.answerFileDialog("^Save cmd file$", name);
    EXPECT_TRUE(kvfront.waitUntil([&] { return std::filesystem::exists(kvfront.work() / name); },
                                  std::chrono::seconds(30)))
        << name;
}

std::string loadConfAndSave(KvfrontSession& kvfront, const std::string& file, const std::string& savedName) {
    kvfront.turnTo(kImpExpPage);
    kvfront.clickPage(kLoadConf[0], kLoadConf[1]);
    kvfront.answerFileDialog("^Open$", file);
    kvfront.clickPage(kSaveConf[0], kSaveConf[1]);
    kvfront.answerFileDialog("^Save As$", savedName);
    const std::filesystem::path saved = kvfront.work() / savedName;
    EXPECT_TRUE(kvfront.waitUntil([&] { return std::filesystem::exists(saved); }, std::chrono::seconds(30)))
        << savedName;
    return testsupport::readFile(saved);
}

}  // namespace

// Eatmem and close on exit come from the file's own lines, never from the file loaded before;
// commands stay below the mounts they need; a mount right after [autoexec] starts the section;
// the block takes the drive, cd and program lines only where they stand in a row, so the user's
// lines run in their order.
TEST_F(SettingsFilesWindow, LoadConfBuildsTheSectionsFromTheFilesOwnLines) {
    const struct {
        const char* name;
        bool doomBefore;  // the command file above loaded first
        std::string autoexec, saved;
    } cases[] = {
        {"after a command file with Eatmem and exit", true,
         "mount c /srv/dos\r\nc:\r\ncd \\games\\keen\r\nkeen4e.exe\r\n",
         kMountSection + "# program section\r\nc:\r\ncd \\games\\keen\r\nkeen4e.exe\r\n# end program\r\n"},
        {"its own loadfix and exit", false,
         "mount c /srv/dos\r\nc:\r\ncd \\games\\doom\r\nloadfix -32 doom.exe\r\nexit\r\n",
         kMountSection + "# program section\r\nc:\r\ncd \\games\\doom\r\nloadfix -32 doom.exe\r\n"
                         "# end program\r\nexit\r\n"},
        {"commands between two mounts", false,
         "@echo off\r\nmount c /srv/dos\r\nc:\r\ncd utils\r\nmouse.com\r\nmount d /srv/cd -t cdrom\r\n"
         "d:\r\ncd \\game\r\nsetup.exe\r\n",
         "@echo off\r\n# mount section\r\nmount c /srv/dos\r\nmount d /srv/cd -t cdrom\r\n# end mount\r\n"
         "c:\r\ncd utils\r\nmouse.com\r\n"
         "# program section\r\nd:\r\ncd \\game\r\nsetup.exe\r\n# end program\r\n"},
        {"lines naming files below the game stay below it", false,
         "mount c /srv/dos\r\nc:\r\ncd \\games\\keen\r\nkeen4e.exe\r\necho Thanks for playing\r\n"
         "call exitmsg.bat\r\n",
         kMountSection + "# program section\r\nc:\r\ncd \\games\\keen\r\nkeen4e.exe\r\n# end program\r\n"
                         "echo Thanks for playing\r\ncall exitmsg.bat\r\n"},
        {"no block where a second cd stands between", false,
         "mount c /srv/dos\r\nc:\r\ncd \\games\r\ncd doom\r\ndoom.exe\r\n",
         kMountSection + "c:\r\ncd \\games\r\ncd doom\r\ndoom.exe\r\n"
                         "# program section\r\n# end program\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KvfrontSession kvfront;
        testsupport::writeFile(kvfront.work() / "doom.cmd", kDoomCommandFile);
        testsupport::writeFile(kvfront.work() / "mine.conf", kSettings + c.autoexec);
        if (c.doomBefore) {
            kvfront.clickFrame(kLoad[0], kLoad[1]);
            kvfront.answerFileDialog("^Load cmd file$", "doom.cmd");
        }
        const std::string saved = loadConfAndSave(kvfront, "mine.conf", "saved.conf");
        EXPECT_EQ(saved, kSettings + c.saved);
        EXPECT_EQ(loadConfAndSave(kvfront, "saved.conf", "again.conf"), saved) << "the next trip";
    }
}

// A command file whose mount section starts right after "[autoexec]", as Save writes one from a
// settings file and as other tools write them: its load tells nothing, and a new program changes
// the program line alone.
TEST_F(SettingsFilesWindow, ASectionRightAfterAutoexecIsFoundAgainByTheNextLoadAndEdit) {
    const std::string mount = "mount c /srv/dos\r\n", program = "c:\r\ncd \\games\\keen\r\nkeen4e.exe\r\n";
    const std::string settings = "[sdl]\r\nfullscreen=false\r\n\r\n[autoexec]\r\n";
    const struct {
        const char* name;
        std::string conf, cmd;  // the settings file saved as the command file first, or the command file
    } cases[] = {
        {"saved from a settings file", settings + mount + program, ""},
        {"from another tool", "",
         "/* Keen */\r\nKAVRUN_CONF /*\r\n#\r\n" + settings + "# mount section\r\n" + mount +
             "# end mount\r\n# program section\r\n" + program + "# end program\r\n#end */\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KvfrontSession kvfront;
        if (c.cmd.empty()) {
            testsupport::writeFile(kvfront.work() / "keen.conf", c.conf);
            kvfront.turnTo(kImpExpPage);
            kvfront.clickPage(kLoadConf[0], kLoadConf[1]);
            kvfront.answerFileDialog("^Open$", "keen.conf");
            saveCommandFile(kvfront, "keen.cmd");
        } else {
            testsupport::writeFile(kvfront.work() / "keen.cmd", c.cmd);
        }
        const std::string before = testsupport::readFile(kvfront.work() / "keen.cmd");
        kvfront.clickFrame(kLoad[0], kLoad[1]);
        kvfront.answerFileDialog("^Load cmd file$", "keen.cmd");
        // A message the load shows is modal: the Save dialog then never opens.
        kvfront.clickFrame(kSave[0], kSave[1]);
        ASSERT_TRUE(kvfront.waitUntil([&] {
            return kvfront.isShowing("^Save cmd file$") || kvfront.isShowing("^KavrunGui$");
        }));
        ASSERT_FALSE(kvfront.isShowing("^KavrunGui$")) << "the load told of a missing section";
        kvfront.keyTo("^Save cmd file$", "Escape");
        kvfront.turnTo(kProgramPage);
        kvfront.clickPage(kProgramEntry[0], kProgramEntry[1]);
        kvfront.key("ctrl+a");
        kvfront.type("/games/keen/keen5e.exe");
        kvfront.key("Tab");
        saveCommandFile(kvfront, "keen2.cmd");
        std::string expected = before;
        expected.replace(expected.find("keen4e"), 6, "keen5e");
        EXPECT_EQ(testsupport::readFile(kvfront.work() / "keen2.cmd"), expected);
    }
}
