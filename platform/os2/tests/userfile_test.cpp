/*
 * Checks os2::replaceUserFile, which saves new bytes under a user's file name and keeps what
 * surrounds the file: symlink chains (relative and dangling too), hard links, permission bits,
 * owner and group. The root-only tests change user or mounts in a child process through inChild
 * and onSmallDisk, and skip where the machine allows neither. The last test shows that a failed
 * in-place rewrite on a full disk keeps the old bytes and the link.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "childsteps.h"
#include "os2/userfile.h"
#include "tempdir.h"

using testsupport::fillUp;
using testsupport::inChild;
using testsupport::kSkipped;
using testsupport::onSmallDisk;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

// Follows symlinks. A failed stat leaves the zeroed struct, so a missing file reads as inode 0 and
// mode 0.
struct stat statOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

// The permission, set-id and sticky bits, without the file type.
mode_t modeOf(const fs::path& path) { return statOf(path).st_mode & 07777; }

constexpr uid_t kOtherUser = 65534;  // nobody

}  // namespace

// Each case saves through one name and reads another that must hold the new bytes: the end of a
// link chain, the other name of a hard link, or the same file.
TEST(ReplaceUserFile, KeepsLinksModeAndOwner) {
    TempDir dir;
    writeFile(dir / "real.ini", "old");
    fs::create_symlink("real.ini", dir / "link.ini");
    fs::create_symlink("link.ini", dir / "chain.ini");
    writeFile(dir / "linked", "old");
    fs::create_hard_link(dir / "linked", dir / "second name");
    writeFile(dir / "mode", "old");
    fs::permissions(dir / "mode", fs::perms(0604));
    // The relative target resolves inside dir. "made" is created next but "there" never is, so the
    // save must create the file the link names.
    fs::create_symlink("made/there", dir / "dangling");
    fs::create_directory(dir / "made");
    const struct {
        const char* name;
        const char* saved;  // the name the save is given
        const char* holder;  // the file that must hold the new content
    } cases[] = {
        {"a chain of relative links", "chain.ini", "real.ini"},
        {"a hard link", "linked", "second name"},
        {"the mode", "mode", "mode"},
        {"a link to nothing", "dangling", "made/there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(os2::replaceUserFile(dir / c.saved, "new\r\n"));
        EXPECT_EQ(readFile(dir / c.holder), "new\r\n");
    }
    EXPECT_TRUE(fs::is_symlink(dir / "chain.ini") && fs::is_symlink(dir / "link.ini"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    // Same inode: the hard-linked file was rewritten in place, not swapped for a new one.
    EXPECT_EQ(statOf(dir / "linked").st_ino, statOf(dir / "second name").st_ino);
    EXPECT_EQ(modeOf(dir / "mode"), 0604u);
    // Eight entries: real.ini, link.ini, chain.ini, linked, second name, mode, dangling and made.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 8) << "no private file left";
}

// Running as root, a save of a file owned by another user and group must keep that owner, that
// group and mode 0664.
TEST(ReplaceUserFile, RootSavingAUsersFileKeepsItTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to own a file for another user";
    TempDir dir;
    writeFile(dir / "theirs.cmd", "old");
    fs::permissions(dir / "theirs.cmd", fs::perms(0664));
    ASSERT_EQ(::chown((dir / "theirs.cmd").c_str(), kOtherUser, kOtherUser), 0);
    EXPECT_TRUE(os2::replaceUserFile(dir / "theirs.cmd", "new"));
    EXPECT_EQ(readFile(dir / "theirs.cmd"), "new");
    EXPECT_EQ(statOf(dir / "theirs.cmd").st_uid, kOtherUser);
    EXPECT_EQ(statOf(dir / "theirs.cmd").st_gid, kOtherUser);
    EXPECT_EQ(modeOf(dir / "theirs.cmd"), 0664u);
}

// A file the user may write in a folder the user may not: only a rewrite in place can save it.
TEST(ReplaceUserFile, WritesInPlaceInAFolderTheUserMayNotWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    TempDir dir;
    fs::create_directory(dir / "locked");
    writeFile(dir / "locked/mine.conf", "old content");
    ASSERT_EQ(::chown((dir / "locked/mine.conf").c_str(), kOtherUser, kOtherUser), 0);
    // With 0755 folders the other user may enter them but not create files there, so no new file
    // can be made beside the target.
    fs::permissions(dir.path(), fs::perms(0755));
    fs::permissions(dir / "locked", fs::perms(0755));
    const int failed = inChild([&] {
        // setgid comes before setuid, since a process that has given up root can no longer change
        // its group.
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) return kSkipped;
        return os2::replaceUserFile(dir / "locked/mine.conf", "new") ? 0 : 1;
    });
    ASSERT_NE(failed, kSkipped) << "could not become another user";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(readFile(dir / "locked/mine.conf"), "new");
}

// A hard-linked file is rewritten in place; on a full disk that fails, and the old bytes are back.
// The disk is a small tmpfs in a mount namespace of the test's own.
TEST(ReplaceUserFile, AFailedRewriteInPlaceLeavesTheOldContent) {
    TempDir dir;
    fs::create_directory(dir / "disk");
    const fs::path disk = dir / "disk";
    const std::string old(3000, 'o');
    // The steps run in a child on a 64k tmpfs mounted over the disk folder.
    const int failed = onSmallDisk(disk, "64k", [&] {
        writeFile(disk / "game.cmd", "first");
        fs::create_hard_link(disk / "game.cmd", disk / "backup.cmd");
        // Step 4: with room, the 3000-byte save must also show under the other name, so it went in
        // place.
        if (!os2::replaceUserFile(disk / "game.cmd", old) || readFile(disk / "backup.cmd") != old) return 4;
        // Fills the tmpfs so that the 200000-byte rewrite cannot fit.
        fillUp(disk / "filler");
        if (os2::replaceUserFile(disk / "game.cmd", std::string(200000, 'n'))) return 1;
        if (readFile(disk / "game.cmd") != old) return 2;
        if (statOf(disk / "game.cmd").st_ino != statOf(disk / "backup.cmd").st_ino) return 3;
        return 0;
    });
    // kSkipped comes from onSmallDisk when the child gets no mount namespace or tmpfs.
    if (failed == kSkipped) GTEST_SKIP() << "no private mount namespace with a tmpfs here";
    EXPECT_EQ(failed, 0) << "1: the save said it succeeded, 2: the old content is gone, "
                            "3: the link is split, 4: a save with room split the link";
}
