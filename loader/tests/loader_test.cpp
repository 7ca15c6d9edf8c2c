/*
 * Tests kvldr::runLoader through the LoaderTest fixture. Each case writes a command file under the
 * scratch root, runs the loader on it, and checks the kv.conf it writes and what the fake emulator
 * recorded. The cases cover finding the marker line, copying the lines after it as text, choosing
 * which command file is read, and choosing the temporary and emulator folders from the environment
 * or the profile. Looping cases share one fixture, so each case overwrites or removes what the
 * previous one left.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "loaderfixture.h"

using namespace loadertest;

namespace {

// CR LF lines: a comment and clauses come before the marker line "KAVRUN_CONF = 1", and only the
// lines after it are expected in kv.conf.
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
    // The fake emulator writes KV_PROBE to record/env, so this value shows the emulator inherits
    // the loader's environment.
    ScopedEnv probe("KV_PROBE", "inherited");
    // The extra argument "ignored" does not reach the emulator, whose argv is checked below.
    ASSERT_EQ(run({(root / "game.cmd").string(), "ignored"}), kvldr::Started);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(readFile(confPath()), "[sdl]\r\nfullscreen=false\r\n[autoexec]\r\nmount c /games\r\n#end */\r\n");

    ASSERT_TRUE(emulatorRan());
    // The fake emulator writes one line per argument: "-conf", then the absolute settings path.
    EXPECT_EQ(record("argv"), "-conf\n" + confPath().string() + "\n");
    EXPECT_EQ(record("cwd"), emulatorDir().string() + "\n");
    EXPECT_EQ(record("env"), "inherited");
    EXPECT_EQ(record("conf"), readFile(confPath()));
}

// The cases show the marker is matched without regard to case, only at column 0 and as a prefix,
// so trailing text is allowed but a shortened marker is not.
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
        // The input uses LF lines, while the expected copy uses CR LF.
        writeFile(root / "m.cmd", "head\n" + c.markerLine + "\nfirst\n#end */\n");
        auto status = run({(root / "m.cmd").string()});
        if (c.found) {
            EXPECT_EQ(status, kvldr::Started);
            EXPECT_EQ(readFile(confPath()), "first\r\n#end */\r\n");
        } else {
            // Without a marker the loader prints its usage and fails, and kv.conf reads back
            // empty.
            expectUsage(status);
            EXPECT_EQ(readFile(confPath()), "");
        }
    }
}

// Each case puts bytes after a CR LF marker line and expects kv.conf to hold exactly the given
// text.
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
    // The marker line is 251 characters long; it is still found, and none of its trailing x's are
    // copied.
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
    // The bare names "sub" (a directory) and "pipe" (a FIFO) exist throughout, so the loader has
    // to pass over them to NAME.cmd, and must not block opening the FIFO.
    fs::create_directory(root / "sub");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passed);
        // Each file holds its own name after the marker, so the copied line tells which file was
        // read.
        for (const char* f : c.files) writeFile(root / f, std::string("KAVRUN_CONF\n") + f + "\n");
        EXPECT_EQ(run({(root / c.passed).string()}), kvldr::Started);
        EXPECT_EQ(readFile(confPath()), c.read + "\r\n");
        // The files are removed so the next case sees only its own. In the "game" case both files
        // exist, and the bare name wins.
        for (const char* f : c.files) fs::remove(root / f);
    }
}

// The environment's folder as the os2 layer takes it; /tmp, which others may write, gives the
// user's private subfolder.
TEST_F(LoaderTest, TemporaryDirectoryFromTheEnvironmentAndPrivateInTmp) {
    for (const char* d : {"t1", "t2", "t3", "t4\\", "run"}) {
        fs::create_directory(root / d);
        fs::permissions(root / d, fs::perms::owner_all);  // not shared, whatever the umask
    }
    struct Case {
        std::optional<std::string> temp, tmp, tmpdir, runtime;
        fs::path expectedDir;
    };
    const std::string runtimeDir = (root / "run").string();
    // With every variable unset, the settings go to /tmp/kavrun-<euid>.
    const std::string privateTmp = "/tmp/kavrun-" + std::to_string(::geteuid());
    // The order is TEMP, then TMP, TMPDIR and XDG_RUNTIME_DIR. In the third case, TEMP and TMP set
    // to empty strings fall through to TMPDIR.
    const std::vector<Case> cases = {
        {(root / "t1").string(), (root / "t2").string(), (root / "t3").string(), runtimeDir, root / "t1"},
        {std::nullopt, (root / "t2").string(), (root / "t3").string(), runtimeDir, root / "t2"},
        {"", "", (root / "t3").string(), runtimeDir, root / "t3"},
        {std::nullopt, std::nullopt, std::nullopt, runtimeDir, root / "run"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, privateTmp},
        // '\' is no separator
        {(root / "t4\\").string(), std::nullopt, std::nullopt, std::nullopt, root / "t4\\"},
    };
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedDir);
        ScopedEnv temp("TEMP", c.temp), tmp("TMP", c.tmp), tmpdir("TMPDIR", c.tmpdir),
            runtime("XDG_RUNTIME_DIR", c.runtime);
        // Removing the done mark makes emulatorRan wait for this case's emulator, not see the
        // previous one's mark.
        fs::remove(root / "record" / "done");
        EXPECT_EQ(run({(root / "c.cmd").string()}), kvldr::Started);
        ASSERT_TRUE(emulatorRan());
        EXPECT_EQ(record("argv"), "-conf\n" + (c.expectedDir / "kv.conf").string() + "\n");
        EXPECT_EQ(readFile(c.expectedDir / "kv.conf"), "x\r\n");
    }
}

// TEMP, KAVRUNDIR and the command name "c" are all relative. The expected absolute paths under
// root show they are resolved against the directory kvldr started in.
TEST_F(LoaderTest, RelativeDirectoriesMeanTheStartingDirectory) {
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    const fs::path before = fs::current_path();
    fs::current_path(root.path());
    ScopedEnv temp("TEMP", "tmp dir"), kavrundir("KAVRUNDIR", "kav run");
    auto status = run({"c"});
    // The directory is restored before any ASSERT, so a failure cannot leave the test process in
    // root.
    fs::current_path(before);
    ASSERT_EQ(status, kvldr::Started);
    ASSERT_TRUE(emulatorRan());
    EXPECT_EQ(record("argv"), "-conf\n" + confPath().string() + "\n");
    EXPECT_EQ(record("cwd"), emulatorDir().string() + "\n");
}

TEST_F(LoaderTest, EmulatorDirectoryFromKavrundirElseProfile) {
    fs::create_directories(root / "other");
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    // The profile has a UTF-8 byte order mark, CR LF lines and blanks around the value, and the
    // loader still finds the emulator folder in it.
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

// The platform hands the value over as a C string.
TEST_F(LoaderTest, ProfileValueEndsAtItsFirstNul) {
    ScopedEnv kavrundir("KAVRUNDIR", std::nullopt);
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    // The explicit length keeps the NUL inside the string.
    const std::string nulThenMore("\0/junk", 6);
    writeFile(root / "user.ini", "[Kavrun]\nLocation=" + emulatorDir().string() + nulThenMore + "\n");
    EXPECT_EQ(run({(root / "c.cmd").string()}), kvldr::Started) << err.str();
    EXPECT_TRUE(emulatorRan());
}

// kv.conf starts as a symlink to victim. After the run, victim is unchanged and kv.conf is a plain
// file holding the settings.
TEST_F(LoaderTest, PlantedLinkAtKvConfIsReplacedNotFollowed) {
    writeFile(root / "victim", "precious");
    fs::create_symlink(root / "victim", confPath());
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    EXPECT_EQ(run({(root / "c.cmd").string()}), kvldr::Started);
    EXPECT_EQ(readFile(root / "victim"), "precious");
    EXPECT_FALSE(fs::is_symlink(confPath()));
    EXPECT_EQ(readFile(confPath()), "x\r\n");
}
