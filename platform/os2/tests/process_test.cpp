#include <gtest/gtest.h>

#include <sys/stat.h>

#include "os2/process.h"
#include "tempdir.h"

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::waitForFile;
using testsupport::writeFile;
using testsupport::writeScript;

TEST(FindProgram, LooksOnlyAlongAbsolutePathEntries) {
    TempDir dir;
    std::filesystem::create_directory(dir / "bin");
    writeScript(dir / "bin" / "tool", "");
    writeScript(dir / "planted", "");
    writeFile(dir / "bin" / "plain", "not executable");

    ScopedEnv path("PATH", ":.:bin:" + (dir / "bin").string());
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(os2::findProgram("tool"), dir / "bin" / "tool");
    EXPECT_EQ(os2::findProgram("planted"), std::nullopt);
    EXPECT_EQ(os2::findProgram("plain"), std::nullopt);
    EXPECT_EQ(os2::findProgram("./planted"), "./planted");
    std::filesystem::current_path(old);
}

TEST(StartProgram, PassesArgumentsApartAndSetsTheChildsDirectory) {
    TempDir dir;
    std::filesystem::create_directory(dir / "work dir");
    writeScript(dir / "rec", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$OUT.tmp\"; pwd >> \"$OUT.tmp\"; mv \"$OUT.tmp\" \"$OUT\"\n");
    ScopedEnv out("OUT", (dir / "out").string());
    const auto before = std::filesystem::current_path();

    auto pid = os2::startProgram((dir / "rec").string(), {"-conf", "/tmp/a b/kv.conf", "x;$(id)"}, dir / "work dir");
    ASSERT_TRUE(pid);
    EXPECT_EQ(waitForFile(dir / "out"), "[-conf][/tmp/a b/kv.conf][x;$(id)]" + (dir / "work dir").string() + "\n");
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(StartProgram, FailsForMissingProgramOrDirectory) {
    TempDir dir;
    writeScript(dir / "ok", "");
    EXPECT_FALSE(os2::startProgram((dir / "none").string(), {}));
    EXPECT_FALSE(os2::startProgram((dir / "ok").string(), {}, dir / "no such dir"));
}

TEST(JoinPath, AddsOneSeparator) {
    EXPECT_EQ(os2::joinPath("/emu", "kavrun.exe"), "/emu/kavrun.exe");
    EXPECT_EQ(os2::joinPath("/emu/", "kavrun.exe"), "/emu/kavrun.exe");
    EXPECT_EQ(os2::joinPath("/tmp/x\\", "kv.conf"), "/tmp/x\\/kv.conf");  // '\' is no separator
    EXPECT_EQ(os2::joinPath("/", "kv.conf"), "/kv.conf");
}
