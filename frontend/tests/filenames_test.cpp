/*
 * Tests the path helpers: baseName drops only the text from the last dot of the final path
 * component, so a dot in a folder or a leading dot is kept, and namesCurrentFile takes a name from
 * two characters on. isSameFile compares the files two paths reach, so a symlink matches its
 * target, while a same-content file or a missing one does not.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "logic/filenames.h"
#include "tempdir.h"

TEST(BaseName, CutsAtTheLastDotOfTheFileName) {
    // Each case carries a name that SCOPED_TRACE adds to any failure, so the report says which
    // path broke.
    const struct { const char* name; std::string path, expected; } cases[] = {
        {"one extension", "/g/doom.cmd", "/g/doom"},
        {"last dot only", "game.tar.cmd", "game.tar"},
        {"no extension", "/g/doom", "/g/doom"},
        {"dot in a folder", "/my.dir/game", "/my.dir/game"},
        {"dot in a folder and the name", "/my.dir/game.cmd", "/my.dir/game"},
        {"leading dot", "/h/.kvrc", "/h/.kvrc"},
        {"trailing dot", "/h/game.", "/h/game"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(baseName(c.path), c.expected);
    }
}

TEST(CurrentFile, NeedsTwoCharacters) {
    EXPECT_FALSE(namesCurrentFile(""));
    EXPECT_FALSE(namesCurrentFile("a"));
    EXPECT_TRUE(namesCurrentFile("ab"));
}

TEST(SameFile, ComparesTheFileNotTheName) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "a", "x");
    testsupport::writeFile(dir / "b", "x");
    // The link points at "a", so comparing "a" with "link" must see one file even though the two
    // names differ.
    std::filesystem::create_symlink(dir / "a", dir / "link");
    EXPECT_TRUE(isSameFile((dir / "a").string(), (dir / "link").string()));
    EXPECT_FALSE(isSameFile((dir / "a").string(), (dir / "b").string()));
    EXPECT_FALSE(isSameFile((dir / "a").string(), (dir / "none").string()));
}
