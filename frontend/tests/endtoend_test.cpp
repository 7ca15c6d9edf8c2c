// The whole chain with real programs: the front end saves a command file, cmd.exe runs it in
// Regina, its header calls kvldr, and kvldr starts a fake emulator that records what it got.
#include "frontfixture.h"
#include "logic/fileformat.h"
#include "ocl/buttons.h"
#include "ocl/multilineedit.h"
#include "ocl/textcontrols.h"
#include "os2/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

using Page = kvguiImpl::Page;

const char* const kFakeEmulator = R"(#!/bin/sh
rec="$KV_FAKE_RECORD"
for a in "$@"; do printf '%s\n' "$a"; done > "$rec/argv"
pwd > "$rec/cwd"
cp "$2" "$rec/conf"
touch "$rec/done"
)";

const char* const kFirstSetting = "# first line for the emulator";

std::string withLineEnd(const std::string& text) {
    return text.empty() || text.ends_with("\r\n") ? text : text + "\r\n";
}

std::string pathWithBinFirst() {
    const char* path = std::getenv("PATH");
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
            fs::permissions(dir, fs::perms::owner_all);  // not shared, whatever the umask
        }
        writeFile(emulatorDir() / "kavrun.exe", kFakeEmulator);
        fs::permissions(emulatorDir() / "kavrun.exe", fs::perms::owner_all);
        front.start();
        front.turnTo(Page::rexx);
        ASSERT_TRUE(front.driver.replaceText(front.impl().rexxEditor(), header()));
    }

    fs::path emulatorDir() const { return root / "kav run"; }
    fs::path headerTemp() const { return root / "header tmp"; }
    fs::path frontTemp() const { return root / "front tmp"; }
    std::string header() const {
        return "/* Game */\n'set kavrundir=" + emulatorDir().string() +
               "'\n'set temp=" + headerTemp().string() +
               "'\nparse source . . commandFile\n'kvldr \"'commandFile'\"'\nexit\nKAVRUN_CONF /*\n" +
               kFirstSetting;
    }
    std::string expectedConf() {
        return std::string(kFirstSetting) + "\r\n" + withLineEnd(front.impl().configEditor().text().str()) +
               withLineEnd(front.impl().autoexecEditor().text().str()) + "#end */\r\n";
    }

    bool emulatorRan() {
        for (int i = 0; i < 3000; ++i) {
            if (fs::exists(root / "record" / "done")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void expectEmulatorStartedWithTheTexts() {
        ASSERT_TRUE(emulatorRan());
        const std::string conf = (headerTemp() / "kv.conf").string();
        EXPECT_EQ(readFile(root / "record" / "argv"), "-conf\n" + conf + "\n");
        EXPECT_EQ(readFile(root / "record" / "cwd"), emulatorDir().string() + "\n");
        EXPECT_EQ(readFile(root / "record" / "conf"), expectedConf());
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
    ScopedEnv kavrundir_{"KAVRUNDIR", std::nullopt};
    ScopedEnv desktop_{"XDG_DESKTOP_DIR", (root / "desktop").string()};
    FrontEnd front{{.location = (root / "wrong").string(), .temp = (root / "front tmp").string()}};
};

}  // namespace

TEST_F(EndToEnd, SavedCommandFileRunsTheEmulatorWithItsTexts) {
    save(front.work() / "my game.cmd");
    ASSERT_TRUE(front.driver.click(front.control(kvid::runButton)));
    expectEmulatorStartedWithTheTexts();
}

TEST_F(EndToEnd, RunWithoutACurrentFileRunsTheTextsAsTheyStand) {
    ASSERT_TRUE(front.driver.click(front.control(kvid::runButton)));
    expectEmulatorStartedWithTheTexts();
    EXPECT_TRUE(fs::exists(headerTemp() / "kv.cmd")) << "the header's folder once the editor is left";
}

// Found as the desktop entry finds it: beside the front end first.
TEST_F(EndToEnd, RunFindsCmdExeBesideTheFrontEndWhenPathLacksIt) {
    ScopedEnv path("PATH", "/usr/bin:/bin");
    ASSERT_TRUE(front.driver.click(front.control(kvid::runButton)));
    expectEmulatorStartedWithTheTexts();
}

TEST_F(EndToEnd, TheLongestLineThatSavesRuns) {
    front.turnTo(Page::autoexec);
    const std::string longest = "rem " + std::string(kLongestCommandFileLine - 4, 'x');
    ASSERT_TRUE(front.driver.replaceText(front.impl().autoexecEditor(), "c:\n" + longest + "\n"));
    save(front.work() / "long.cmd");
    ASSERT_TRUE(front.driver.click(front.control(kvid::runButton)));
    expectEmulatorStartedWithTheTexts();
}

TEST_F(EndToEnd, DesktopEntryOfACommandFileRunsFromAnOddFolder) {
    const fs::path odd = root / "a b $x `y` %z";
    fs::create_directories(odd);
    save(odd / "game.cmd");
    front.turnTo(Page::program);
    ASSERT_TRUE(front.driver.click(front.control(kvid::createObjectButton)));
    ASSERT_EQ(std::distance(fs::directory_iterator(root / "desktop"), {}), 1);
    const fs::path entry = fs::directory_iterator(root / "desktop")->path();
    ASSERT_EQ(os2::runProgram("gio", {"launch", entry.string()}), 0);
    expectEmulatorStartedWithTheTexts();
}
