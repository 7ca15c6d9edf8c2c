/*
 * Runs DosCopy on real files in a temporary folder. The first test copies a file holding NUL and
 * 0x1A bytes onto a symbolic link. It checks that the link itself is replaced by a regular file
 * with the source's bytes and permissions, and that the file the link pointed at keeps its text.
 * The second test runs a table of cases and checks, for each one, the returned code, what the
 * target holds afterwards and the text os2::lastCopyError gives.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "os2/copy.h"
#include "tempdir.h"

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

TEST(DosCopy, ReplacesTheTargetWholeWithoutWritingThroughALink) {
    TempDir dir;
    // The length 8 keeps the bytes after the embedded NUL, which a plain C-string constructor
    // would drop; with the 300000 appended bytes the file is 300008 bytes long.
    std::string bytes("icon\r\n\0\x1A", 8);
    bytes.append(300000, 'x');
    writeFile(dir / "game.ico", bytes);
    fs::permissions(dir / "game.ico", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeFile(dir / "victim", "keep");
    fs::create_symlink(dir / "victim", dir / "copy.ico");

    EXPECT_EQ(DosCopy((dir / "game.ico").string(), (dir / "copy.ico").string(), DCPY_EXISTING), NO_ERROR);
    EXPECT_FALSE(fs::is_symlink(dir / "copy.ico"));
    EXPECT_EQ(readFile(dir / "copy.ico"), bytes);
    EXPECT_EQ(fs::status(dir / "copy.ico").permissions(), fs::status(dir / "game.ico").permissions());
    EXPECT_EQ(readFile(dir / "victim"), "keep");
    // Three entries are expected (game.ico, victim and copy.ico), so any temporary file the copy
    // left behind would make four.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 3);  // no private file left
}

TEST(DosCopy, ReportsWhatWentWrongAndLeavesTheTargetAlone) {
    TempDir dir;
    writeFile(dir / "src", "new");
    writeFile(dir / "old", "old");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // never waited on
    const struct {
        const char* name;
        fs::path source, target;
        unsigned long options;
        APIRET result;
        std::string after, why;
    } cases[] = {
        {"no source", dir / "none", dir / "old", DCPY_EXISTING, ERROR_FILE_NOT_FOUND, "old",
         "No such file or directory"},
        {"source is a folder", dir / "folder", dir / "old", DCPY_EXISTING, ERROR_ACCESS_DENIED, "old",
         "not a regular file"},
        {"source is a FIFO", dir / "fifo", dir / "old", DCPY_EXISTING, ERROR_ACCESS_DENIED, "old",
         "not a regular file"},
        {"no target folder", dir / "src", dir / "nowhere" / "t", DCPY_EXISTING, ERROR_PATH_NOT_FOUND, "",
         "No such file or directory"},
        {"target exists, not to be replaced", dir / "src", dir / "old", 0, ERROR_ACCESS_DENIED, "old",
         "File exists"},
        {"onto itself", dir / "old", dir / "old", DCPY_EXISTING, NO_ERROR, "old", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DosCopy(c.source.string(), c.target.string(), c.options), c.result);
        EXPECT_EQ(readFile(c.target), c.after);
        EXPECT_EQ(os2::lastCopyError(), c.why);
    }
}
