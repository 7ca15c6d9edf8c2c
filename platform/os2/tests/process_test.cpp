#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

#include "os2/process.h"
#include "tempdir.h"

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

void writeScript(const std::filesystem::path& path, const std::string& body) {
    writeFile(path, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

std::string waitForFile(const std::filesystem::path& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return readFile(path);
}

}  // namespace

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
