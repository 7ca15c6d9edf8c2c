#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

#include "loader.h"
#include "tempdir.h"

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

// A fake emulator: records its arguments, working directory and one inherited variable, and
// copies the settings file it was given, then marks the record complete.
const char* const kFakeEmulator = R"(#!/bin/sh
exec 2>/dev/null
rec="$KV_FAKE_RECORD"
for a in "$@"; do printf '%s\n' "$a"; done > "$rec/argv"
pwd > "$rec/cwd"
printf '%s' "$KV_PROBE" > "$rec/env"
cp "$2" "$rec/conf"
touch "$rec/done"
)";

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(emulatorDir());
        fs::create_directories(tempDir());
        fs::create_directories(root / "record");
        writeFile(emulatorDir() / "kavrun.exe", kFakeEmulator);
        fs::permissions(emulatorDir() / "kavrun.exe", fs::perms::owner_all);
        writeFile(root / "user.ini", "");
    }

    fs::path emulatorDir() const { return root / "kav run"; }
    fs::path tempDir() const { return root / "tmp dir"; }
    fs::path confPath() const { return tempDir() / "kv.conf"; }

    kvldr::ExitStatus run(const std::vector<std::string>& arguments) {
        out.str({});
        err.str({});
        return kvldr::runLoader(arguments, out, err);
    }

    // Waits for the fake emulator to finish its record.
    bool emulatorRan() {
        for (int i = 0; i < 500; ++i) {
            if (fs::exists(root / "record" / "done")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string record(const char* name) { return readFile(root / "record" / name); }

    void expectUsage(kvldr::ExitStatus status) {
        EXPECT_EQ(status, kvldr::Failed);
        EXPECT_EQ(out.str(), "kvldr - Kavrun loader\nHas to be called from within a cmd file\n");
        EXPECT_NE(err.str(), "");
    }

    TempDir root;
    ScopedEnv record_{"KV_FAKE_RECORD", (root / "record").string()};
    ScopedEnv temp_{"TEMP", tempDir().string()};
    ScopedEnv tmp_{"TMP", std::nullopt};
    ScopedEnv tmpdir_{"TMPDIR", std::nullopt};
    ScopedEnv kavrundir_{"KAVRUNDIR", emulatorDir().string()};
    ScopedEnv userIni_{"USER_INI", (root / "user.ini").string()};
    std::ostringstream out, err;
};

const std::string kCommandFile =
    "/* Game */\r\n"
    "'set temp=/x'\r\n"
    "'kvldr' arg(0)\r\n"
    "KAVRUN_CONF = 1\r\n"
    "[sdl]\r\n"
    "fullscreen=false\r\n"
    "[autoexec]\r\n"
    "mount c /games\r\n"
    "#end */\r\n";

}  // namespace

TEST_F(LoaderTest, CopiesEverythingAfterTheMarkerAndStartsTheEmulator) {
    writeFile(root / "game.cmd", kCommandFile);
    ScopedEnv probe("KV_PROBE", "inherited");
    ASSERT_EQ(run({(root / "game.cmd").string(), "ignored"}), kvldr::Started);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(readFile(confPath()), "[sdl]\r\nfullscreen=false\r\n[autoexec]\r\nmount c /games\r\n#end */\r\n");

    ASSERT_TRUE(emulatorRan());
    EXPECT_EQ(record("argv"), "-conf\n" + confPath().string() + "\n");
    EXPECT_EQ(record("cwd"), emulatorDir().string() + "\n");
    EXPECT_EQ(record("env"), "inherited");
    EXPECT_EQ(record("conf"), readFile(confPath()));
}

TEST_F(LoaderTest, MarkerMustBeginTheLineInAnyLetterCase) {
    struct Case {
        std::string markerLine;
        bool found;
    };
    const std::vector<Case> cases = {
        {"KAVRUN_CONF", true},
        {"kavrun_conf", true},
        {"Kavrun_Conf and more", true},
        {"  KAVRUN_CONF", false},
        {"say KAVRUN_CONF", false},
        {"KAVRUN_CON", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markerLine);
        writeFile(root / "m.cmd", "head\n" + c.markerLine + "\nfirst\n#end */\n");
        auto status = run({(root / "m.cmd").string()});
        if (c.found) {
            EXPECT_EQ(status, kvldr::Started);
            EXPECT_EQ(readFile(confPath()), "first\r\n#end */\r\n");
        } else {
            expectUsage(status);
            EXPECT_EQ(readFile(confPath()), "");
        }
    }
}

TEST_F(LoaderTest, CopiesLinesAsTextWhole) {
    const std::string longLine(250, 'a');
    struct Case {
        const char* name;
        std::string afterMarker;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"LF in, CR LF out", "a\nb\n", "a\r\nb\r\n"},
        {"CR LF kept", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"last line without line end", "a\r\n#end */", "a\r\n#end */"},
        {"Ctrl-Z ends the copy", "a\r\nb\x1A" "c\r\n", "a\r\nb"},
        {"long line whole", longLine + "\r\n", longLine + "\r\n"},
        {"NUL byte kept", std::string("a\0b\n", 4), std::string("a\0b\r\n", 5)},
        {"nothing after the marker", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(root / "c.cmd", "KAVRUN_CONF\r\n" + c.afterMarker);
        EXPECT_EQ(run({(root / "c.cmd").string()}), kvldr::Started);
        EXPECT_EQ(readFile(confPath()), c.expected);
    }
}

TEST_F(LoaderTest, LongMarkerLineIsNotCopied) {
    writeFile(root / "c.cmd", "KAVRUN_CONF" + std::string(240, 'x') + "\r\nfirst\r\n");
    EXPECT_EQ(run({(root / "c.cmd").string()}), kvldr::Started);
    EXPECT_EQ(readFile(confPath()), "first\r\n");
}

TEST_F(LoaderTest, FindsTheCommandFileAsPassedOrWithCmdAppended) {
    struct Case {
        const char* passed;
        std::vector<const char*> files;  // each gets a marker and its own name as first line
        std::string read;
    };
    const std::vector<Case> cases = {
        {"game", {"game.cmd"}, "game.cmd"},
        {"game.cmd", {"game.cmd"}, "game.cmd"},
        {"game", {"game", "game.cmd"}, "game"},
        {"sub", {"sub.cmd"}, "sub.cmd"},    // "sub" is a directory
        {"pipe", {"pipe.cmd"}, "pipe.cmd"},  // "pipe" is a FIFO: never waited on
    };
    fs::create_directory(root / "sub");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passed);
        for (const char* f : c.files) writeFile(root / f, std::string("KAVRUN_CONF\n") + f + "\n");
        EXPECT_EQ(run({(root / c.passed).string()}), kvldr::Started);
        EXPECT_EQ(readFile(confPath()), c.read + "\r\n");
        for (const char* f : c.files) fs::remove(root / f);
    }
}

TEST_F(LoaderTest, TemporaryDirectoryFromTempTmpTmpdirInThatOrder) {
    for (const char* d : {"t1", "t2", "t3", "t4\\"}) fs::create_directory(root / d);
    struct Case {
        std::optional<std::string> temp, tmp, tmpdir;
        fs::path expectedDir;
    };
    const std::vector<Case> cases = {
        {(root / "t1").string(), (root / "t2").string(), (root / "t3").string(), root / "t1"},
        {std::nullopt, (root / "t2").string(), (root / "t3").string(), root / "t2"},
        {"", "", (root / "t3").string(), root / "t3"},
        {std::nullopt, std::nullopt, std::nullopt, "/tmp"},
        {(root / "t4\\").string(), std::nullopt, std::nullopt, root / "t4\\"},  // '\' is no separator
    };
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedDir);
        ScopedEnv temp("TEMP", c.temp), tmp("TMP", c.tmp), tmpdir("TMPDIR", c.tmpdir);
        fs::remove(root / "record" / "done");
        EXPECT_EQ(run({(root / "c.cmd").string()}), kvldr::Started);
        ASSERT_TRUE(emulatorRan());
        EXPECT_EQ(record("argv"), "-conf\n" + (c.expectedDir / "kv.conf").string() + "\n");
        EXPECT_EQ(readFile(c.expectedDir / "kv.conf"), "x\r\n");
    }
}

TEST_F(LoaderTest, RelativeDirectoriesMeanTheStartingDirectory) {
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    const fs::path before = fs::current_path();
    fs::current_path(root.path());
    ScopedEnv temp("TEMP", "tmp dir"), kavrundir("KAVRUNDIR", "kav run");
    auto status = run({"c"});
    fs::current_path(before);
    ASSERT_EQ(status, kvldr::Started);
    ASSERT_TRUE(emulatorRan());
    EXPECT_EQ(record("argv"), "-conf\n" + confPath().string() + "\n");
    EXPECT_EQ(record("cwd"), emulatorDir().string() + "\n");
}

TEST_F(LoaderTest, EmulatorDirectoryFromKavrundirElseProfile) {
    fs::create_directories(root / "other");
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    writeFile(root / "user.ini", "\xEF\xBB\xBF[Kavrun]\r\nLocation =  " + emulatorDir().string() + "  \r\n");
    struct Case {
        std::optional<std::string> kavrundir;
        kvldr::ExitStatus status;
    };
    const std::vector<Case> cases = {
        {std::nullopt, kvldr::Started},                    // profile
        {"", kvldr::Started},                              // empty counts as unset
        {(root / "other").string(), kvldr::StartFailed},  // the variable wins; no emulator there
    };
    for (const auto& c : cases) {
        ScopedEnv kavrundir("KAVRUNDIR", c.kavrundir);
        EXPECT_EQ(run({(root / "c.cmd").string()}), c.status);
    }
}

TEST_F(LoaderTest, FailuresBeforeTheStart) {
    writeFile(root / "good.cmd", "KAVRUN_CONF\nx\n");
    writeFile(root / "nomarker.cmd", "no marker here\n");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<std::string> temp, kavrundir;
        std::optional<std::string> confAfter;  // nullopt: no kv.conf in the temporary directory
    };
    const std::vector<Case> cases = {
        {"no argument", {}, tempDir().string(), emulatorDir().string(), std::nullopt},
        {"no such command file", {(root / "none").string()}, tempDir().string(), emulatorDir().string(), std::nullopt},
        {"temporary directory missing", {(root / "good.cmd").string()}, (root / "gone").string(),
         emulatorDir().string(), std::nullopt},
        {"no marker", {(root / "nomarker.cmd").string()}, tempDir().string(), emulatorDir().string(), ""},
        {"no emulator directory", {(root / "good.cmd").string()}, tempDir().string(), std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (fs::exists(confPath())) fs::remove(confPath());
        if (c.confAfter) writeFile(confPath(), "stale settings\r\n");
        ScopedEnv temp("TEMP", c.temp), kavrundir("KAVRUNDIR", c.kavrundir);
        expectUsage(run(c.arguments));
        if (c.confAfter)
            EXPECT_EQ(readFile(confPath()), *c.confAfter);
        else
            EXPECT_FALSE(fs::exists(confPath()));
        EXPECT_FALSE(fs::exists(root / "record" / "done"));
    }
}

TEST_F(LoaderTest, FailuresNameThePathAsGivenAndTheCause) {
    writeFile(root / "good.cmd", "KAVRUN_CONF\nx\n");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root / "fifo.ini").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root / "zero.cmd");
    fs::create_symlink(root / "loop", root / "loop");
    const std::string overlong = (root / std::string(300, 'a')).string();  // a name over NAME_MAX
    const std::string good = (root / "good.cmd").string();
    struct Case {
        const char* name;
        std::string argument;
        std::optional<std::string> temp, kavrundir, userIni;
        std::string cause;
    };
    const std::string temp = tempDir().string(), emu = emulatorDir().string();
    const std::string ini = (root / "user.ini").string();
    const std::vector<Case> cases = {
        {"empty argument", "", temp, emu, ini, "no command file given"},
        {"FIFO", (root / "pipe").string(), temp, emu, ini, "cannot read " + root.path().string() + "/pipe: not a regular file"},
        {"device behind .cmd", (root / "zero").string(), temp, emu, ini,
         "cannot read " + root.path().string() + "/zero.cmd: not a regular file"},
        {"link loop", (root / "loop").string(), temp, emu, ini,
         "cannot read " + root.path().string() + "/loop: Too many levels of symbolic links"},
        {"name too long", overlong, temp, emu, ini, "cannot read " + overlong + ".cmd: File name too long"},
        {"temporary directory too long", good, overlong, emu, ini,
         "cannot create " + overlong + "/kv.conf: File name too long"},
        {"profile is a FIFO", good, temp, std::nullopt, (root / "fifo.ini").string(),
         "cannot read the profile " + root.path().string() + "/fifo.ini: not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv tempEnv("TEMP", c.temp), kavrundir("KAVRUNDIR", c.kavrundir), userIni("USER_INI", c.userIni);
        expectUsage(run({c.argument}));
        EXPECT_EQ(err.str(), "kvldr: " + c.cause + "\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(tempDir()), {}), fs::exists(confPath()) ? 1 : 0)
            << "no private file left behind";
    }
}

TEST_F(LoaderTest, DeletedWorkingDirectoryIsAFailureWithItsCause) {
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    const fs::path before = fs::current_path();
    fs::create_directory(root / "gone");
    fs::current_path(root / "gone");
    fs::remove(root / "gone");
    ScopedEnv temp("TEMP", "tmp");
    auto status = run({(root / "c.cmd").string()});
    fs::current_path(before);
    expectUsage(status);
    EXPECT_EQ(err.str(), "kvldr: cannot use the temporary directory tmp: No such file or directory\n");
}

TEST_F(LoaderTest, EmulatorThatCannotStartKeepsTheCopiedSettings) {
    fs::remove(emulatorDir() / "kavrun.exe");
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    EXPECT_EQ(run({(root / "c.cmd").string()}), kvldr::StartFailed);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str(), "");
    EXPECT_EQ(readFile(confPath()), "x\r\n");
}

TEST_F(LoaderTest, PlantedLinkAtKvConfIsReplacedNotFollowed) {
    writeFile(root / "victim", "precious");
    fs::create_symlink(root / "victim", confPath());
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    EXPECT_EQ(run({(root / "c.cmd").string()}), kvldr::Started);
    EXPECT_EQ(readFile(root / "victim"), "precious");
    EXPECT_FALSE(fs::is_symlink(confPath()));
    EXPECT_EQ(readFile(confPath()), "x\r\n");
}

TEST(LoaderProgram, FileSizeLimitFailsTheWriteAndLeavesNothing) {
    TempDir dir;
    fs::create_directory(dir / "tmp");
    writeFile(dir / "big.cmd", "KAVRUN_CONF\n" + std::string(100000, 'x') + "\n");
    const std::string command = "ulimit -f 8; TEMP='" + (dir / "tmp").string() + "' KAVRUNDIR=/emu '" +
                                KVLDR_BINARY + "' '" + (dir / "big.cmd").string() + "' >/dev/null 2>'" +
                                (dir / "err").string() + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(dir / "err"), "kvldr: cannot write " + (dir / "tmp" / "kv.conf").string() + ": File too large\n");
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

TEST(LoaderProgram, ExitStatusAndUsageFromTheCommandLine) {
    TempDir dir;
    const std::string command = std::string("'") + KVLDR_BINARY + "' >'" + (dir / "out").string() + "' 2>'" +
                                (dir / "err").string() + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(dir / "out"), "kvldr - Kavrun loader\nHas to be called from within a cmd file\n");
    EXPECT_EQ(readFile(dir / "err"), "kvldr: no command file given\n");
}
