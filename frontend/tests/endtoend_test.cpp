// The whole chain with real programs: the front end saves a command file, cmd.exe runs it in
// Regina, its header calls kvldr, and kvldr starts a fake emulator that records what it got.
// How a run ended comes back to the window, through the message queue, as it does in kvfront.
#include "fakeemulators.h"
#include "frontfixture.h"
#include "logic/fileformat.h"
#include "ocl/buttons.h"
#include "ocl/multilineedit.h"
#include "ocl/textcontrols.h"
#include "os2/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

using Page = kvguiImpl::Page;

const char* const kFirstSetting = "# first line for the emulator";

// Example: "a" becomes "a\r\n", while "a\r\n" and the empty string stay as they are.
std::string withLineEnd(const std::string& text) {
    return text.empty() || text.ends_with("\r\n") ? text : text + "\r\n";
}

// The value after VmRSS: is in kilobytes. The function returns 0 when the field is absent.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;)
        if (field == "VmRSS:" && status >> field) return std::stol(field);
    return 0;
}

std::string pathWithBinFirst() {
    const char* path = std::getenv("PATH");
    // The build's bin folder comes first, so its cmd.exe and kvldr are found first. With an empty
    // PATH no colon is added, because a trailing empty entry would name the current folder.
    return std::string(KV_BIN_DIR) + (path && *path ? std::string(":") + path : "");
}

// The profile and the environment name folders without an emulator; only the header's lines
// lead to the one that records.
class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        for (const fs::path& dir :
             {emulatorDir(), headerTemp(), frontTemp(), root / "record", root / "wrong"}) {
            fs::create_directories(dir);
            // Owner-only permissions are set after the folders are made, so the umask cannot widen
            // them.
            fs::permissions(dir, fs::perms::owner_all);  // not shared, whatever the umask
        }
        // The emulator's folder has a space in its name, so any unquoted use of the path would
        // break the run.
        writeFile(emulatorDir() / "kavrun.exe", kRecordingEmulator);
        fs::permissions(emulatorDir() / "kavrun.exe", fs::perms::owner_all);
        front.start();
        front.turnTo(Page::rexx);
        // The header is placed in the Rexx editor before each test, so every run goes through
        // kvldr and the header's folders.
        ASSERT_TRUE(front.driver.replaceText(front.impl().rexxEditor(), header()));
    }

    fs::path emulatorDir() const { return root / "kav run"; }
    fs::path headerTemp() const { return root / "header tmp"; }
    fs::path frontTemp() const { return root / "front tmp"; }
    // The header sets kavrundir and temp, finds its own file name through parse source, passes
    // that name to kvldr and exits with kvldr's status. The conf lines follow inside the open
    // comment. The header uses bare \n, and the saved file has \r\n.
    std::string header() const {
        return "/* Game */\n'set kavrundir=" + emulatorDir().string() +
               "'\n'set temp=" + headerTemp().string() +
               "'\nparse source . . commandFile\n'kvldr \"'commandFile'\"'\nexit rc\nKAVRUN_CONF /*\n" +
               kFirstSetting;
    }
    std::string expectedConf() {
        return std::string(kFirstSetting) + "\r\n" + withLineEnd(front.impl().configEditor().text().str()) +
               withLineEnd(front.impl().autoexecEditor().text().str()) + "#end */\r\n";
    }

    bool recorded(const char* name) {
        // The loop polls every 10 ms up to 3000 times, which is about 30 seconds, before it gives
        // up.
        for (int i = 0; i < 3000; ++i) {
            if (fs::exists(root / "record" / name)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool emulatorRan() { return recorded("done"); }
    void expectEmulatorStartedWithTheTexts() {
        ASSERT_TRUE(emulatorRan());
        const std::string conf = (headerTemp() / "kv.conf").string();
        // The emulator gets -conf with kv.conf in the header's temp folder, not the front end's,
        // and it runs in the kavrundir folder that the header set.
        EXPECT_EQ(readFile(root / "record" / "argv"), "-conf\n" + conf + "\n");
        EXPECT_EQ(readFile(root / "record" / "cwd"), emulatorDir().string() + "\n");
        EXPECT_EQ(readFile(root / "record" / "conf"), expectedConf());
    }
    // The window heard that cmd.exe ended, and told nothing.
    void expectTheRunEndedQuietly() {
        const std::size_t shown = front.messageTexts().size();
        // waitForPostFromAnyThread returns once cmd.exe's end has come back through the message
        // queue. Only after that does the count of messages show that nothing was told.
        ASSERT_TRUE(front.driver.waitForPostFromAnyThread());
        EXPECT_EQ(front.messageTexts().size(), shown);
    }
    // Saves through the Save dialog as the user does.
    void save(const fs::path& path) {
        front.driver.answerFileDialog(path.string());
        ASSERT_TRUE(front.driver.click(front.control(kvid::saveButton)));
        ASSERT_TRUE(fs::exists(path));
    }

    TempDir root;
    ScopedEnv path_{"PATH", pathWithBinFirst()};
    ScopedEnv record_{"KV_FAKE_RECORD", (root / "record").string()};
    // KAVRUNDIR is unset and the front end's location points at "wrong", so no path but the
    // header's reaches the recording emulator.
    ScopedEnv kavrundir_{"KAVRUNDIR", std::nullopt};
    ScopedEnv desktop_{"XDG_DESKTOP_DIR", (root / "desktop").string()};
    FrontEnd front{{.location = (root / "wrong").string(), .temp = (root / "front tmp").string()}};
};

}  // namespace

TEST_F(EndToEnd, SavedCommandFileRunsTheEmulatorWithItsTexts) {
    save(front.work() / "my game.cmd");
    ASSERT_TRUE(front.driver.click(front.control(kvid::runButton)));
    expectEmulatorStartedWithTheTexts();
    expectTheRunEndedQuietly();
}

TEST_F(EndToEnd, RunWithoutACurrentFileRunsTheTextsAsTheyStand) {
    ASSERT_TRUE(front.driver.click(front.control(kvid::runButton)));
    expectEmulatorStartedWithTheTexts();
    expectTheRunEndedQuietly();
    EXPECT_TRUE(fs::exists(headerTemp() / "kv.cmd")) << "the header's folder once the editor is left";
}

// Found as the desktop entry finds it: beside the front end first.
TEST_F(EndToEnd, RunFindsCmdExeBesideTheFrontEndWhenPathLacksIt) {
    ScopedEnv path("PATH", "/usr/bin:/bin");
    ASSERT_TRUE(front.driver.click(front.control(kvid::runButton)));
    expectEmulatorStartedWithTheTexts();
    expectTheRunEndedQuietly();
}

TEST_F(EndToEnd, TheLongestLineThatSavesRuns) {
    front.turnTo(Page::autoexec);
    // Four characters of "rem " plus the x's make a line of exactly kLongestCommandFileLine
    // characters.
    const std::string longest = "rem " + std::string(kLongestCommandFileLine - 4, 'x');
    ASSERT_TRUE(front.driver.replaceText(front.impl().autoexecEditor(), "c:\n" + longest + "\n"));
    save(front.work() / "long.cmd");
    ASSERT_TRUE(front.driver.click(front.control(kvid::runButton)));
    expectEmulatorStartedWithTheTexts();
    expectTheRunEndedQuietly();
}

TEST_F(EndToEnd, DesktopEntryOfACommandFileRunsFromAnOddFolder) {
    // The folder name has a space, a dollar sign, backticks and a percent sign, which a shell or
    // cmd.exe would otherwise expand or split on.
    const fs::path odd = root / "a b $x `y` %z";
    fs::create_directories(odd);
    save(odd / "game.cmd");
    front.turnTo(Page::program);
    ASSERT_TRUE(front.driver.click(front.control(kvid::createObjectButton)));
    // Exactly one desktop entry must be written; gio then launches it as a desktop would.
    ASSERT_EQ(std::distance(fs::directory_iterator(root / "desktop"), {}), 1);
    const fs::path entry = fs::directory_iterator(root / "desktop")->path();
    ASSERT_EQ(os2::runProgram("gio", {"launch", entry.string()}), 0);
    expectEmulatorStartedWithTheTexts();
}

// A first comment over several lines: the new name goes above it, and the saved file still runs.
TEST_F(EndToEnd, RenamingAHeaderWhoseCommentSpansLinesKeepsTheFileRunning) {
    const std::string rest = header().substr(header().find('\n') + 1);
    ASSERT_TRUE(front.driver.replaceText(front.impl().rexxEditor(), "/*\n * Doom launcher\n */\n" + rest));
    front.turnTo(Page::program);
    ASSERT_TRUE(front.driver.replaceText(front.control(kvid::nameEntry), "Doom"));
    // Moving the focus away from the name entry makes the new name "Doom" take effect in the
    // header before the save.
    ASSERT_TRUE(front.driver.moveFocusTo(front.control(kvid::programEntry)));
    const fs::path saved = front.work() / "doom.cmd";
    save(saved);
    EXPECT_TRUE(readFile(saved).starts_with("/* Doom */\r\n/*\r\n * Doom launcher\r\n */\r\n"));
    // The saved file is run through cmd.exe directly, not through the Run button, so only the
    // file's own text decides whether it runs.
    ASSERT_EQ(os2::runProgram("cmd.exe", {"/c", saved.string()}), 0);
    expectEmulatorStartedWithTheTexts();
}

// A run that fails in cmd.exe, kvldr or the start of the emulator: the window tells the status
// and the last lines written.
enum class Failure { currentFileGone, noEmulator, confNotWritable };

struct FailedRun {
    const char* name;
    Failure failure;
    std::string toldLine;  // a part of one of the lines told
};

// The case's name is printed instead of its bytes in gtest's failure output.
void PrintTo(const FailedRun& run, std::ostream* out) { *out << run.name; }

class FailedRuns : public EndToEnd, public ::testing::WithParamInterface<FailedRun> {
protected:
    void prepare(Failure failure) {
        switch (failure) {
        case Failure::currentFileGone:
            // The file is saved, which makes it current, and then deleted, so Run points at a
            // command file that is gone.
            save(front.work() / "gone.cmd");
            fs::remove(front.work() / "gone.cmd");
            break;
        case Failure::noEmulator: fs::remove(emulatorDir() / "kavrun.exe"); break;
        // A folder named kv.conf makes kvldr's write of the conf fail.
        case Failure::confNotWritable: fs::create_directories(headerTemp() / "kv.conf"); break;
        }
    }
};

TEST_P(FailedRuns, CmdExesStatusAndLastLinesAreTold) {
    prepare(GetParam().failure);
    const std::size_t shown = front.messageTexts().size();
    ASSERT_TRUE(front.driver.click(front.control(kvid::runButton)));
    ASSERT_TRUE(front.driver.waitForPostFromAnyThread());
    const auto messages = front.messageTexts();
    // Exactly one new message is shown, naming cmd.exe's status and including the line the failure
    // wrote.
    ASSERT_EQ(messages.size(), shown + 1);
    EXPECT_TRUE(messages.back().starts_with("cmd.exe ended with status ")) << messages.back();
    EXPECT_NE(messages.back().find(GetParam().toldLine), std::string::npos) << messages.back();
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, FailedRuns,
    ::testing::Values(FailedRun{"CurrentFileGone", Failure::currentFileGone, "gone.cmd not found"},
                      FailedRun{"NoEmulator", Failure::noEmulator, "kavrun.exe: No such file or directory"},
                      FailedRun{"ConfNotWritable", Failure::confNotWritable, "kv.conf: Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndToEnd, ARefusedEmulatorStartIsToldWithTheSystemsReason) {
    // Loading a conf file makes the two buttons that start the emulator directly usable. Those
    // buttons look in the front end's location, "wrong", not in the header's folder.
    writeFile(root / "game.conf", "[sdl]\r\n[autoexec]\r\n");
    front.turnTo(Page::impExp);
    front.driver.answerFileDialog((root / "game.conf").string());
    ASSERT_TRUE(front.driver.click(front.control(kvid::loadConfButton)));
    const fs::path emulator = root / "wrong" / "kavrun.exe";
    const struct { const char* name; std::optional<std::string> script; std::string reason; } cases[] = {
        {"no emulator", std::nullopt, "No such file or directory"},
        {"its interpreter missing", "#!/no/such/sh\n", "its interpreter /no/such/sh does not exist"},
    };
    for (const auto& c : cases) {
        if (c.script) {
            writeFile(emulator, *c.script);
            fs::permissions(emulator, fs::perms::owner_all);
        }
        for (unsigned long button : {kvid::runWithConfButton, kvid::runProgramButton}) {
            SCOPED_TRACE(std::string(c.name) + ", button " + std::to_string(button));
            const std::size_t shown = front.messageTexts().size();
            ASSERT_TRUE(front.driver.click(front.control(button)));
            // The refusal is told at once, in the click itself, without waiting for a post.
            ASSERT_EQ(front.messageTexts().size(), shown + 1);
            // The first case finds no file at all. The second finds a script whose #! line names
            // an interpreter that does not exist, and the message names that interpreter.
            EXPECT_EQ(front.messageTexts().back(), "Can't start " + emulator.string() + ": " + c.reason);
        }
    }
    const std::size_t shown = front.messageTexts().size();
    // Once a working emulator stands at the same path, a run starts it and adds no message.
    writeFile(emulator, kRecordingEmulator);
    ASSERT_TRUE(front.driver.click(front.control(kvid::runWithConfButton)));
    EXPECT_TRUE(emulatorRan());
    EXPECT_EQ(front.messageTexts().size(), shown);
}

// The emulator inherits cmd.exe's output through kvldr and writes on long after cmd.exe ended:
// it is neither blocked nor ended by the pipe, and the front end keeps only a tail of it.
TEST_F(EndToEnd, AnEmulatorWritingAfterCmdExeEndedIsDrainedInLittleMemory) {
    writeFile(emulatorDir() / "kavrun.exe", kChattyEmulator);
    const long residentBefore = residentKilobytes();
    ASSERT_TRUE(front.driver.click(front.control(kvid::runButton)));
    // The run must have ended in cmd.exe before the emulator is let go.
    expectTheRunEndedQuietly();
    // The "go" file releases the chatty emulator, so all of its writing happens after cmd.exe has
    // ended.
    writeFile(root / "record" / "go", "");
    ASSERT_TRUE(recorded("result"));
    EXPECT_EQ(readFile(root / "record" / "result"), "wrote\n");
    // The resident size may grow by less than 16 MB (16 × 1024 kB), since only a tail of the
    // output is kept.
    EXPECT_LT(residentKilobytes() - residentBefore, 16 * 1024);
}
