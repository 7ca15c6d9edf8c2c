/*
 * Tests the helpers that find, start and wait for programs, and the one that joins path parts.
 * Each test writes small shell scripts into a TempDir and sets environment variables through
 * ScopedEnv for its own scope. The started children report back by writing files, which the test
 * reads with waitForFile. Only what arrives in those files is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "descriptors.h"
#include "os2/desktop.h"
#include "os2/process.h"
#include "os2/watchedstart.h"
#include "tempdir.h"

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::waitForFile;
using testsupport::writeFile;
using testsupport::writeScript;

// PATH here holds an empty entry, '.', the relative 'bin', and finally the absolute bin folder.
// Only the absolute entry may be searched. So tool is found there, planted (reachable only through
// '.' or the empty entry) is not, and a non-executable file is passed over. A name containing a
// slash comes back unchanged.
TEST(FindProgram, LooksOnlyAlongAbsolutePathEntries) {
    TempDir dir;
    std::filesystem::create_directory(dir / "bin");
    writeScript(dir / "bin" / "tool", "");
    writeScript(dir / "planted", "");
    writeFile(dir / "bin" / "plain", "not executable");

    ScopedEnv path("PATH", ":.:bin:" + (dir / "bin").string());
    std::filesystem::path old = std::filesystem::current_path();
    // Moving into dir makes the empty entry, '.' and 'bin' all point at real files, so a match
    // made through any of them would show up in the results.
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(os2::findProgram("tool"), dir / "bin" / "tool");
    EXPECT_EQ(os2::findProgram("planted"), std::nullopt);
    EXPECT_EQ(os2::findProgram("plain"), std::nullopt);
    EXPECT_EQ(os2::findProgram("./planted"), "./planted");
    std::filesystem::current_path(old);
}

// The script prints each argument in brackets and then its working directory. It writes to
// $OUT.tmp and renames that to $OUT, so waitForFile only ever sees a complete file. Arguments with
// a space, ';' and '$(id)' must come back verbatim, as separate words with no shell
// interpretation, and the test process's own directory must stay where it was.
TEST(StartProgram, PassesArgumentsApartAndSetsTheChildsDirectory) {
    TempDir dir;
    std::filesystem::create_directory(dir / "work dir");
    writeScript(dir / "rec", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$OUT.tmp\"; pwd >> \"$OUT.tmp\"; mv \"$OUT.tmp\" \"$OUT\"\n");
    ScopedEnv out("OUT", (dir / "out").string());
    const auto before = std::filesystem::current_path();

    // The third argument is the child's working directory, and its name contains a space.
    auto pid = os2::startProgram((dir / "rec").string(), {"-conf", "/tmp/a b/kv.conf", "x;$(id)"}, dir / "work dir");
    ASSERT_TRUE(pid);
    EXPECT_EQ(waitForFile(dir / "out"), "[-conf][/tmp/a b/kv.conf][x;$(id)]" + (dir / "work dir").string() + "\n");
    EXPECT_EQ(std::filesystem::current_path(), before);
}

// startProgram gives an empty result instead of a pid when the program file is missing, or when
// the requested working directory does not exist.
TEST(StartProgram, FailsForMissingProgramOrDirectory) {
    TempDir dir;
    writeScript(dir / "ok", "");
    EXPECT_FALSE(os2::startProgram((dir / "none").string(), {}));
    EXPECT_FALSE(os2::startProgram((dir / "ok").string(), {}, dir / "no such dir"));
}

// Whatever this process holds open (here a pipe without close-on-exec), a program it starts gets
// descriptors 0-2 alone, by every way of starting one.
TEST(StartProgram, TheProgramGetsOnlyTheStandardDescriptors) {
    // own is a pipe left inheritable on purpose: had any way of starting a program passed it on,
    // the recorder would list a descriptor above 2.
    const testsupport::InheritablePipe own;
    ASSERT_TRUE(own.isOpen());
    TempDir dir;
    std::filesystem::create_directory(dir / "bin");
    const std::string recorder = (dir / "bin" / "record").string();
    writeScript(recorder, testsupport::recordOpenDescriptors("$1"));
    // An xdg-user-dir script placed first on PATH records its own descriptors into $LOOKUP and
    // prints /desk.
    writeScript(dir / "bin" / "xdg-user-dir",
                testsupport::recordOpenDescriptors("$LOOKUP") + "echo /desk\n");
    ScopedEnv path("PATH", (dir / "bin").string() + ":/usr/bin:/bin");
    // XDG_DESKTOP_DIR is unset for the test, so the /desk checked below can only come from running
    // the script.
    ScopedEnv desktop("XDG_DESKTOP_DIR", std::nullopt);
    // A watch whose two callbacks do nothing, needed only to call startWatchedProgram.
    const os2::ProgramWatch unwatched{[](std::string_view) {}, [](int) {}};
    using Start = std::function<bool(const std::string& record)>;
    const struct { const char* name; Start start; } cases[] = {
        {"started", [&](const std::string& record) {
             return os2::startProgram(recorder, {record}).has_value();
         }},
        {"watched", [&](const std::string& record) {
             return os2::startWatchedProgram(recorder, {record}, {}, unwatched).has_value();
         }},
        {"waited for", [&](const std::string& record) {
             return os2::runProgram(recorder, {record}).has_value();
         }},
        {"the desktop folder's lookup", [](const std::string& record) {
             const ScopedEnv lookup("LOOKUP", record);
             return os2::desktopFolder() == "/desk";
         }},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row records into its own file (record1, record2 and so on), so a file left by an
        // earlier row cannot satisfy waitForFile.
        const std::string record = (dir / "record").string() + std::to_string(++row);
        ASSERT_TRUE(c.start(record));
        // descriptorsAboveTwo picks out any descriptor number above 2 from the recording. An empty
        // set means the child held only 0, 1 and 2.
        EXPECT_EQ(testsupport::descriptorsAboveTwo(waitForFile(record)), testsupport::Descriptors{});
    }
}

// A '/' is added only when the first part does not already end in one. '/emu' gets one, while
// '/emu/' and '/' do not.
TEST(JoinPath, AddsOneSeparator) {
    EXPECT_EQ(os2::joinPath("/emu", "kavrun.exe"), "/emu/kavrun.exe");
    EXPECT_EQ(os2::joinPath("/emu/", "kavrun.exe"), "/emu/kavrun.exe");
    EXPECT_EQ(os2::joinPath("/tmp/x\\", "kv.conf"), "/tmp/x\\/kv.conf");  // '\' is no separator
    EXPECT_EQ(os2::joinPath("/", "kv.conf"), "/kv.conf");
}
