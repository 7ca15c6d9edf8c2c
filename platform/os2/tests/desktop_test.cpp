#include <gtest/gtest.h>

#include <set>

#include "desktopentry.h"
#include "os2/desktop.h"
#include "os2/process.h"
#include "os2/record.h"
#include "os2/setupstring.h"
#include "tempdir.h"

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::waitForFile;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

// Records its arguments in $OUT, each in brackets.
const char* const kRecorder =
    "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$OUT.part\"; mv \"$OUT.part\" \"$OUT\"\n";

// The value of the first line that begins with key and '='.
std::string entryLine(const fs::path& file, const std::string& key) {
    const std::string text = readFile(file);
    const auto start = text.find("\n" + key + "=");
    if (start == std::string::npos) return "(none)";
    const auto from = start + key.size() + 2;
    return text.substr(from, text.find('\n', from) - from);
}

bool validates(const fs::path& file) { return os2::runProgram("desktop-file-validate", {file.string()}) == 0; }

class DesktopObjects : public ::testing::Test {
protected:
    HOBJECT create(const std::string& title, const std::string& setup, unsigned long flags = CO_UPDATEIFEXISTS) {
        return WinCreateObject("WPProgram", title, setup, "<WP_DESKTOP>", flags);
    }
    fs::path entry(const std::string& fileName) const { return desktop_ / fileName; }

    TempDir dir_;
    fs::path desktop_ = dir_ / "desk";
    ScopedEnv desktopDir_{"XDG_DESKTOP_DIR", desktop_.string()};
};

}  // namespace

TEST_F(DesktopObjects, HostileTitlesStayInTheFolderAndNeverShareAFile) {
    const struct { const char* name; std::string title, fileName, shown; } cases[] = {
        {"plain", "Game", "Game.desktop", "Game"},
        {"empty", "", "_.desktop", ""},
        {"climbs out", "../evil", "_2E_2E_2Fevil.desktop", "../evil"},
        {"hidden", ".hidden", "_2Ehidden.desktop", ".hidden"},
        {"underscore", "my_game", "my__game.desktop", "my_game"},
        {"looks escaped", "my_5Fgame", "my__5Fgame.desktop", "my_5Fgame"},
        {"unicode, blanks", " Spiel \xC3\xBC", "_20Spiel_20_C3_BC.desktop", "\\sSpiel \xC3\xBC"},
        {"line break, backslash", "two\nlines\\", "two_0Alines_5C.desktop", "two\\nlines\\\\"},
        {"not UTF-8", "\xFFx", "_FFx.desktop", "\xEF\xBF\xBDx"},
    };
    std::set<std::string> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(create(c.title, "EXENAME=/usr/bin/true"), 0u);
        ASSERT_TRUE(fs::exists(entry(c.fileName)));
        EXPECT_EQ(entryLine(entry(c.fileName), "Name"), c.shown);
        EXPECT_TRUE(validates(entry(c.fileName)));
        names.insert(c.fileName);
    }
    EXPECT_EQ(names.size(), std::size(cases));
    for (const auto& file : fs::directory_iterator(desktop_)) {
        const std::string name = file.path().stem().string();
        EXPECT_EQ(file.path().extension(), ".desktop");
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-"),
                  std::string::npos) << name;
    }
}

// The program's folder holds no '%': a GLib launcher looks for the program before it turns "%%"
// back into '%', so it would not find it (the command-file test shows "%%" in a path).
TEST_F(DesktopObjects, ExecQuotesEveryArgumentAndTheProgramGetsThemWhole) {
    const fs::path folder = dir_ / "we$ird `x` \"q\" back\\slash";
    fs::create_directory(folder);
    testsupport::writeScript(folder / "rec", kRecorder);
    const std::vector<std::string> arguments = {"-conf", "a b", "$HOME", "`id`", "100%", "\\", "\"", "x;y", "%f"};
    ASSERT_NE(create("Rec", "EXENAME=" + os2::setupValue((folder / "rec").string()) +
                                ";PARAMETERS=" + os2::setupParameters(arguments) + ";MINIMIZED=YES;"),
              0u);
    EXPECT_EQ(entryLine(entry("Rec.desktop"), "Exec"),
              "\"" + dir_.path().string() + "/we\\\\$ird \\\\`x\\\\` \\\\\"q\\\\\" back\\\\\\\\slash/rec\" \"-conf\" "
              "\"a b\" \"\\\\$HOME\" \"\\\\`id\\\\`\" \"100%%\" \"\\\\\\\\\" \"\\\\\"\" \"x;y\" \"%%f\"");
    EXPECT_TRUE(validates(entry("Rec.desktop")));

    if (!os2::findProgram("gio")) GTEST_SKIP() << "gio is not installed: the entry was not launched";
    ScopedEnv out("OUT", (dir_ / "out").string());
    ASSERT_EQ(os2::runProgram("gio", {"launch", entry("Rec.desktop").string()}), 0);
    EXPECT_EQ(waitForFile(dir_ / "out"), "[-conf][a b][$HOME][`id`][100%][\\][\"][x;y][%f]");
}

TEST_F(DesktopObjects, CommandFilesRunThroughCmdExeAndPathsBecomeAbsolute) {
    const fs::path old = fs::current_path();
    fs::current_path(dir_.path());
    const HOBJECT made = create("Cmd", "EXENAME=g 5%/kv.CMD;ICONFILE=game.ico;MINIMIZED=YES;");
    fs::current_path(old);
    ASSERT_NE(made, 0u);
    const fs::path cmd = fs::read_symlink("/proc/self/exe").parent_path() / "cmd.exe";
    EXPECT_EQ(entryLine(entry("Cmd.desktop"), "Exec"),
              "\"" + cmd.string() + "\" \"/c\" \"" + dir_.path().string() + "/g 5%%/kv.CMD\"");
    EXPECT_EQ(entryLine(entry("Cmd.desktop"), "Icon"), (dir_ / "game.ico").string());
}

TEST_F(DesktopObjects, ReplacesAnEntryOrRefusesWhatItCannotMake) {
    ASSERT_NE(create("Game", "EXENAME=/bin/a"), 0u);
    ASSERT_NE(create("Game", "EXENAME=/bin/b"), 0u);
    EXPECT_EQ(entryLine(entry("Game.desktop"), "Exec"), "\"/bin/b\"");

    std::string longTitle;
    for (int i = 0; i < 90; ++i) longTitle += "\xC3\xA9";
    const struct { const char* name; std::string className, title, setup, location; unsigned long flags; } refused[] = {
        {"another class", "WPFolder", "X", "EXENAME=/bin/a", "<WP_DESKTOP>", CO_UPDATEIFEXISTS},
        {"another place", "WPProgram", "X", "EXENAME=/bin/a", "<WP_NOWHERE>", CO_UPDATEIFEXISTS},
        {"no program", "WPProgram", "X", "PARAMETERS=a;", "<WP_DESKTOP>", CO_UPDATEIFEXISTS},
        {"path not UTF-8", "WPProgram", "X", "EXENAME=/bin/\xFF", "<WP_DESKTOP>", CO_UPDATEIFEXISTS},
        {"title too long for a file", "WPProgram", longTitle, "EXENAME=/bin/a", "<WP_DESKTOP>", CO_UPDATEIFEXISTS},
        {"exists, not to be replaced", "WPProgram", "Game", "EXENAME=/bin/c", "<WP_DESKTOP>", CO_FAILIFEXISTS},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WinCreateObject(c.className, c.title, c.setup, c.location, c.flags), 0u);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(desktop_), {}), 1);
    EXPECT_EQ(entryLine(entry("Game.desktop"), "Exec"), "\"/bin/b\"");
}

TEST(DesktopFolder, FromTheVariableElseTheUsersDirectoriesElseHome) {
    TempDir dir;
    fs::create_directories(dir / "config");
    writeFile(dir / "config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    ScopedEnv home("HOME", dir.path().string());
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    {
        ScopedEnv desktop("XDG_DESKTOP_DIR", "/elsewhere/desk");
        EXPECT_EQ(os2::desktopFolder(), "/elsewhere/desk");
    }
    ScopedEnv desktop("XDG_DESKTOP_DIR", "");
    if (os2::findProgram("xdg-user-dir")) {
        EXPECT_EQ(os2::desktopFolder(), dir / "Schreibtisch");
    }
    ScopedEnv path("PATH", "/nonexistent");
    EXPECT_EQ(os2::desktopFolder(), dir / "Desktop");
}

TEST(Recording, RecordsStartsAndObjectsInsteadOfMakingThem) {
    TempDir dir;
    ScopedEnv desktop("XDG_DESKTOP_DIR", (dir / "desk").string());
    os2::recordStarts(true);
    EXPECT_EQ(os2::startProgram("/no/such/kavrun.exe", {"-c", "a b"}, "/emu"), 1);
    EXPECT_EQ(os2::startProgram("cmd.exe", {"/k", "x.cmd"}), 2);
    EXPECT_EQ(WinCreateObject("WPProgram", "Game", "EXENAME=/x;", "<WP_DESKTOP>", CO_UPDATEIFEXISTS), 1u);
    ASSERT_EQ(os2::recordedStarts().size(), 2u);
    EXPECT_EQ(os2::recordedStarts()[0].program, "/no/such/kavrun.exe");
    EXPECT_EQ(os2::recordedStarts()[0].arguments, (std::vector<std::string>{"-c", "a b"}));
    EXPECT_EQ(os2::recordedStarts()[0].workingDir, "/emu");
    EXPECT_EQ(os2::recordedStarts()[1].workingDir, fs::current_path());
    ASSERT_EQ(os2::recordedObjects().size(), 1u);
    EXPECT_EQ(os2::recordedObjects()[0].setup, "EXENAME=/x;");
    EXPECT_FALSE(fs::exists(dir / "desk"));
    os2::recordStarts(false);
    EXPECT_TRUE(os2::recordedStarts().empty());
    EXPECT_FALSE(os2::startProgram("/no/such/kavrun.exe", {}));
}
