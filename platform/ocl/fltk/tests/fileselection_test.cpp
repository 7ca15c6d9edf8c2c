/*
 * Table tests of the chooser's helpers: chooserFilter turning pattern lists into chooser patterns,
 * chooserStart splitting a remembered name or pattern into folder, filter and name, and chosenPath
 * turning what was typed into a path. The chosenPath tests on real folders build links in a
 * temporary folder and check that a path keeps the names typed unless "." or ".." makes the file
 * system resolve it.
 */
#include "fileselection.h"

#include "tempdir.h"

#include <gtest/gtest.h>

TEST(ChooserFilter, PatternListsBecomeChooserPatterns) {
    const struct {
        const char* patterns;
        const char* filter;
    } cases[] = {
        {"*.exe;*.com;*.bat", "*.{exe,com,bat}"},
        {"*.ico", "*.ico"},
        {"*.cmd", "*.cmd"},
        {"*.*", "*"},
        {"*.iso", "*.iso"},
        {"*.conf", "*.conf"},
        {" *.exe ; *.com ", "*.{exe,com}"},
        {"*.exe;*.*", "*"},
        {"game*.exe;*.bat", "{game*.exe,*.bat}"},
        {"", "*"},
    };
    // The cases ask for blanks trimmed, several extensions merged into one brace pattern, any
    // "*.*" widening the whole list to "*", other mixed patterns listed in braces, and nothing as
    // "*".
    for (const auto& c : cases) EXPECT_EQ(chooserFilter(c.patterns), c.filter) << c.patterns;
}

TEST(ChooserStart, PatternOrPathGivesFolderFilterAndName) {
    testsupport::TempDir temp;
    const std::string dir = temp.path().string();
    const std::string cwd = "/current";
    const struct {
        const char* name;
        std::string given, dialogPatterns;
        ChooserStart start;
    } cases[] = {
        {"pattern", "*.exe;*.com;*.bat", "*.exe;*.com;*.bat", {cwd, "*.{exe,com,bat}", ""}},
        {"nothing", "", "", {cwd, "*", ""}},
        {"remembered path", dir + "/game.cmd", "*.cmd", {dir + "/", "*.cmd", dir + "/game.cmd"}},
        {"remembered path, no pattern", dir + "/game.cmd", "", {dir + "/", "*", dir + "/game.cmd"}},
        {"pattern in a folder", dir + "/sub/../*.conf", "", {dir + "/sub/../", "*.conf", ""}},
        {"missing folder", dir + "/missing/new.cmd", "*.cmd", {cwd, "*.cmd", dir + "/missing/new.cmd"}},
        {"bare name", "kv.conf", "", {cwd, "*", "kv.conf"}},
        {"backslash in a name", "a\\b.exe", "*.exe", {cwd, "*.exe", "a\\b.exe"}},
        {"backslash before a pattern", "a\\*.exe", "", {cwd, "a\\*.exe", ""}},
    };
    // Made before the calls, so the "pattern in a folder" case finds dir/sub; "missing" is never
    // made, and that case falls back to cwd while keeping the given name.
    std::filesystem::create_directory(temp / "sub");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChooserStart start = chooserStart(c.given, c.dialogPatterns, cwd);
        EXPECT_EQ(start.directory, c.start.directory);
        EXPECT_EQ(start.filter, c.start.filter);
        EXPECT_EQ(start.fileName, c.start.fileName);
    }
}

TEST(ChosenPath, RelativeNamesStandInTheFolderShown) {
    const struct {
        const char *name, *typed, *folder, *path;
    } cases[] = {
        {"nothing typed", "", "/f", ""},
        {"bare name", "keen", "/f", "/f/keen"},
        {"relative path", "sub/game.cmd", "/f", "/f/sub/game.cmd"},
        {"absolute path", "/g/doom.exe", "/f", "/g/doom.exe"},
        {"backslash", "a\\b.exe", "/f", "/f/a\\b.exe"},
        {"in the root", "keen", "/", "/keen"},
    };
    // No folder here is created: the cases ask that a relative name be joined to the folder, an
    // absolute one kept, nothing typed give nothing, and the root get a single separator.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chosenPath(c.typed, c.folder), c.path);
    }
}

// A path without "." or ".." keeps its folders as named: a link stays a link, so a file saved
// with the path follows the link when it is pointed elsewhere.
TEST(ChosenPath, LinkedFoldersKeepTheirNames) {
    const testsupport::TempDir temp;
    // Canonical, so that base holds no link of its own and the expected strings match paths the
    // file system resolves.
    const std::filesystem::path dir = std::filesystem::canonical(temp.path());
    std::filesystem::create_directories(dir / "data/games/keen");
    std::filesystem::create_directory_symlink(dir / "data/games", dir / "games");
    // A relative target, read from the link's folder: current leads to data/games/keen.
    std::filesystem::create_directory_symlink("keen", dir / "data/games/current");
    const std::string base = dir.string();
    const struct {
        const char *name, *typed, *folder;
        std::string path;
    } cases[] = {
        {"through a linked folder", "games/keen/keen4e.exe", "", base + "/games/keen/keen4e.exe"},
        {"a linked folder itself", "games", "", base + "/games"},
        {"a linked folder with a separator after it", "games/", "", base + "/games"},
        {"links on links", "games/current/keen4e.exe", "", base + "/games/current/keen4e.exe"},
        {"in a linked folder shown", "keen4e.exe", "/games/keen", base + "/games/keen/keen4e.exe"},
        {"doubled separators", "games//keen///keen4e.exe", "", base + "/games/keen/keen4e.exe"},
        {"a missing folder", "games/new/keen.cmd", "", base + "/games/new/keen.cmd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chosenPath(c.typed, base + c.folder), c.path);
        // The same case typed as an absolute path, where the unrelated folder "/f" must not count.
        EXPECT_EQ(chosenPath(base + c.folder + "/" + c.typed, "/f"), c.path);
    }
}

// "." and ".." go as the file system goes, through a link, so the path names the file typed.
TEST(ChosenPath, DotsResolveThroughLinks) {
    const testsupport::TempDir temp;
    const std::filesystem::path dir = std::filesystem::canonical(temp.path());
    std::filesystem::create_directories(dir / "real/deep");
    // work leads two folders down, so work/.. is real, not dir itself.
    std::filesystem::create_directory_symlink(dir / "real/deep", dir / "work");
    testsupport::writeFile(dir / "real/game.cmd", "");
    // A link to a file, whose own name the path keeps.
    std::filesystem::create_symlink(dir / "real/game.cmd", dir / "real/linked.cmd");
    const std::string base = dir.string();
    const struct {
        const char *name, *typed;
        std::string path;
    } cases[] = {
        {"up through a link", "work/../game.cmd", base + "/real/game.cmd"},
        {"a new file", "work/./../new cmd.cmd", base + "/real/new cmd.cmd"},
        {"a linked file keeps its name", "work/../linked.cmd", base + "/real/linked.cmd"},
        {"a folder", "work/..", base + "/real"},
        {"a missing folder", "gone/../x/../game.cmd", base + "/game.cmd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In "gone/../x/../game.cmd" neither gone nor x exists, and both ".." steps still cancel
        // them, giving base/game.cmd.
        EXPECT_EQ(chosenPath(c.typed, dir), c.path);
        EXPECT_EQ(chosenPath(base + "/" + c.typed, "/f"), c.path);
    }
}
