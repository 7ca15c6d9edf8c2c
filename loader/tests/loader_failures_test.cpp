/*
 * Checks the loader's failures through the LoaderTest fixture, whose run returns the ExitStatus
 * and whose out and err hold what was printed, and through the built program run by the shell.
 * Failures before the start must print usage and a cause naming the path as given, leave no
 * private file, and leave kv.conf either absent or empty depending on the step that failed. A
 * failed start keeps the copied settings, control characters in messages come out escaped, a
 * file-size limit fails the write cleanly, and closed standard descriptors reach the emulator as
 * /dev/null.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include "loaderfixture.h"
#include "os2/profile.h"

using namespace loadertest;

// kv.conf is removed before each case, or seeded with stale text when the case expects one
// afterwards, so an expected empty file proves the loader replaced it.
TEST_F(LoaderTest, FailuresBeforeTheStart) {
    writeFile(root / "good.cmd", "KAVRUN_CONF\nx\n");
    writeFile(root / "nomarker.cmd", "no marker here\n");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<std::string> temp, kavrundir;
        std::optional<std::string> confAfter;  // nullopt: no kv.conf in the temporary directory
    };
    // The first three fail before kv.conf is opened and so leave none; no marker and no emulator
    // directory fail inside copy, after it was opened.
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
        // The last case gives no KAVRUNDIR, so its failure also depends on the profile holding no
        // location.
        ScopedEnv temp("TEMP", c.temp), kavrundir("KAVRUNDIR", c.kavrundir);
        expectUsage(run(c.arguments));
        if (c.confAfter)
            EXPECT_EQ(readFile(confPath()), *c.confAfter);
        else
            EXPECT_FALSE(fs::exists(confPath()));
        // An emulator that ran would write done in its record folder, so none may have started.
        EXPECT_FALSE(fs::exists(root / "record" / "done"));
    }
}

TEST_F(LoaderTest, FailuresNameThePathAsGivenAndTheCause) {
    writeFile(root / "good.cmd", "KAVRUN_CONF\nx\n");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root / "fifo.ini").c_str(), 0600), 0);
    // zero does not exist but zero.cmd does, as a device, so its error is not ENOENT and the
    // ".cmd" name is reported; loop fails with ELOOP and loop.cmd is missing, so the plain name is
    // reported.
    fs::create_symlink("/dev/zero", root / "zero.cmd");
    fs::create_symlink(root / "loop", root / "loop");
    // Two bytes over os2::kMaxProfileSize; the expected message spells the limit out, so it has to
    // change along with that constant.
    writeFile(root / "big.ini", ";" + std::string(os2::kMaxProfileSize, 'x') + "\n");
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
         "cannot use the temporary directory " + overlong + ": File name too long"},
        {"profile is a FIFO", good, temp, std::nullopt, (root / "fifo.ini").string(),
         "cannot read the profile " + root.path().string() + "/fifo.ini: not a regular file"},
        {"profile over the size limit", good, temp, std::nullopt, (root / "big.ini").string(),
         "cannot read the profile " + root.path().string() + "/big.ini: more than 1048576 bytes"},
        {"control characters in the name", (root / "a\tb\r").string(), temp, emu, ini,
         "cannot read " + root.path().string() + "/a\\tb\\r: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the profile cases KAVRUNDIR is absent, so the loader reads the profile that USER_INI
        // names, and the cause names that file.
        ScopedEnv tempEnv("TEMP", c.temp), kavrundir("KAVRUNDIR", c.kavrundir), userIni("USER_INI", c.userIni);
        expectUsage(run({c.argument}));
        EXPECT_EQ(err.str(), "kvldr: " + c.cause + "\n");
        // The temporary folder may hold kv.conf and nothing else.
        EXPECT_EQ(std::distance(fs::directory_iterator(tempDir()), {}), fs::exists(confPath()) ? 1 : 0)
            << "no private file left behind";
    }
}

// The working directory no longer exists, so the relative TEMP "tmp" cannot be resolved.
TEST_F(LoaderTest, DeletedWorkingDirectoryIsAFailureWithItsCause) {
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    const fs::path before = fs::current_path();
    fs::create_directory(root / "gone");
    fs::current_path(root / "gone");
    fs::remove(root / "gone");
    ScopedEnv temp("TEMP", "tmp");
    auto status = run({(root / "c.cmd").string()});
    // Restored before any expectation, so later tests do not run in a deleted directory.
    fs::current_path(before);
    expectUsage(status);
    EXPECT_EQ(err.str(), "kvldr: cannot use the temporary directory tmp: No such file or directory\n");
}

TEST_F(LoaderTest, EmulatorThatCannotStartIsToldWithTheReasonAndKeepsTheCopiedSettings) {
    const fs::path program = emulatorDir() / "kavrun.exe";
    const struct {
        const char* name;
        void (*make)(const fs::path& program);
        const char* reason;
    } cases[] = {
        {"missing", [](const fs::path&) {}, "No such file or directory"},
        {"not executable", [](const fs::path& p) { writeFile(p, kFakeEmulator); }, "Permission denied"},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "Permission denied"},
        {"no #! line",
         [](const fs::path& p) {
             // Executable but with no #! line, so exec fails with ENOEXEC rather than handing the
             // file to a shell.
             writeFile(p, "touch started\n");
             fs::permissions(p, fs::perms::owner_all);
         },
         "Exec format error"},
        {"a script whose interpreter is missing",
         [](const fs::path& p) {
             // The reason names the interpreter from the #! line, not just the system's error
             // text.
             writeFile(p, "#! /no/such/sh -e\ntouch started\n");
             fs::permissions(p, fs::perms::owner_all);
         },
         "its interpreter /no/such/sh does not exist"},
    };
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all, since an earlier case may have left a directory there.
        fs::remove_all(program);
        c.make(program);
        EXPECT_EQ(run({(root / "c.cmd").string()}), kvldr::StartFailed);
        // Unlike Failed, StartFailed prints no usage.
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "kvldr: cannot start " + program.string() + ": " + c.reason + "\n");
        // Written and committed before the start was tried, with a CR LF line end.
        EXPECT_EQ(readFile(confPath()), "x\r\n");
    }
}

// A stray CR or tab in a path is seen, not shown as a correct-looking path.
TEST_F(LoaderTest, ControlCharactersInMessagesAreShownEscaped) {
    // The C1 case escapes both bytes of each sequence, while the last case shows other bytes above
    // ASCII passing unchanged.
    const struct {
        const char* name;
        std::string directory, shown;
    } cases[] = {
        {"carriage return", "/emu\r", "/emu\\r"},
        {"tab", "/e\tmu", "/e\\tmu"},
        {"line feed and escape", "/e\nm\x1Bu", "/e\\x0Am\\x1Bu"},
        {"delete", "/emu\x7F", "/emu\\x7F"},
        {"a C1 control in UTF-8", "/e\xC2\x9Bmu\xC2\x85", "/e\\xC2\\x9Bmu\\xC2\\x85"},
        {"bytes above ASCII as they are", "/\xC3\xA9mu\xC2\xA0", "/\xC3\xA9mu\xC2\xA0"},
    };
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory does not exist, so the start fails with ENOENT and the path is shown with
        // /kavrun.exe appended.
        ScopedEnv kavrundir("KAVRUNDIR", c.directory);
        EXPECT_EQ(run({(root / "c.cmd").string()}), kvldr::StartFailed);
        EXPECT_EQ(err.str(), "kvldr: cannot start " + c.shown + "/kavrun.exe: No such file or directory\n");
    }
}

TEST(LoaderProgram, FileSizeLimitFailsTheWriteAndLeavesNothing) {
    TempDir dir;
    fs::create_directory(dir / "tmp");
    fs::permissions(dir / "tmp", fs::perms::owner_all);  // not shared, whatever the umask
    writeFile(dir / "big.cmd", "KAVRUN_CONF\n" + std::string(100000, 'x') + "\n");
    // KAVRUNDIR is needed to get past the emulator lookup, which copy does before writing; the
    // 100000-byte line then runs into the limit.
    const std::string command = "ulimit -f 8; TEMP='" + (dir / "tmp").string() + "' KAVRUNDIR=/emu '" +
                                KVLDR_BINARY + "' '" + (dir / "big.cmd").string() + "' >/dev/null 2>'" +
                                (dir / "err").string() + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // main ignores SIGXFSZ, so the write fails with EFBIG and the process exits normally with 1
    // instead of dying by the signal.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(dir / "err"), "kvldr: cannot write " + (dir / "tmp" / "kv.conf").string() + ": File too large\n");
    // Neither kv.conf nor its private file remains.
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

TEST(LoaderProgram, ExitStatusAndUsageFromTheCommandLine) {
    TempDir dir;
    const std::string command = std::string("'") + KVLDR_BINARY + "' >'" + (dir / "out").string() + "' 2>'" +
                                (dir / "err").string() + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // No arguments at all: exit 1, usage on standard output and the cause on standard error.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(dir / "out"), "kvldr - Kavrun loader\nHas to be called from within a cmd file\n");
    EXPECT_EQ(readFile(dir / "err"), "kvldr: no command file given\n");
}

// Closed at the loader's start, they are no file of the emulator's either: it finds /dev/null.
TEST_F(LoaderTest, ClosedStandardDescriptorsAreFilledForTheEmulator) {
    writeFile(emulatorDir() / "kavrun.exe",
              "#!/bin/sh\n"
              "rec=\"$KV_FAKE_RECORD/fds\"\n"
              "for fd in 0 1 2; do\n"  // each line's redirection comes after its readlink
              "  printf '%s %s\\n' $fd \"$(readlink /proc/$$/fd/$fd || echo closed)\" >> \"$rec\"\n"
              "done\n"
              "touch \"$KV_FAKE_RECORD/done\"\n");
    writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    // All three descriptors are closed for the loader itself.
    const std::string command =
        std::string("'") + KVLDR_BINARY + "' '" + (root / "c.cmd").string() + "' <&- >&- 2>&-";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Started even though standard error was closed.
    EXPECT_EQ(WEXITSTATUS(status), kvldr::Started);
    ASSERT_TRUE(emulatorRan());
    EXPECT_EQ(record("fds"), "0 /dev/null\n1 /dev/null\n2 /dev/null\n");
}
