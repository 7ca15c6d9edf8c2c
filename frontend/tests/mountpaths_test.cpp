/*
 * Tests the mount-path helpers. directoryOf cuts a path to its directory. makeMountCommand turns a
 * drive, a path and a media name into a mount or imgmount line. MountPaths remembers the last path
 * for each media. A path naming a file is cut to its directory for folder media, while an ISO
 * image keeps its full path.
 */
#include "logic/mountpaths.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

// The table shows that only a last part holding a dot, with some '/' before it, is cut. So
// /doom.exe gives /, while a bare doom.exe, or a dotted directory above a plain name, stays whole.
TEST(DirectoryOf, CutsAFileToItsDirectory) {
    const struct {
        const char* name;
        std::string path, expected;
    } cases[] = {
        {"file", "/games/doom.exe", "/games"},
        {"file in the root", "/doom.exe", "/"},
        {"directory", "/games", "/games"},
        {"dot in a directory name", "/games/old.dir/doom", "/games/old.dir/doom"},
        {"bare file name", "doom.exe", "doom.exe"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(directoryOf(c.path), c.expected);
    }
}

// A folder whose name holds a '.' is mounted as that folder, typed or chosen; a file of that
// name, or no file at all, still gives its directory.
TEST(MakeMountCommand, MountsAnExistingFolderWhoseNameHoldsADot) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir / "doom.v2");
    testsupport::writeFile(dir / "game.img", "");
    const std::string base = dir.path().string();
    const struct {
        const char* name;
        std::string path, mounted;
    } cases[] = {
        {"folder", base + "/doom.v2", base + "/doom.v2"},
        {"file", base + "/game.img", base},
        {"nothing there", base + "/gone.v3", base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MountPaths paths;
        EXPECT_EQ(makeMountCommand("D", c.path, "Drive", paths), "mount D \"" + c.mounted + "\" ");
        // Where the path was cut to its directory, the full path is remembered for ISO img; an
        // existing folder leaves that memory empty.
        EXPECT_EQ(paths.recallMountPath("ISO img"), c.mounted == base ? c.path : "");
    }
}

TEST(MountPaths, PathFollowsTheMedia) {
    MountPaths paths;
    EXPECT_EQ(paths.mountPathFor("/iso/game.iso", "ISO img"), "/iso/game.iso");
    EXPECT_EQ(paths.recallMountPath("Drive"), "/iso");
    EXPECT_EQ(paths.mountPathFor("/games", "Drive"), "/games");
    EXPECT_EQ(paths.recallMountPath("ISO img"), "/iso/game.iso");
    EXPECT_EQ(paths.driveRoot("D"), "/");
    EXPECT_EQ(paths.recallMountPath("CDRom"), "/");
    EXPECT_EQ(mountDialogPattern("ISO img"), "*.iso");
    EXPECT_EQ(mountDialogPattern("Floppy"), "*.*");
}

TEST(MakeMountCommand, BuildsTheLineForTheMedia) {
    const struct {
        const char* name;
        std::string drive, path, media, expected;
    } cases[] = {
        {"drive", "C", "/games", "Drive", "mount C \"/games\" "},
        {"file gives its directory", "C", "/games/doom/doom.exe", "Drive", "mount C \"/games/doom\" "},
        {"floppy", "A", "/", "Floppy", "mount A \"/\" -t floppy"},
        {"cd-rom", "D", "/media/cd", "CDRom", "mount D \"/media/cd\" -t cdrom"},
        {"image", "E", "/iso/Game.iso", "ISO img", "imgmount E \"/iso/Game.iso\" -t iso"},
        {"image not yet known", "E", "/iso", "ISO img", "imgmount E \"\" -t iso"},
        {"empty path", "C", "", "Drive", "mount C \"\" "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MountPaths paths;
        // Drive lines end with a blank where other media put their -t type, and an image path that
        // is a folder gives empty quotes.
        EXPECT_EQ(makeMountCommand(c.drive, c.path, c.media, paths), c.expected);
    }
}

// The path sits inside double quotes in the line, so a quote in it would end the path early; no
// line is made at all.
TEST(MakeMountCommand, RefusesAPathWithADoubleQuote) {
    MountPaths paths;
    EXPECT_EQ(makeMountCommand("C", "/a\"b", "Drive", paths), std::nullopt);
    EXPECT_EQ(makeMountCommand("E", "/x\"y.iso", "ISO img", paths), std::nullopt);
}
