// Paths typed into the Program and Mount pages or chosen with the mount dialog reach the
// autoexec text whole, however long, and a chosen folder is mounted as that folder.
#include "kvfrontsession.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

constexpr int kProgramPage = 0, kMountPage = 2, kAutoexecPage = 6;
const int kProgramEntry[] = {23 + 200, 197 + 11}, kNameEntry[] = {95 + 140, 120 + 12};
const int kLoadProgram[] = {315 + 67, 227 + 14};
const int kMountPath[] = {180 + 100, 55 + 11}, kAdd[] = {103 + 41, 156 + 14}, kBrowse[] = {288 + 41, 84 + 14};
const int kAutoexecSaveAsDefault[] = {166 + 74, 377 + 14};
const int kChooserOk[] = {313 + 42, 345 + 12};  // while the OK button keeps its default label
const char kMountDialog[] = "^Set mount location/file$", kProgramDialog[] = "^Set Program$";

class PathsWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

// The autoexec text as "Save as default" writes it.
std::string savedAutoexec(KvfrontSession& kvfront) {
    kvfront.turnTo(kAutoexecPage);
    kvfront.clickPage(kAutoexecSaveAsDefault[0], kAutoexecSaveAsDefault[1]);
    std::string saved;
    kvfront.waitUntil([&] {
        saved = testsupport::readFile(kvfront.work() / "bat.def");
        return saved.ends_with('\x1a');
    });
    return saved;
}

void addMount(KvfrontSession& kvfront) { kvfront.clickPage(kAdd[0], kAdd[1]); }

// A host folder as the emulator's cd line names it.
std::string backslashed(std::string folder) {
    std::replace(folder.begin(), folder.end(), '/', '\\');
    return folder;
}

TEST_F(PathsWindow, LongTypedPathsAreKeptWhole) {
    const std::string folder = "/home/u/dos games/Another level/Another level/Another level/Another level/"
                               "Another level/the second release of 1993";
    const std::string program = folder + "/GAME.EXE";
    ASSERT_EQ(program.size(), 123u);
    const std::string mounted = folder + "/Another level";
    KvfrontSession kvfront;
    kvfront.turnTo(kProgramPage);
    kvfront.clickPage(kProgramEntry[0], kProgramEntry[1]);
    kvfront.type(program);
    kvfront.clickPage(kNameEntry[0], kNameEntry[1]);
    kvfront.turnTo(kMountPage);
    kvfront.clickPage(kMountPath[0], kMountPath[1]);
    kvfront.type(mounted);
    addMount(kvfront);
    const std::string saved = savedAutoexec(kvfront);
    EXPECT_NE(saved.find("\r\nmount C \"" + mounted + "\" \r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("# program section\r\nc:\r\ncd " + backslashed(folder) + "\r\nGAME.EXE\r\n"),
              std::string::npos)
        << saved;
}

// Browse takes the folder shown when no name is given (an empty one too), or the folder named
// when OK is pressed; a '.' in its name does not make it a file.
TEST_F(PathsWindow, MountBrowseChoosesAFolder) {
    const struct {
        const char* name;
        const char* folder;  // in the work folder, where the dialog opens
        bool okButton;       // pressed on the typed name, else Enter into the folder and Enter again
    } cases[] = {
        {"entered, then Enter", "empty.d", false},
        {"named, then OK", "old.v2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KvfrontSession kvfront;
        std::filesystem::create_directory(kvfront.work() / c.folder);
        kvfront.turnTo(kMountPage);
        kvfront.clickPage(kBrowse[0], kBrowse[1]);
        ASSERT_TRUE(kvfront.waitForWindow(kMountDialog));
        kvfront.typeTo(kMountDialog, c.folder);
        if (c.okButton) {
            kvfront.clickIn(kMountDialog, kChooserOk[0], kChooserOk[1]);
        } else {
            kvfront.keyTo(kMountDialog, "Return");
            kvfront.keyTo(kMountDialog, "Return");
        }
        ASSERT_TRUE(kvfront.waitUntil([&] { return !kvfront.isShowing(kMountDialog); }));
        addMount(kvfront);
        const std::string chosen = (std::filesystem::canonical(kvfront.work()) / c.folder).string();
        const std::string saved = savedAutoexec(kvfront);
        EXPECT_NE(saved.find("\r\nmount C \"" + chosen + "\" \r\n"), std::string::npos) << saved;
    }
}

// A program and a mount folder chosen through a linked folder keep the link's name, so the saved
// lines follow the link when it is pointed elsewhere.
TEST_F(PathsWindow, ChosenPathsKeepTheirLinkedFolders) {
    KvfrontSession kvfront;
    const std::filesystem::path work = std::filesystem::canonical(kvfront.work());  // the dialogs open here
    std::filesystem::create_directories(work / "data/keen");
    testsupport::writeFile(work / "data/keen/keen4e.exe", "");
    std::filesystem::create_directory_symlink(work / "data", work / "games");
    const std::string linked = (work / "games/keen").string();
    kvfront.turnTo(kProgramPage);
    kvfront.clickPage(kLoadProgram[0], kLoadProgram[1]);
    ASSERT_TRUE(kvfront.waitForWindow(kProgramDialog));
    kvfront.typeTo(kProgramDialog, "games/keen/keen4e.exe");
    kvfront.keyTo(kProgramDialog, "Return");
    ASSERT_TRUE(kvfront.waitUntil([&] { return !kvfront.isShowing(kProgramDialog); }));
    kvfront.turnTo(kMountPage);
    kvfront.clickPage(kBrowse[0], kBrowse[1]);
    ASSERT_TRUE(kvfront.waitForWindow(kMountDialog));
    kvfront.typeTo(kMountDialog, "games/keen");
    kvfront.keyTo(kMountDialog, "Return");  // opens the folder
    kvfront.keyTo(kMountDialog, "Return");  // takes the folder shown
    ASSERT_TRUE(kvfront.waitUntil([&] { return !kvfront.isShowing(kMountDialog); }));
    addMount(kvfront);
    const std::string saved = savedAutoexec(kvfront);
    EXPECT_NE(saved.find("\r\nmount C \"" + linked + "\" \r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nc:\r\ncd " + backslashed(linked) + "\r\nkeen4e.exe\r\n"), std::string::npos)
        << saved;
}

}  // namespace
