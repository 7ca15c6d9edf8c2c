/*
 * Checks that program starts and desktop objects built for the emulator and for command files keep
 * each argument whole, with spaces, semicolons, carets and quotes included. The first test
 * compares each built ProgramStart with its expected program, arguments and working directory,
 * starts it, and checks the recorded start; an empty working directory is recorded as the current
 * one. The second creates a desktop object from each setup string and parses the recorded setup
 * back into its program, parameters, icon and minimized flag. A RecordedStarts is held while each
 * loop runs, and the checks read os2::recordedStarts() and os2::recordedObjects().
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "logic/desktopobjects.h"
#include "logic/starts.h"
#include "os2/setupstring.h"
#include "recording.h"

namespace fs = std::filesystem;

TEST(ProgramStarts, ArgumentsReachTheProgramWhole) {
    // The current directory; the "not located yet" case expects a relative emulator location to be
    // resolved against it.
    const std::string here = fs::current_path().string();
    const struct { const char* name; ProgramStart start; ProgramStart expected; } cases[] = {
        {"emulator with a settings file", emulatorWithSettings("/opt/kav run", "/home/u/my game.conf"),
         {"/opt/kav run/kavrun.exe", {"-conf", "/home/u/my game.conf"}, "/opt/kav run"}},
        {"emulator with a program", emulatorWithProgram("/opt/kav/", "C:\\GAMES\\MY GAME.EXE"),
         {"/opt/kav/kavrun.exe", {"-c", "C:\\GAMES\\MY GAME.EXE"}, "/opt/kav/"}},
        {"emulator not located yet", emulatorWithProgram("KavrunDir", "x"),
         {here + "/KavrunDir/kavrun.exe", {"-c", "x"}, here + "/KavrunDir"}},
        {"command file", commandFileRun("/g/a b.cmd"),
         {std::string(KV_BIN_DIR) + "/cmd.exe", {"/k", "/g/a b.cmd"}, ""}},
    };
    RecordedStarts recording;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.start.program, c.expected.program);
        EXPECT_EQ(c.start.arguments, c.expected.arguments);
        EXPECT_EQ(c.start.workingDir, c.expected.workingDir);
        // The start must succeed before the last recorded start is read.
        ASSERT_TRUE(start(c.start));
        const auto& record = os2::recordedStarts().back();
        EXPECT_EQ(record.arguments, c.expected.arguments);
        // The command file start has no working directory of its own, so the recorded one is the
        // current directory.
        EXPECT_EQ(record.workingDir, c.expected.workingDir.empty() ? here : c.expected.workingDir);
    }
}

TEST(DesktopObjects, EveryItemAndArgumentComesBackWhole) {
    // Holds a semicolon, a caret, spaces and quotes, all of which a setup string must carry
    // without being split up.
    const std::string odd = "/g/a;b ^c \"d\"";
    const struct { const char* name; std::string setup; os2::ProgramSetup expected;
    } cases[] = {
        {"emulator with a settings file",
         programObjectSetup(emulatorWithSettings("/k;v", odd + ".conf"), "game.ico"),
         {"/k;v/kavrun.exe", {"-conf", odd + ".conf"}, "game.ico", true}},
        {"emulator with a program",
         programObjectSetup(emulatorWithProgram("/k", "C:\\MY GAME.EXE"), odd + ".ico"),
         {"/k/kavrun.exe", {"-c", "C:\\MY GAME.EXE"}, odd + ".ico", true}},
        {"command file", commandFileObjectSetup(odd + ".cmd"), {odd + ".cmd", {}, "", true}},
    };
    RecordedStarts recording;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Creation is expected to return no value, and the title holds a semicolon too.
        ASSERT_EQ(createDesktopObject("My; Game", c.setup), std::nullopt);
        const auto& object = os2::recordedObjects().back();
        EXPECT_EQ(object.className, "WPProgram");
        EXPECT_EQ(object.title, "My; Game");
        EXPECT_EQ(object.location, "<WP_DESKTOP>");
        EXPECT_EQ(object.flags, 2u);
        const auto setup = os2::parseProgramSetup(object.setup);
        EXPECT_EQ(setup.exeName, c.expected.exeName);
        EXPECT_EQ(setup.parameters, c.expected.parameters);
        EXPECT_EQ(setup.iconFile, c.expected.iconFile);
        // Every object is set up to start minimized.
        EXPECT_TRUE(setup.minimized);
    }
}
