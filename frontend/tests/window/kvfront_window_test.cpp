// kvfront itself under X, with real clicks and keys.
#include "fakeemulators.h"
#include "kvfrontsession.h"
#include "pngfile.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

constexpr int kProgramPage = 0, kMountPage = 2, kConfigPage = 5, kAutoexecPage = 6, kRexxPage = 7;
const int kSaveAsDefault[] = {163 + 74, 376 + 14};  // the middle of the Config and Rexx pages' button
const int kInEditor[] = {18 + 200, 13 + 300};
const int kExit[] = {455 + 30, 523 + 14};
const int kLoad[] = {68 + 30, 523 + 14};
const int kSave[] = {197 + 30, 523 + 14};
const int kRun[] = {326 + 30, 523 + 14};
const int kMountPath[] = {180 + 100, 55 + 11}, kAdd[] = {103 + 41, 156 + 14};
const int kProgramEntry[] = {23 + 200, 197 + 11}, kNameEntry[] = {95 + 140, 120 + 12};
const int kAutoexecSaveAsDefault[] = {166 + 74, 377 + 14};
constexpr int kSystemPage = 3, kSoundPage = 4;
const int kMemorySize[] = {338 + 12, 203 + 11}, kCloseOnExit[] = {22 + 8, 338 + 11};
const int kPrebuffer[] = {113 + 10, 109 + 10};

class KvfrontWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

ino_t inodeOf(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

bool endsWithEndOfText(const std::filesystem::path& file) {
    const std::string text = testsupport::readFile(file);
    return !text.empty() && text.back() == '\x1a';
}

// Bands of rows that hold text-dark pixels right of the icon and left of the buttons, which
// stand at the right: a message's lines.
int textLines(const RgbaImage& image) {
    constexpr std::uint8_t kDark = 64;
    constexpr int kTextLeft = 60, kTextRight = 250;
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height; ++y) {
        bool dark = false;
        for (int x = kTextLeft; x < std::min(image.width, kTextRight) && !dark; ++x) {
            const std::uint8_t* pixel = image.at(x, y);
            dark = pixel[0] < kDark && pixel[1] < kDark && pixel[2] < kDark;
        }
        bands += dark && !inBand ? 1 : 0;
        inBand = dark;
    }
    return bands;
}

// The message box of that title once its text is drawn.
RgbaImage drawnMessage(KvfrontSession& kvfront, const std::string& title) {
    RgbaImage picture;
    EXPECT_TRUE(kvfront.waitUntil([&] { return textLines(picture = kvfront.pictureOf(title)) >= 1; }));
    return picture;
}

TEST_F(KvfrontWindow, SaveAsDefaultOnTheConfigPageWritesTheTemplate) {
    KvfrontSession kvfront;
    const std::string before = testsupport::readFile(kvfront.work() / "conf.def");
    kvfront.turnTo(kConfigPage);
    kvfront.clickPage(kSaveAsDefault[0], kSaveAsDefault[1]);
    ASSERT_TRUE(kvfront.waitUntil([&] { return endsWithEndOfText(kvfront.work() / "conf.def"); }));
    EXPECT_EQ(testsupport::readFile(kvfront.work() / "conf.def"), before + "\x1a");
}

// A mount added, a program typed and left: the autoexec text saved as default holds both.
TEST_F(KvfrontWindow, MountAndProgramReachTheAutoexecTemplate) {
    KvfrontSession kvfront;
    kvfront.turnTo(kMountPage);
    kvfront.clickPage(kMountPath[0], kMountPath[1]);
    kvfront.type("/games");
    kvfront.clickPage(kAdd[0], kAdd[1]);
    kvfront.turnTo(kProgramPage);
    kvfront.clickPage(kProgramEntry[0], kProgramEntry[1]);
    kvfront.type("/home/u/maze.exe");
    kvfront.clickPage(kNameEntry[0], kNameEntry[1]);
    kvfront.turnTo(kAutoexecPage);
    kvfront.clickPage(kAutoexecSaveAsDefault[0], kAutoexecSaveAsDefault[1]);
    const std::filesystem::path bat = kvfront.work() / "bat.def";
    ASSERT_TRUE(kvfront.waitUntil([&] { return endsWithEndOfText(bat); }));
    EXPECT_EQ(testsupport::readFile(bat),
              "# mount section\r\nmount c \"/\"\r\nmount C \"/games\" \r\n# end mount\r\n"
              "# program section\r\nc:\r\ncd \\home\\u\r\nmaze.exe\r\n# end program\r\n\x1a");
}

TEST_F(KvfrontWindow, TextTypedIntoAnEditorIsSavedAsDefault) {
    KvfrontSession kvfront;
    kvfront.turnTo(kRexxPage);
    kvfront.clickPage(kInEditor[0], kInEditor[1]);
    kvfront.type("zz");
    kvfront.clickPage(kSaveAsDefault[0], kSaveAsDefault[1]);
    ASSERT_TRUE(kvfront.waitUntil([&] { return endsWithEndOfText(kvfront.work() / "cmd.def"); }));
    const std::string saved = testsupport::readFile(kvfront.work() / "cmd.def");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), 'z'), 2);
}

TEST_F(KvfrontWindow, AMissingTemplateIsToldBeforeTheWindowShows) {
    KvfrontSession kvfront({.templates = {"cmd.def", "conf.def"}, .waitForFrame = false});
    // The missing bat.def, then the empty autoexec text's two sections, each told in its box.
    for (int message = 0; message < 3; ++message) {
        ASSERT_TRUE(kvfront.waitForWindow("^KavrunGui$"));
        EXPECT_FALSE(kvfront.isShowing("^Kavrun Gui$"));
        kvfront.keyTo("^KavrunGui$", "Return");
    }
    kvfront.waitForFrame();
    EXPECT_FALSE(kvfront.isShowing("^KavrunGui$"));
}

// A template that is there but cannot be read: the start fails, is told, and kvfront ends with a
// failure status once the message is answered.
TEST_F(KvfrontWindow, AStartThatCannotLoadIsToldAndEndsWithAFailureStatus) {
    KvfrontSession kvfront(
        {.templates = {"bat.def", "cmd.def"}, .unreadable = {"conf.def"}, .waitForFrame = false});
    ASSERT_TRUE(kvfront.waitForWindow("^KavrunGui$"));
    kvfront.keyTo("^KavrunGui$", "Return");
    EXPECT_EQ(kvfront.waitForExit(), 1);
}

TEST_F(KvfrontWindow, ExitEndsTheProgramWithStatusZero) {
    KvfrontSession kvfront;
    kvfront.clickFrame(kExit[0], kExit[1]);
    EXPECT_EQ(kvfront.waitForExit(), 0);
}

// Closed, they would be taken by the display's connection or a file kvfront opens.
TEST_F(KvfrontWindow, ClosedStandardDescriptorsHoldNull) {
    KvfrontSetup setup;
    setup.standardDescriptorsClosed = true;
    KvfrontSession kvfront(setup);
    const std::filesystem::path descriptors = "/proc/" + std::to_string(kvfront.pid()) + "/fd";
    for (const char* fd : {"0", "1", "2"}) {
        SCOPED_TRACE(fd);
        std::error_code error;
        EXPECT_EQ(std::filesystem::read_symlink(descriptors / fd, error).string(), "/dev/null");
    }
}

// Run saves kv.cmd past the file-size limit: the write fails and says so, kvfront lives on, the
// old kv.cmd stays whole and no private file is left.
TEST_F(KvfrontWindow, ASavePastTheFileSizeLimitFailsWithItsMessage) {
    testsupport::TempDir temp;
    testsupport::writeFile(temp / "kv.cmd", "old");
    KvfrontSession kvfront({.temp = temp.path().string(), .fileSizeLimit = 512});
    kvfront.clickFrame(kRun[0], kRun[1]);
    ASSERT_TRUE(kvfront.waitForWindow("^KavrunGui$")) << "Can't save temp file";
    kvfront.keyTo("^KavrunGui$", "Return");
    EXPECT_FALSE(kvfront.waitForExit(std::chrono::seconds(1)).has_value()) << "kvfront ended";
    EXPECT_EQ(testsupport::readFile(temp / "kv.cmd"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1) << "a file left";
}

// A control of a page, in the page's coordinates.
struct PageControl {
    const char* page;
    int x, y, width, height;
};

std::vector<std::uint8_t> regionOf(const RgbaImage& picture, const PageControl& c) {
    return KvfrontSession::pageRegion(picture, c.x, c.y, c.width, c.height);
}

// Drawn: not one colour all over (four bytes a pixel).
bool isDrawn(const std::vector<std::uint8_t>& region) {
    for (std::size_t byte = 4; byte < region.size(); ++byte)
        if (region[byte] != region[byte % 4]) return true;
    return false;
}

// A page's own controls show when it is turned to: the place of one of them is drawn, and looks
// different on every other page. Leaves a picture of every page in the build folder (docs/ shows
// them).
TEST_F(KvfrontWindow, EveryPageShowsWhenTurnedTo) {
    const PageControl pages[] = {
        {"program", 23, 197, 427, 22},   // the program entry
        {"impexp", 45, 26, 383, 26},     // the settings file entry
        {"mount", 28, 191, 418, 216},    // the mount list
        {"system", 260, 9, 200, 152},    // the CPU group
        {"sound", 15, 162, 173, 153},    // the Midi group
        {"config", 18, 13, 437, 358},    // the editor, each text page's with its own text
        {"autoexec", 18, 13, 437, 358},
        {"rexx", 18, 13, 437, 358},
        {"settings", 129, 261, 214, 29}, // the temporary folder's button
    };
    KvfrontSession kvfront;
    const std::filesystem::path folder = std::filesystem::path(KV_TEST_OUTPUT_DIR) / "screens";
    std::filesystem::create_directories(folder);
    std::vector<RgbaImage> shown;
    for (int index = 0; index < static_cast<int>(std::size(pages)); ++index) {
        const PageControl& c = pages[index];
        SCOPED_TRACE(c.page);
        kvfront.turnTo(index);
        RgbaImage picture;
        ASSERT_TRUE(kvfront.waitUntil([&] {
            picture = kvfront.picture();
            const auto region = regionOf(picture, c);
            return isDrawn(region) && (shown.empty() || region != regionOf(shown.back(), c));
        }));
        writePng(folder / (std::string(c.page) + ".png"), picture);
        shown.push_back(picture);
    }
    for (std::size_t page = 0; page < shown.size(); ++page) {
        for (std::size_t other = 0; other < shown.size(); ++other) {
            if (other == page) continue;
            EXPECT_NE(regionOf(shown[other], pages[page]), regionOf(shown[page], pages[page]))
                << pages[page].page << "'s control on the " << pages[other].page << " page";
        }
    }
}

// Save through the real file chooser, change a text, load the file back, save it over itself
// and run it: the file keeps what was loaded, and the fake emulator records the start.
TEST_F(KvfrontWindow, SaveLoadAndRunThroughTheRealDialogs) {
    const FakeEmulator emulator(kRecordingEmulator);
    const std::filesystem::path record = emulator.record();
    KvfrontSession kvfront({.location = emulator.folder().string(), .temp = emulator.temp().string()});
    const std::filesystem::path saved = kvfront.work() / "mygame.cmd";

    // Without a message at start-up the first showing is still an open dialog.
    kvfront.clickFrame(kSave[0], kSave[1]);
    ASSERT_TRUE(kvfront.waitForWindow("^Save cmd file$"));
    kvfront.keyTo("^Save cmd file$", "Escape");
    kvfront.clickFrame(kSave[0], kSave[1]);
    kvfront.answerFileDialog("^Save cmd file$", saved.filename().string());
    ASSERT_TRUE(kvfront.waitUntil([&] { return std::filesystem::exists(saved); }));
    const std::string first = testsupport::readFile(saved);
    const ino_t firstFile = inodeOf(saved);

    kvfront.turnTo(kConfigPage);
    kvfront.clickPage(kInEditor[0], kInEditor[1]);
    kvfront.type("zz");
    kvfront.clickFrame(kLoad[0], kLoad[1]);
    kvfront.answerFileDialog("^Load cmd file$");
    kvfront.clickFrame(kSave[0], kSave[1]);
    kvfront.answerFileDialog("^Save cmd file$");
    ASSERT_TRUE(kvfront.waitForWindow("^KavrunGui$"));
    kvfront.keyTo("^KavrunGui$", "Return");  // Yes to "Overwrite existing file?"
    ASSERT_TRUE(kvfront.waitUntil([&] { return inodeOf(saved) != firstFile; })) << "the save writes a new file";
    EXPECT_EQ(testsupport::readFile(saved), first) << "the load undid the change";

    kvfront.clickFrame(kRun[0], kRun[1]);
    ASSERT_TRUE(kvfront.waitUntil([&] { return std::filesystem::exists(record / "done"); },
                                  std::chrono::seconds(30)));
    const std::string conf = (emulator.temp() / "kv.conf").string();
    EXPECT_EQ(testsupport::readFile(record / "argv"), "-conf\n" + conf + "\n");
    const std::size_t marker = first.find("\r\nKAVRUN_CONF");
    ASSERT_NE(marker, std::string::npos);
    const std::string afterMarker = first.substr(first.find("\r\n", marker + 2) + 2);
    EXPECT_EQ(testsupport::readFile(record / "conf"), afterMarker) << "kv.conf: all after the marker line";
    EXPECT_FALSE(kvfront.waitUntil([&] { return kvfront.isShowing("^KavrunGui$"); }, std::chrono::seconds(2)))
        << "a run that worked told something";
}

// Run with an emulator folder that lacks kavrun.exe: kvldr says so, cmd.exe ends with its status,
// and the window tells both in a message; kvfront goes on. Leaves a picture of the message in the
// build folder.
TEST_F(KvfrontWindow, ARunThatFailsIsToldInAMessage) {
    const FakeEmulator none;
    KvfrontSession kvfront({.location = none.folder().string(), .temp = none.temp().string()});
    kvfront.clickFrame(kRun[0], kRun[1]);
    ASSERT_TRUE(kvfront.waitForWindow("^KavrunGui$")) << "no message";
    const std::filesystem::path folder = std::filesystem::path(KV_TEST_OUTPUT_DIR) / "screens";
    std::filesystem::create_directories(folder);
    writePng(folder / "run-failed.png", kvfront.pictureOf("^KavrunGui$"));
    kvfront.keyTo("^KavrunGui$", "Return");
    EXPECT_TRUE(kvfront.waitUntil([&] { return !kvfront.isShowing("^KavrunGui$"); }));
    EXPECT_FALSE(kvfront.waitForExit(std::chrono::seconds(1)).has_value()) << "kvfront ended";
}

// The emulator, started through Run, writes on after kvfront ended: its output is still drained,
// so it is neither blocked nor ended by SIGPIPE.
TEST_F(KvfrontWindow, AnEmulatorWritesOnAfterTheFrontEndEnded) {
    const FakeEmulator emulator(kChattyEmulator);
    const std::filesystem::path record = emulator.record();
    KvfrontSession kvfront({.location = emulator.folder().string(), .temp = emulator.temp().string()});
    kvfront.clickFrame(kRun[0], kRun[1]);
    ASSERT_TRUE(kvfront.waitUntil([&] { return std::filesystem::exists(record / "started"); }));
    kvfront.clickFrame(kExit[0], kExit[1]);
    ASSERT_EQ(kvfront.waitForExit(), 0);
    testsupport::writeFile(record / "go", "");
    ASSERT_TRUE(kvfront.waitUntil([&] { return std::filesystem::exists(record / "result"); },
                                  std::chrono::seconds(30)));
    EXPECT_EQ(testsupport::readFile(record / "result"), "wrote\n");
}

// A block the program entry cannot stand for, loaded: the focus tabbed through the Program,
// System (its DOS group too) and Sound pages changes no byte of the save; the close-on-exit box
// toggled adds the exit line alone.
TEST_F(KvfrontWindow, TabbingThroughTheProgramControlsChangesNoLine) {
    KvfrontSession kvfront;
    const std::string head = "/* Game */\r\nexit\r\nKAVRUN_CONF /*\r\n#\r\n[sdl]\r\n[autoexec]\r\n#\r\n";
    const std::string sections = "# mount section\r\nmount c \"/\"\r\n# end mount\r\n# program section\r\n"
                                 "d:\r\ncd \\games\r\ngame.exe -cfg c:\\game.cfg\r\n# end program\r\n";
    testsupport::writeFile(kvfront.work() / "game.cmd", head + sections + "#end */\r\n");
    const auto loadAndSave = [&](const std::string& name, const std::function<void()>& between) {
        kvfront.clickFrame(kLoad[0], kLoad[1]);
        kvfront.answerFileDialog("^Load cmd file$", "game.cmd");
        between();
        kvfront.clickFrame(kSave[0], kSave[1]);
        kvfront.answerFileDialog("^Save cmd file$", name);
        const std::filesystem::path saved = kvfront.work() / name;
        EXPECT_TRUE(kvfront.waitUntil([&] { return std::filesystem::exists(saved); })) << name;
        return testsupport::readFile(saved);
    };
    const auto tabThroughThePages = [&] {
        kvfront.turnTo(kProgramPage);
        kvfront.clickPage(kProgramEntry[0], kProgramEntry[1]);
        for (int control = 0; control < 8; ++control) kvfront.key("Tab");
        kvfront.turnTo(kSystemPage);
        kvfront.clickPage(kMemorySize[0], kMemorySize[1]);
        for (int control = 0; control < 30; ++control) kvfront.key("Tab");
        kvfront.turnTo(kSoundPage);
        kvfront.clickPage(kPrebuffer[0], kPrebuffer[1]);
        for (int control = 0; control < 40; ++control) kvfront.key("Tab");
    };
    const std::string plain = loadAndSave("plain.cmd", [] {});
    EXPECT_EQ(loadAndSave("passed.cmd", tabThroughThePages), plain);
    const std::string toggled = loadAndSave("toggled.cmd", [&] {
        kvfront.turnTo(kSystemPage);
        kvfront.clickPage(kCloseOnExit[0], kCloseOnExit[1]);
        kvfront.clickPage(kMemorySize[0], kMemorySize[1]);
    });
    std::string withExit = plain;
    withExit.insert(withExit.find("# end program\r\n") + 15, "exit\r\n");
    EXPECT_EQ(toggled, withExit);
}

// The question names the file it would replace on a line of its own, below the question.
TEST_F(KvfrontWindow, TheOverwriteQuestionNamesTheFileOnALineOfItsOwn) {
    KvfrontSession kvfront;
    testsupport::writeFile(kvfront.work() / "plain.cmd", "no marker\r\n");
    testsupport::writeFile(kvfront.work() / "mygame.cmd", "old\r\n");
    kvfront.clickFrame(kLoad[0], kLoad[1]);
    kvfront.answerFileDialog("^Load cmd file$", "plain.cmd");
    ASSERT_TRUE(kvfront.waitForWindow("^KavrunGui$"));
    const RgbaImage message = drawnMessage(kvfront, "^KavrunGui$");  // "Not a Kavrunloader file"
    writePng(std::filesystem::path(KV_TEST_OUTPUT_DIR) / "one-line-message.png", message);
    kvfront.keyTo("^KavrunGui$", "Return");
    ASSERT_TRUE(kvfront.waitUntil([&] { return !kvfront.isShowing("^KavrunGui$"); }));

    kvfront.clickFrame(kSave[0], kSave[1]);
    kvfront.answerFileDialog("^Save cmd file$", "mygame.cmd");
    ASSERT_TRUE(kvfront.waitForWindow("^KavrunGui$"));
    const RgbaImage question = drawnMessage(kvfront, "^KavrunGui$");
    writePng(std::filesystem::path(KV_TEST_OUTPUT_DIR) / "overwrite-question.png", question);
    kvfront.keyTo("^KavrunGui$", "Escape");  // No
    EXPECT_EQ(textLines(message), 1);
    EXPECT_EQ(textLines(question), 2);
    ASSERT_TRUE(kvfront.waitUntil([&] { return !kvfront.isShowing("^KavrunGui$"); }));
    EXPECT_EQ(testsupport::readFile(kvfront.work() / "mygame.cmd"), "old\r\n");
}

}  // namespace
