/*
 * Tests the desktop entries WinCreateObject writes, through a fixture that points XDG_DESKTOP_DIR
 * at a fresh temporary folder so every entry lands in dir_/desk. Tests read keys back with
 * entryLine and check whole files with desktop-file-validate. Where gio is installed, a test
 * launches an entry and reads what a recording script wrote. Further tests cover how the desktop
 * folder is chosen and the recording mode, which lists starts and objects instead of making them.
 */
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
    // Searching for a newline before the key means "Name" never matches a "Name[de]=" line, and a
    // key on the file's very first line is never found.
    const auto start = text.find("\n" + key + "=");
    if (start == std::string::npos) return "(none)";
    // The value starts after the newline, the key and the '=': for "Exec", from is start + 6.
    // Without a later newline, find gives npos and substr takes the rest of the text.
    const auto from = start + key.size() + 2;
    return text.substr(from, text.find('\n', from) - from);
}

// An entry counts as valid only when desktop-file-validate exits with status 0.
bool validates(const fs::path& file) { return os2::runProgram("desktop-file-validate", {file.string()}) == 0; }

class DesktopObjects : public ::testing::Test {
protected:
    // Every object is a WPProgram on <WP_DESKTOP>. The default CO_UPDATEIFEXISTS lets a test make
    // the same title again and have its entry updated.
    HOBJECT create(const std::string& title, const std::string& setup, unsigned long flags = CO_UPDATEIFEXISTS) {
        return WinCreateObject("WPProgram", title, setup, "<WP_DESKTOP>", flags);
    }
    fs::path entry(const std::string& fileName) const { return desktop_ / fileName; }

    // Member order matters: dir_ must exist before desktop_ is made from it, and desktop_ before
    // desktopDir_ puts it into XDG_DESKTOP_DIR.
    TempDir dir_;
    fs::path desktop_ = dir_ / "desk";
    ScopedEnv desktopDir_{"XDG_DESKTOP_DIR", desktop_.string()};
};

}  // namespace

TEST_F(DesktopObjects, HostileTitlesStayInTheFolderAndNeverShareAFile) {
    // File names escape bytes such as '.', '/', blanks, control characters and non-ASCII ones as
    // '_' and two hex digits, double a literal '_', and give "_" for an empty title. Name keeps
    // the title, with a leading blank as \s, a line break as \n, a backslash doubled, and a byte
    // that is not UTF-8 replaced by U+FFFD.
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
    // Collecting the names shows that the nine titles map to nine different files.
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
    // Every file in the folder, not just the expected ones, must end in .desktop and have a stem
    // of only ASCII letters, digits, '_' and '-'. No title can therefore put a separator or a dot
    // into a name.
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
    // The folder name holds '$', backquotes, double quotes and a backslash, each of which must be
    // escaped inside a quoted Exec argument.
    const fs::path folder = dir_ / "we$ird `x` \"q\" back\\slash";
    fs::create_directory(folder);
    testsupport::writeScript(folder / "rec", kRecorder);
    // Each argument is one that a shell or an Exec line would change: blanks, '$', backquotes,
    // '%', the field code %f, a lone backslash or quote, and ';', which also separates values in a
    // setup string.
    const std::vector<std::string> arguments = {"-conf", "a b", "$HOME", "`id`", "100%", "\\", "\"", "x;y", "%f"};
    ASSERT_NE(create("Rec", "EXENAME=" + os2::setupValue((folder / "rec").string()) +
                                ";PARAMETERS=" + os2::setupParameters(arguments) + ";MINIMIZED=YES;"),
              0u);
    // Every argument is quoted. Inside quotes, '$', '`', '"' and '\' get a backslash, and then
    // each backslash is doubled again by the entry's string escaping, so $HOME appears as \\$HOME.
    // Every '%' is doubled, so %f is no field code.
    EXPECT_EQ(entryLine(entry("Rec.desktop"), "Exec"),
              "\"" + dir_.path().string() + "/we\\\\$ird \\\\`x\\\\` \\\\\"q\\\\\" back\\\\\\\\slash/rec\" \"-conf\" "
              "\"a b\" \"\\\\$HOME\" \"\\\\`id\\\\`\" \"100%%\" \"\\\\\\\\\" \"\\\\\"\" \"x;y\" \"%%f\"");
    EXPECT_TRUE(validates(entry("Rec.desktop")));

    // Without gio the test ends here, marked skipped, after the text checks above.
    if (!os2::findProgram("gio")) GTEST_SKIP() << "gio is not installed: the entry was not launched";
    ScopedEnv out("OUT", (dir_ / "out").string());
    ASSERT_EQ(os2::runProgram("gio", {"launch", entry("Rec.desktop").string()}), 0);
    // The recorder writes $OUT.part and then renames it, so waitForFile sees only a complete file.
    // The brackets show that each argument arrived whole and unchanged.
    EXPECT_EQ(waitForFile(dir_ / "out"), "[-conf][a b][$HOME][`id`][100%][\\][\"][x;y][%f]");
}

TEST_F(DesktopObjects, CommandFilesRunThroughCmdExeAndPathsBecomeAbsolute) {
    const fs::path old = fs::current_path();
    // The working directory is switched so that the relative EXENAME and ICONFILE resolve against
    // dir_. It is restored before the assertion, so a failing ASSERT cannot leave it changed.
    fs::current_path(dir_.path());
    writeFile(dir_ / "game.ico", "icon");
    // The relative path holds a blank and a '%', and its extension is in capitals.
    const HOBJECT made = create("Cmd", "EXENAME=g 5%/kv.CMD;ICONFILE=game.ico;MINIMIZED=YES;");
    fs::current_path(old);
    ASSERT_NE(made, 0u);
    // cmd.exe is expected beside the running test binary, found through /proc/self/exe. The
    // command file becomes its argument after "/c", made absolute, with its '%' doubled.
    const fs::path cmd = fs::read_symlink("/proc/self/exe").parent_path() / "cmd.exe";
    EXPECT_EQ(entryLine(entry("Cmd.desktop"), "Exec"),
              "\"" + cmd.string() + "\" \"/c\" \"" + dir_.path().string() + "/g 5%%/kv.CMD\"");
    EXPECT_EQ(entryLine(entry("Cmd.desktop"), "Icon"), (dir_ / "game.ico").string());
}

TEST_F(DesktopObjects, UpdatesTheEntryForTheSameTargetOrRefusesWhatItCannotMake) {
    ASSERT_NE(create("Game", "EXENAME=/bin/b"), 0u);

    std::string longTitle;
    // The title is 90 two-byte characters, 180 bytes in all. Each non-ASCII byte becomes three
    // characters in the file name, so the name would exceed 540 bytes, beyond the common 255-byte
    // limit on a name.
    for (int i = 0; i < 90; ++i) longTitle += "\xC3\xA9";
    const struct { const char* name; std::string className, title, setup, location; unsigned long flags; } refused[] = {
        {"another class", "WPFolder", "X", "EXENAME=/bin/a", "<WP_DESKTOP>", CO_UPDATEIFEXISTS},
        {"another place", "WPProgram", "X", "EXENAME=/bin/a", "<WP_NOWHERE>", CO_UPDATEIFEXISTS},
        {"no program", "WPProgram", "X", "PARAMETERS=a;", "<WP_DESKTOP>", CO_UPDATEIFEXISTS},
        {"path not UTF-8", "WPProgram", "X", "EXENAME=/bin/\xFF", "<WP_DESKTOP>", CO_UPDATEIFEXISTS},
        {"title too long for a file", "WPProgram", longTitle, "EXENAME=/bin/a", "<WP_DESKTOP>", CO_UPDATEIFEXISTS},
        {"exists, not to be replaced", "WPProgram", "Game", "EXENAME=/bin/b", "<WP_DESKTOP>",
         CO_FAILIFEXISTS},
    };
    // Each refusal gives the null handle 0 and leaves a reason in lastObjectError.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WinCreateObject(c.className, c.title, c.setup, c.location, c.flags), 0u);
        EXPECT_FALSE(os2::lastObjectError().empty());
    }
    // The non-UTF-8 case is repeated alone so its exact reason can be checked.
    EXPECT_EQ(WinCreateObject("WPProgram", "X", "EXENAME=/bin/\xFF", "<WP_DESKTOP>", CO_UPDATEIFEXISTS), 0u);
    EXPECT_EQ(os2::lastObjectError(), "a path in it is not UTF-8, which a desktop entry must be");
    // Only Game.desktop remains: no refused case left a file behind, and the CO_FAILIFEXISTS
    // attempt kept the Exec that the first create wrote.
    EXPECT_EQ(std::distance(fs::directory_iterator(desktop_), {}), 1);
    EXPECT_EQ(entryLine(entry("Game.desktop"), "Exec"), "\"/bin/b\"");
}

// Three objects of one name for three starts are three entries; making one again updates its own,
// and an entry of that name that is not ours stays as it is.
TEST_F(DesktopObjects, AnEntryForAnotherTargetIsNeverReplaced) {
    fs::create_directories(desktop_);
    // This file is made by hand and is not an entry of ours, so the numbering must pass over it.
    writeFile(entry("Game_-2.desktop"), "[Desktop Entry]\nExec=theirs\n");
    // /bin/a takes Game.desktop. /bin/b finds Game_-2 foreign and takes Game_-3, and /bin/c takes
    // Game_-4. The second /bin/b finds its own entry in Game_-3 and updates it, so the folder ends
    // with four files.
    for (const char* program : {"/bin/a", "/bin/b", "/bin/c", "/bin/b"}) {
        SCOPED_TRACE(program);
        ASSERT_NE(create("Game", std::string("EXENAME=") + program), 0u);
        EXPECT_TRUE(os2::lastObjectError().empty());
    }
    EXPECT_EQ(entryLine(entry("Game.desktop"), "Exec"), "\"/bin/a\"");
    EXPECT_EQ(readFile(entry("Game_-2.desktop")), "[Desktop Entry]\nExec=theirs\n");
    EXPECT_EQ(entryLine(entry("Game_-3.desktop"), "Exec"), "\"/bin/b\"");
    EXPECT_EQ(entryLine(entry("Game_-4.desktop"), "Exec"), "\"/bin/c\"");
    EXPECT_EQ(std::distance(fs::directory_iterator(desktop_), {}), 4);
    // With a number, desktopFileName gives a copy's name. A title that already looks like a copy's
    // has its '_' doubled, so it never gives that name.
    EXPECT_EQ(os2::desktopFileName("Game", 3), "Game_-3.desktop");
    EXPECT_EQ(os2::desktopFileName("Game_-3"), "Game__-3.desktop") << "no title gives a copy's name";
}

// A user who keeps the entry elsewhere and adds to it keeps it: making the object again changes only
// the keys made here, of its own group, through the link, and leaves the mode. An icon is set only
// where there is one; a key that is gone comes back at the end of the group, and a text without the
// group gets one at its end.
TEST_F(DesktopObjects, MakingAnObjectAgainUpdatesOnlyItsOwnKeysThroughALink) {
    writeFile(dir_ / "game.ico", "icon");
    const std::string icon = (dir_ / "game.ico").string();
    const std::string action = "\n[Desktop Action setup]\nName=Setup\nExec=/bin/setup\n";
    // The first case updates Name and Icon in place and keeps the other keys and the action group.
    // The second keeps the Icon, because no ICONFILE is given, and rewrites Type in place. It also
    // appends the missing Name at the end of its group, before the action group. The third appends
    // a whole group after the text, which has no final newline.
    const struct {
        const char* name;
        std::string setup, edited, updated;
    } cases[] = {
        {"an icon of its own",
         "EXENAME=/bin/a;ICONFILE=" + icon + ";",
         "[Desktop Entry]\nType=Application\nName=Old\nComment=Keen, disk 2\nExec=\"/bin/a\"\n"
         "Icon=/pics/keen.png\nTerminal=true\nName[de]=Spiel\n" + action,
         "[Desktop Entry]\nType=Application\nName=Game\nComment=Keen, disk 2\nExec=\"/bin/a\"\n"
         "Icon=" + icon + "\nTerminal=true\nName[de]=Spiel\n" + action},
        {"no icon, keys gone",
         "EXENAME=/bin/a;",
         "# mine\n[Desktop Entry]\nExec=\"/bin/a\"\nIcon=/pics/keen.png\nType=Link\n" + action,
         "# mine\n[Desktop Entry]\nExec=\"/bin/a\"\nIcon=/pics/keen.png\nType=Application\nName=Game\n" +
             action},
        {"no group of its own", "EXENAME=/bin/a;", "Exec=\"/bin/a\"",
         "Exec=\"/bin/a\"\n[Desktop Entry]\nType=Application\nName=Game\nExec=\"/bin/a\""},
    };
    fs::create_directories(dir_ / "mine");
    fs::create_directories(desktop_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(entry("Game.desktop"));
        writeFile(dir_ / "mine/game.desktop", c.edited);
        // An unusual mode like 0700 shows afterwards whether the rewrite kept the file's own mode.
        fs::permissions(dir_ / "mine/game.desktop", fs::perms(0700));
        // The desktop folder holds only a link into dir_/mine, so the update has to write through
        // it and leave the link in place.
        fs::create_symlink(dir_ / "mine/game.desktop", entry("Game.desktop"));
        ASSERT_NE(create("Game", c.setup), 0u);
        EXPECT_TRUE(fs::is_symlink(entry("Game.desktop")));
        EXPECT_EQ(readFile(dir_ / "mine/game.desktop"), c.updated);
        EXPECT_EQ(fs::status(dir_ / "mine/game.desktop").permissions(), fs::perms(0700));
    }
    // Each case removes the link before making its own, so one entry remains at the end.
    EXPECT_EQ(std::distance(fs::directory_iterator(desktop_), {}), 1);
}

// A read-only entry is the user's to keep: made again as it is, it stays; changed, it is refused.
TEST_F(DesktopObjects, AnEntryTheUserMayNotWriteIsUpdatedOnlyWhenNothingChanges) {
    // The icon must exist, or it would not be named and the second remake would change nothing.
    writeFile(dir_ / "game.ico", "icon");
    ASSERT_NE(create("Game", "EXENAME=/bin/a;"), 0u);
    const std::string made = readFile(entry("Game.desktop"));
    // With the entry made read-only, a remake that produces the same text succeeds, and one that
    // adds an icon is refused.
    fs::permissions(entry("Game.desktop"), fs::perms(0444));
    EXPECT_NE(create("Game", "EXENAME=/bin/a;"), 0u);
    EXPECT_EQ(create("Game", "EXENAME=/bin/a;ICONFILE=" + (dir_ / "game.ico").string() + ";"), 0u);
    EXPECT_EQ(os2::lastObjectError(), "its entry " + entry("Game.desktop").string() + " cannot be rewritten")
        << "the icon would change it";
    EXPECT_EQ(readFile(entry("Game.desktop")), made);
}

// An entry names an icon only where that file is there; a command file without ICONFILE shows the
// icon beside it, found under its base name in any letter case of its extension.
TEST_F(DesktopObjects, EntriesNameOnlyIconsThatAreThere) {
    // GAME.CMD differs from its icon GAME.ico in the letter case of the extension; plain.cmd has
    // no icon beside it.
    writeFile(dir_ / "GAME.CMD", "");
    writeFile(dir_ / "GAME.ico", "icon");
    writeFile(dir_ / "plain.cmd", "");
    writeFile(dir_ / "chosen.ico", "icon");
    const std::string at = dir_.path().string() + "/";
    const struct { const char* name; std::string setup, icon; } cases[] = {
        {"icon beside the command file", "EXENAME=" + at + "GAME.CMD;", at + "GAME.ico"},
        {"no icon beside", "EXENAME=" + at + "plain.cmd;", "(none)"},
        {"the chosen icon", "EXENAME=/bin/a;ICONFILE=" + at + "chosen.ico;", at + "chosen.ico"},
        {"a chosen icon that is not there", "EXENAME=/bin/a;ICONFILE=" + at + "gone.ico;", "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(create(c.name, c.setup), 0u);
        // The case name is the title, so desktopFileName supplies its escaped file name rather
        // than the test spelling it out.
        EXPECT_EQ(entryLine(entry(*os2::desktopFileName(c.name)), "Icon"), c.icon);
    }
}

// The folder comes from XDG_DESKTOP_DIR when it is set and not empty. Otherwise it comes from
// xdg-user-dir, which reads user-dirs.dirs under XDG_CONFIG_HOME and expands $HOME. Failing both,
// it is $HOME/Desktop.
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
    // An empty variable counts as unset, so the lookup moves on to the next source.
    ScopedEnv desktop("XDG_DESKTOP_DIR", "");
    // The user-dirs step is checked only where xdg-user-dir is installed.
    if (os2::findProgram("xdg-user-dir")) {
        EXPECT_EQ(os2::desktopFolder(), dir / "Schreibtisch");
    }
    // With PATH pointing at a folder that does not exist, xdg-user-dir cannot be found, which
    // leaves only the fallback under HOME.
    ScopedEnv path("PATH", "/nonexistent");
    EXPECT_EQ(os2::desktopFolder(), dir / "Desktop");
}

TEST(Recording, RecordsStartsAndObjectsInsteadOfMakingThem) {
    TempDir dir;
    ScopedEnv desktop("XDG_DESKTOP_DIR", (dir / "desk").string());
    os2::recordStarts(true);
    // While recording, starts are numbered 1 and 2 in order, and the program need not exist.
    EXPECT_EQ(os2::startProgram("/no/such/kavrun.exe", {"-c", "a b"}, "/emu"), 1);
    EXPECT_EQ(os2::startProgram("cmd.exe", {"/k", "x.cmd"}), 2);
    // The object is recorded with handle 1 and its setup string, and nothing is written to the
    // desktop folder.
    EXPECT_EQ(WinCreateObject("WPProgram", "Game", "EXENAME=/x;", "<WP_DESKTOP>", CO_UPDATEIFEXISTS), 1u);
    ASSERT_EQ(os2::recordedStarts().size(), 2u);
    EXPECT_EQ(os2::recordedStarts()[0].program, "/no/such/kavrun.exe");
    EXPECT_EQ(os2::recordedStarts()[0].arguments, (std::vector<std::string>{"-c", "a b"}));
    EXPECT_EQ(os2::recordedStarts()[0].workingDir, "/emu");
    // A start given no working folder is recorded with the current one.
    EXPECT_EQ(os2::recordedStarts()[1].workingDir, fs::current_path());
    ASSERT_EQ(os2::recordedObjects().size(), 1u);
    EXPECT_EQ(os2::recordedObjects()[0].setup, "EXENAME=/x;");
    EXPECT_FALSE(fs::exists(dir / "desk"));
    os2::recordStarts(false);
    // Turning recording off clears the recorded starts, and the missing program then really fails
    // to start.
    EXPECT_TRUE(os2::recordedStarts().empty());
    EXPECT_FALSE(os2::startProgram("/no/such/kavrun.exe", {}));
}
