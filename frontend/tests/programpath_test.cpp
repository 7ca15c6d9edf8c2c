/*
 * Tests programLinesFor, which splits a program path into drive, cd and file lines, and
 * programPathFrom, which joins such parts back into a path. A host path starting with "/" stands
 * on c:, and a path with its own drive letter keeps that drive. A path with no dot in its last
 * part, or with neither start, gives no lines. The first test also checks that joining the parts
 * and splitting them again yields the same cd line.
 */
#include "logic/programpath.h"

#include <gtest/gtest.h>

TEST(ProgramLinesFor, SplitsHostAndEmulatorPaths) {
    const struct {
        const char* name;
        std::string path, drive, cd, file;
    } cases[] = {
        {"host path stands on c:", "/home/u/games/maze.exe", "c:", "cd \\home\\u\\games", "maze.exe"},
        {"host root", "/maze.exe", "c:", "cd \\", "maze.exe"},
        {"emulator path kept", "D:\\GAMES\\MAZE\\MAZE.EXE", "D:", "cd \\GAMES\\MAZE", "MAZE.EXE"},
        {"emulator root", "c:\\maze.exe", "c:", "cd \\", "maze.exe"},
        {"drive without a backslash", "e:maze.com", "e:", "cd \\", "maze.com"},
        {"dot in a folder only", "/a.b/games/", "", "", ""},
        {"no dot", "/games/maze", "", "", ""},
        {"neither host nor drive", "maze.exe", "", "", ""},
        {"empty", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = programLinesFor(c.path);
        // A case that expects an empty drive stands for a refused path, so a result must exist
        // exactly when a drive is expected.
        ASSERT_EQ(lines.has_value(), !c.drive.empty());
        if (!lines) continue;
        EXPECT_EQ(lines->drive, c.drive);
        EXPECT_EQ(lines->cd, c.cd);
        EXPECT_EQ(lines->file, c.file);
        EXPECT_EQ(programLinesFor(programPathFrom(lines->drive, lines->cd.substr(3), lines->file))->cd, c.cd);
    }
}

TEST(ProgramPathFrom, MapsDriveCBackToTheHost) {
    const struct {
        const char* name;
        std::string drive, directory, file, expected;
    } cases[] = {
        {"host", "c:", "\\home\\u\\games", "maze.exe", "/home/u/games/maze.exe"},
        {"host root", "C:", "\\", "maze.exe", "/maze.exe"},
        {"trailing backslash", "c:", "\\games\\", "maze.exe", "/games/maze.exe"},
        {"emulator drive", "d:", "\\games", "maze.exe", "d:\\games\\maze.exe"},
        {"emulator root", "d:", "\\", "maze.exe", "d:\\maze.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drive c: in either case maps back to a host path, with backslashes turned into slashes
        // and a trailing backslash dropped. Any other drive stays an emulator path joined with
        // backslashes.
        EXPECT_EQ(programPathFrom(c.drive, c.directory, c.file), c.expected);
    }
}
