/*
 * Tests the INI-style user profile: where its path comes from, how ProfileFile reads sections and
 * keys, and when it writes or refuses to. readError is set right after a ProfileFile is
 * constructed. writeError tells ahead of any write why a rewrite would be refused. query and
 * containsApplication answer from what was read. Successful writes put CRLF line ends in the file.
 * The tests compare file bytes exactly, so they also show what a refused or unneeded write leaves
 * alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "os2/profile.h"
#include "os2/textstream.h"
#include "tempdir.h"

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;
using namespace std::string_literals;

// A non-empty USER_INI wins. Otherwise the path is XDG_CONFIG_HOME/kavrun/user.ini, and when that
// is unset or empty it is $HOME/.config/kavrun/user.ini. An empty value counts the same as an
// unset one.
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
    // A missing file reads as empty, so queries give nullopt rather than an error.
    EXPECT_EQ(os2::ProfileFile(dir / "none.ini").query("Kavrun", "Location"), std::nullopt);
}

// Any run of CRs right before an LF, or a CR as the file's last byte, is dropped along with the
// line end. A CR in the middle of a value is kept as part of it.
TEST(ProfileFile, CarriageReturnsEndingALineAreNotPartOfIt) {
    const struct {
        const char* name;
        std::string text;
        std::optional<std::string> location;
    } cases[] = {
        {"CR CR LF", "[Kavrun]\r\r\nLocation=/emu\r\r\n", "/emu"},
        {"many CRs", "[Kavrun]\r\nLocation=/emu\r\r\r\r\n", "/emu"},
        {"CR at the end of the file", "[Kavrun]\nLocation=/emu\r", "/emu"},
        {"CR inside the value stays", "[Kavrun]\nLocation=/e\rmu\n", "/e\rmu"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "user.ini", c.text);
        EXPECT_EQ(os2::ProfileFile(dir / "user.ini").query("Kavrun", "Location"), c.location);
    }
}

// A larger profile is refused after reading at most the limit, never held whole.
TEST(ProfileFile, AProfileOverTheSizeLimitIsRefusedAndNeverRewritten) {
    const std::string entry = "[Kavrun]\nLocation=/emu\n";
    // Builds a file of exactly size bytes: the entry, then fill bytes, then one final newline.
    // kMaxProfileSize itself is accepted; one byte more is refused, even when the extra bytes are
    // only empty lines.
    const auto padded = [&](std::size_t size, char fill) {
        return entry + std::string(size - entry.size() - 1, fill) + "\n";
    };
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"the limit in one line", padded(os2::kMaxProfileSize, ';'), false},
        {"one byte over in one line", padded(os2::kMaxProfileSize + 1, ';'), true},
        {"one byte over in empty lines", padded(os2::kMaxProfileSize + 1, '\n'), true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "user.ini", c.text);
        os2::ProfileFile profile(dir / "user.ini");
        // A refused profile behaves as if it were empty: no value, no section, and a failed write
        // that leaves the bytes on disk exactly as they were.
        EXPECT_EQ(profile.readError(), c.refused ? os2::kProfileTooLarge : 0);
        EXPECT_EQ(profile.query("Kavrun", "Location"), c.refused ? std::nullopt : std::optional("/emu"));
        EXPECT_EQ(profile.containsApplication("Kavrun"), !c.refused);
        EXPECT_EQ(profile.write("Kavrun", "Location", "/new"), !c.refused);
        if (c.refused) {
            EXPECT_EQ(readFile(dir / "user.ini"), c.text);
        }
    }
    // The error text spells out the limit, 1048576 bytes.
    EXPECT_EQ(os2::profileErrorText(os2::kProfileTooLarge), "more than 1048576 bytes");
}

TEST(ProfileFile, AGigabyteInOneLineIsRefused) {
    TempDir dir;
    // 1 << 30 is 1073741824 bytes, far over the limit. The file still has that size afterwards,
    // showing that no rewrite happened.
    const std::uintmax_t gigabyte = std::uintmax_t{1} << 30;
    writeFile(dir / "user.ini", "[Kavrun]\nLocation=/emu");
    std::filesystem::resize_file(dir / "user.ini", gigabyte);  // sparse: NUL bytes follow
    os2::ProfileFile profile(dir / "user.ini");
    EXPECT_EQ(profile.readError(), os2::kProfileTooLarge);
    EXPECT_EQ(profile.query("Kavrun", "Location"), std::nullopt);
    EXPECT_FALSE(profile.write("Kavrun", "Location", "/new"));
    EXPECT_EQ(std::filesystem::file_size(dir / "user.ini"), gigabyte);
}

// The profile and its 'sub' folder start out missing, so the first write has to create both.
// Writing 'kavrun'/'location' replaces Location regardless of case. The stored key takes the
// spelling of that latest write, while the section header keeps '[Kavrun]'. A new key goes after
// the existing entries of its section, and sections stay in the order they were first written.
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

// A line break in a value or a section name, or an '=' in a key, would change how the file parses.
// Each such write fails, and no file gets created.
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
    // A folder or a fifo standing where the profile should be gives kNotRegularFile and refuses
    // writes. A missing file reads with no error and can be written.
    const Case cases[] = {{"folder", os2::kNotRegularFile}, {"fifo", os2::kNotRegularFile}, {"missing", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        os2::ProfileFile profile(dir / c.name);
        EXPECT_EQ(profile.readError(), c.readError);
        EXPECT_EQ(profile.query("Kavrun", "Location"), std::nullopt);
        EXPECT_EQ(profile.write("Kavrun", "Location", "/a"), c.readError == 0);
    }
    // Both still exist as they were, so no write replaced them.
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

namespace {

// The text in UTF-16, little-endian or big-endian, after its byte order mark.
std::string utf16(std::string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Each character becomes two bytes, with a NUL placed on the side that matches the byte order.
    for (char c : text) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

}  // namespace

// Rewritten byte-wise, a UTF-16 profile or one with a NUL byte would be garbled, and one with bytes
// after a Ctrl-Z would lose them, since reading stops there: such a file is left as it is. Reading
// stays as it was; an entry that holds the value already needs no write.
TEST(ProfileFile, AProfileThatIsNoTextItReadsIsNeverRewritten) {
    // readError stays 0 in every row, since reading still works. UTF-16 yields no entries at all.
    // A NUL, or bytes after a Ctrl-Z, still let the Kavrun entry be read but block any rewrite. A
    // lone final Ctrl-Z and a UTF-8 byte order mark allow the rewrite: the Ctrl-Z is dropped and
    // the mark is kept.
    const std::string kavrun = "[Kavrun]\r\nLocation=/emu\r\n";
    const std::string written = "[Kavrun]\r\nLocation=/new\r\n";
    const struct {
        const char* name;
        std::string text;
        int writeError;
        std::optional<std::string> location;  // as read
        std::string rewritten;                // after the write, when it is not refused
    } cases[] = {
        {"UTF-16, little-endian", utf16("[Other]\r\nKey=v\r\n", false), os2::kProfileIsUtf16, {}, ""},
        {"UTF-16, big-endian", utf16(kavrun, true), os2::kProfileIsUtf16, {}, ""},
        {"a NUL byte in another entry", kavrun + "[Other]\nKey=a\0b\n"s, os2::kProfileHoldsNul, "/emu", ""},
        {"bytes after a Ctrl-Z", kavrun + "\x1A[Other]\r\nImportant=keep me\r\n",
         os2::kProfileGoesOnAfterCtrlZ, "/emu", ""},
        {"a NUL after a Ctrl-Z", kavrun + "\x1A\0"s, os2::kProfileGoesOnAfterCtrlZ, "/emu", ""},
        {"a line end after a Ctrl-Z", "[Kavrun]\r\nLocation=/emu\x1A\r\n", os2::kProfileGoesOnAfterCtrlZ,
         "/emu", ""},
        {"a Ctrl-Z as the last byte", kavrun + "\x1A", 0, "/emu", written},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + kavrun, 0, "/emu", "\xEF\xBB\xBF" + written},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "user.ini", c.text);
        os2::ProfileFile profile(dir / "user.ini");
        EXPECT_EQ(profile.readError(), 0);
        EXPECT_EQ(profile.query("Kavrun", "Location"), c.location);
        EXPECT_EQ(profile.writeError(), c.writeError);
        EXPECT_EQ(profile.write("Kavrun", "Location", "/new"), c.writeError == 0);
        EXPECT_EQ(readFile(dir / "user.ini"), c.writeError == 0 ? c.rewritten : c.text);
    }
    // These are the NUL row and the bytes-after-Ctrl-Z row. Their entry already holds /emu, so the
    // write reports success and the file stays byte for byte the same, despite the writeError.
    for (const auto& c : {cases[2], cases[3]}) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "user.ini", c.text);
        EXPECT_TRUE(os2::ProfileFile(dir / "user.ini").write("Kavrun", "Location", "/emu"));
        EXPECT_EQ(readFile(dir / "user.ini"), c.text);
    }
}

// With HINI_USERPROFILE, the query reads the file the user profile path names, found here through
// USER_INI.
TEST(PrfQueryProfileString, ReadsTheUserProfile) {
    TempDir dir;
    writeFile(dir / "u.ini", "[Kavrun]\nLocation=/emu\n");
    ScopedEnv ini("USER_INI", (dir / "u.ini").string());
    EXPECT_EQ(PrfQueryProfileString(HINI_USERPROFILE, "Kavrun", "Location"), "/emu");
}

// A profile kept among dotfiles: a link to it stays a link, and a start that stores the same
// location again leaves its bytes and mode as they are.
TEST(ProfileFile, WritesThroughALinkAndLeavesTheSameValueUntouched) {
    TempDir dir;
    // The blanks around '=' differ from what a rewrite produces. So if the file is unchanged after
    // writing the same value, it was not rewritten.
    const std::string lines = "[Kavrun]\nLocation = /emu\n[Other]\nKey=v\n";
    writeFile(dir / "dotfiles.ini", lines);
    std::filesystem::permissions(dir / "dotfiles.ini", std::filesystem::perms(0644));
    std::filesystem::create_symlink(dir / "dotfiles.ini", dir / "user.ini");
    os2::ProfileFile profile(dir / "user.ini");
    ASSERT_TRUE(profile.write("Kavrun", "Location", "/emu"));
    EXPECT_EQ(readFile(dir / "dotfiles.ini"), lines);
    // A new value rewrites the link's target: the link stays a link, the content turns to CRLF
    // lines without blanks around '=', and mode 0644 is kept.
    ASSERT_TRUE(profile.write("Kavrun", "Location", "/new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "user.ini"));
    EXPECT_EQ(readFile(dir / "dotfiles.ini"), "[Kavrun]\r\nLocation=/new\r\n[Other]\r\nKey=v\r\n");
    EXPECT_EQ(std::filesystem::status(dir / "dotfiles.ini").permissions(), std::filesystem::perms(0644));
}
