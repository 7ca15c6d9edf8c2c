#include <gtest/gtest.h>

#include <sys/stat.h>

#include "os2/profile.h"
#include "os2/textstream.h"
#include "tempdir.h"

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;

TEST(UserProfilePath, FollowsEnvironment) {
    struct Case {
        std::optional<std::string> userIni, configHome;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/x/my.ini", "/cfg", "/x/my.ini"},
        {"", "/cfg", "/cfg/kavrun/user.ini"},
        {std::nullopt, "/cfg", "/cfg/kavrun/user.ini"},
        {std::nullopt, "", "/home/u/.config/kavrun/user.ini"},
        {std::nullopt, std::nullopt, "/home/u/.config/kavrun/user.ini"},
    };
    ScopedEnv home("HOME", "/home/u");
    for (const auto& c : cases) {
        ScopedEnv ini("USER_INI", c.userIni);
        ScopedEnv cfg("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(os2::userProfilePath(), c.expected);
    }
}

TEST(ProfileFile, QueriesIgnoringCaseOfNames) {
    TempDir dir;
    writeFile(dir / "user.ini",
              "\xEF\xBB\xBF[Other]\r\nLocation=elsewhere\r\n[KAVRUN]\r\n location =  /Opt/Kav Run \t\r\n");
    os2::ProfileFile profile(dir / "user.ini");
    EXPECT_EQ(profile.query("Kavrun", "Location"), "/Opt/Kav Run");
    EXPECT_EQ(profile.query("other", "LOCATION"), "elsewhere");
    EXPECT_EQ(profile.query("Kavrun", "Missing"), std::nullopt);
    EXPECT_EQ(profile.query("Nothing", "Location"), std::nullopt);
    EXPECT_TRUE(profile.containsApplication("kavrun"));
    EXPECT_FALSE(profile.containsApplication("Nothing"));
    EXPECT_EQ(os2::ProfileFile(dir / "none.ini").query("Kavrun", "Location"), std::nullopt);
}

TEST(ProfileFile, WritesAddAndReplaceKeepingOtherEntries) {
    TempDir dir;
    const auto path = dir / "sub" / "user.ini";
    os2::ProfileFile profile(path);
    ASSERT_TRUE(profile.write("Kavrun", "Location", "/a"));
    ASSERT_TRUE(profile.write("Other", "Key", "v"));
    ASSERT_TRUE(profile.write("kavrun", "location", "/b"));
    ASSERT_TRUE(profile.write("Kavrun", "Second", "2"));
    EXPECT_EQ(readFile(path), "[Kavrun]\r\nlocation=/b\r\nSecond=2\r\n[Other]\r\nKey=v\r\n");
    EXPECT_EQ(profile.query("KAVRUN", "LOCATION"), "/b");
}

TEST(ProfileFile, RefusesValuesThatWouldBreakTheFile) {
    TempDir dir;
    os2::ProfileFile profile(dir / "user.ini");
    EXPECT_FALSE(profile.write("Kavrun", "Location", "/a\n[Evil]"));
    EXPECT_FALSE(profile.write("Kav\nrun", "Location", "/a"));
    EXPECT_FALSE(profile.write("Kavrun", "Lo=cation", "/a"));
    EXPECT_FALSE(std::filesystem::exists(dir / "user.ini"));
}

TEST(ProfileFile, WhatCannotBeReadIsEmptyAndNeverRewritten) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // opening it for reading would wait
    struct Case {
        const char* name;
        int readError;
    };
    const Case cases[] = {{"folder", os2::kNotRegularFile}, {"fifo", os2::kNotRegularFile}, {"missing", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        os2::ProfileFile profile(dir / c.name);
        EXPECT_EQ(profile.readError(), c.readError);
        EXPECT_EQ(profile.query("Kavrun", "Location"), std::nullopt);
        EXPECT_EQ(profile.write("Kavrun", "Location", "/a"), c.readError == 0);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

TEST(PrfQueryProfileString, ReadsTheUserProfile) {
    TempDir dir;
    writeFile(dir / "u.ini", "[Kavrun]\nLocation=/emu\n");
    ScopedEnv ini("USER_INI", (dir / "u.ini").string());
    EXPECT_EQ(PrfQueryProfileString(HINI_USERPROFILE, "Kavrun", "Location"), "/emu");
}
