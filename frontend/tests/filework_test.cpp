/*
 * Tests loading and saving command files (.cmd) and settings files (.conf), whose text is split
 * over four parts: header, settings, autoexec and the lines after the end line. The FileWork
 * fixture holds a temporary folder, three BareEditor texts seeded from the constants below, the
 * after-end string and a ScriptedDialogue that records every message and question and answers Yes
 * or No as answerYes says. Each test builds EditorTexts from these, calls a save or load, then
 * checks the bytes on disk, the texts left in the editors and the exact messages and questions the
 * dialogue got.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bareeditor.h"
#include "logic/filework.h"
#include "tempdir.h"
#include "testdialogue.h"

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// The header ends with the KAVRUN_CONF marker and one line after it ("#x"); a save refuses a
// header without that line.
const std::string kHeader = "/* Game */\r\n'set temp=/t'\r\nKAVRUN_CONF\r\n#x\r\n";
// Holds no final line end, so loading it back gives these bytes plus "\r\n".
const std::string kSettings = "[sdl]\r\nfullscreen=true\r\n[autoexec]\r\n#";
const std::string kAutoexec = "# mount section\r\nMount C \"/G\"\r\n# end mount\r\n";
const std::string kCommandFile =
    "/* Game */\r\n'set temp=/t'\r\nKAVRUN_CONF\r\n#x\r\n[sdl]\r\nfullscreen=true\r\n[autoexec]\r\n#\r\n"
    "# mount section\r\nMount C \"/G\"\r\n# end mount\r\n#end */\r\n";

// Each test gets a fresh folder and fresh editors, so files and texts from one test never reach
// another.
class FileWork : public ::testing::Test {
protected:
    // The loads write through these into the fixture's own editors and afterEndLine, which is how
    // the tests see what a load produced.
    EditorTexts texts() { return {header.lines(), settings.lines(), autoexec.lines(), afterEndLine}; }
    std::string path(const char* name) const { return (dir / name).string(); }
    // A snapshot of all four texts, compared before and after a failed load to show nothing
    // changed.
    std::vector<std::string> allTexts() const {
        return {header.text(), settings.text(), autoexec.text(), afterEndLine};
    }

    TempDir dir;
    // Seeded so that saving the untouched texts writes kCommandFile.
    BareEditor header{kHeader}, settings{kSettings}, autoexec{kAutoexec};
    std::string afterEndLine;
    ScriptedDialogue dialogue;
};

// Returns the permission bits, setuid, setgid and sticky included, with the file type masked off;
// stat follows symlinks, and if it fails the zeroed struct gives 0.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

}  // namespace

// Lines after the end line stay after it: loaded apart from the texts, written back there.
TEST_F(FileWork, CommandFileRoundTrip) {
    // A name without an extension gets ".cmd" appended, a space in it is kept, and the path
    // actually written is returned.
    EXPECT_EQ(saveCommandFile(path("my game"), texts(), dialogue), path("my game.cmd"));
    EXPECT_EQ(readFile(dir / "my game.cmd"), kCommandFile);

    // Lines after the end line, with an empty line inside, which a load must keep byte for byte
    // apart from the autoexec.
    const std::string notes = "/* notes: disk 2 of 3 */\r\n\r\nsay 'x'\r\n";
    writeFile(dir / "notes.cmd", kCommandFile + notes);
    // Seeded with "old" so each check below proves the load replaced the text rather than
    // appending to it.
    BareEditor header2{"old"}, settings2{"old"}, autoexec2{"old"};
    std::string afterEndLine2 = "old";
    const EditorTexts loaded{header2.lines(), settings2.lines(), autoexec2.lines(), afterEndLine2};
    ASSERT_TRUE(loadCommandFile(path("my game.cmd"), loaded, dialogue));
    EXPECT_EQ(header2.text(), kHeader);
    EXPECT_EQ(settings2.text(), kSettings + "\r\n") << "every line ends with a line end";
    EXPECT_EQ(autoexec2.text(), kAutoexec);
    // A file with nothing after its end line empties afterEndLine instead of leaving "old".
    EXPECT_EQ(afterEndLine2, "");
    ASSERT_TRUE(loadCommandFile(path("notes.cmd"), loaded, dialogue));
    EXPECT_EQ(afterEndLine2, notes);
    // Saving the loaded texts puts the notes back after the end line, so the file comes out
    // exactly as it went in.
    ASSERT_TRUE(saveCommandFile(path("again"), loaded, dialogue));
    EXPECT_EQ(readFile(dir / "again.cmd"), kCommandFile + notes);
    EXPECT_TRUE(dialogue.messages.empty());
}

TEST_F(FileWork, SettingsFileRoundTrip) {
    // Only the last extension is swapped: "game.x.cmd" becomes "game.x.conf".
    EXPECT_EQ(saveSettingsFile(path("game.x.cmd"), texts(), dialogue), path("game.x.conf"));
    // A settings file holds the settings and autoexec only: no header and no end line.
    EXPECT_EQ(readFile(dir / "game.x.conf"),
              "[sdl]\r\nfullscreen=true\r\n[autoexec]\r\n#\r\n# mount section\r\nMount C \"/G\"\r\n# end "
              "mount\r\n");

    BareEditor settings2{"old"}, autoexec2{"old"};
    // The fixture's header stays in the texts so the check at the end can show a settings load
    // leaves it alone.
    const EditorTexts loaded{header.lines(), settings2.lines(), autoexec2.lines(), afterEndLine};
    // The load returns section flags; for this file mount is set and program is not.
    auto sections = loadSettingsFile(path("game.x.conf"), loaded, dialogue);
    ASSERT_TRUE(sections.has_value());
    EXPECT_TRUE(sections->mount);
    EXPECT_FALSE(sections->program);
    EXPECT_EQ(settings2.text(), kSettings + "\r\n") << "every line ends with a line end, nothing added";
    EXPECT_EQ(autoexec2.text(), kAutoexec);
    EXPECT_EQ(header.text(), kHeader);
    EXPECT_TRUE(saveSettingsFile(path("again"), loaded, dialogue));
    // A second save of the loaded texts reproduces the first file exactly.
    EXPECT_EQ(readFile(dir / "again.conf"), readFile(dir / "game.x.conf"));
}

// Every bad file fails both loads with its listed messages and leaves all four texts as they were.
TEST_F(FileWork, LoadFailuresShowTheirMessageAndKeepTheTexts) {
    const char* const kNulInLine5 = "Line 5 holds a NUL byte: the file is not loaded";
    writeFile(dir / "plain", "/* no marker */\r\n[kavrun]\r\n[autoexec]\r\n");
    // The file has the marker and [sdl], yet one line of 1 MiB plus one byte makes both loads
    // reject it as not their kind of file.
    writeFile(dir / "binary", "KAVRUN_CONF\n[sdl]\n" + std::string((1 << 20) + 1, '\x7f') + "\n");
    writeFile(dir / "nul", "KAVRUN_CONF\r\n#x\r\n[sdl]\r\n[midi]\r\nconfig=a\0b\r\n[autoexec]\r\n"s);
    fs::create_directory(dir / "folder");
    // A FIFO is refused as not a regular file, the same as a folder.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/proc/self/mem", dir / "unreadable");  // a regular file that fails on reading
    // Both loads report a failed open the same way, so each such case expects the same message
    // twice.
    const auto cannotOpen = [&](const char* file, const char* why) {
        const std::string message = "Can't open file\n" + path(file) + ": " + why;
        return std::vector<std::string>{message, message};
    };
    const struct {
        const char* name;
        const char* file;
        std::vector<std::string> messages;  // of the command-file load, then of the settings-file load
    } cases[] = {
        {"missing", "none.cmd", cannotOpen("none.cmd", "No such file or directory")},
        {"a folder", "folder", cannotOpen("folder", "not a regular file")},
        {"a FIFO", "fifo", cannotOpen("fifo", "not a regular file")},
        {"unreadable", "unreadable", cannotOpen("unreadable", "Input/output error")},
        {"neither marker nor [sdl]", "plain", {"Not a Kavrunloader file", "Not a Kavrun conf file"}},
        {"a line over 1 MiB", "binary", {"Not a Kavrunloader file", "Not a Kavrun conf file"}},
        {"a NUL byte", "nul", {kNulInLine5, kNulInLine5}},
    };
    // Taken once: no case may change any text, so every case compares against this one snapshot.
    const auto before = allTexts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so that only this file's two messages are compared.
        dialogue.messages.clear();
        EXPECT_FALSE(loadCommandFile(path(c.file), texts(), dialogue));
        EXPECT_FALSE(loadSettingsFile(path(c.file), texts(), dialogue).has_value());
        EXPECT_EQ(dialogue.messages, c.messages);
        EXPECT_EQ(allTexts(), before);
    }
}

// Every line reaches a text as the editor shows it: a lone CR breaks a line, a Ctrl-Z is a
// character except as the file's last byte, and a command file's end line ends the autoexec text:
// the lines after it are kept apart.
TEST_F(FileWork, CommandFileLoadTakesEveryLineUpToTheEndLine) {
    // Header is the marker and one line; settings run from [sdl] through the "#" line after
    // [autoexec], as the checks on header and settings below show.
    const std::string head = "KAVRUN_CONF\r\n#x\r\n[sdl]\r\n[autoexec]\r\n#\r\n";
    const struct {
        const char* name;
        std::string bytes, autoexec, afterEndLine;
    } cases[] = {
        {"Ctrl-Z inside",
         head + "echo a\x1a b\r\n\x1a\r\nc:\r\n#end */\r\n",
         "echo a\x1a b\r\n\x1a\r\nc:\r\n", ""},
        {"Ctrl-Z as the last byte", head + "c:\r\n#end */\r\n\x1a", "c:\r\n", ""},
        {"Ctrl-Z without an end line", head + "c:\r\n\x1a", "c:\r\n", ""},
        {"the end line ends the autoexec", head + "c:\r\n#END */\r\nd:\r\n", "c:\r\n", "d:\r\n"},
        {"lone CRs", "KAVRUN_CONF\r#x\r[sdl]\r[autoexec]\r#\rc:\rd:\r\n#end */\r", "c:\r\nd:\r\n", ""},
        {"an empty first line", head + "\r\n#end */\r\n", "\r\n", ""},
    };
    // The same editors are reused across cases, so each load must replace every text completely.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "g.cmd", c.bytes);
        ASSERT_TRUE(loadCommandFile(path("g.cmd"), texts(), dialogue));
        EXPECT_EQ(header.text(), "KAVRUN_CONF\r\n#x\r\n");
        EXPECT_EQ(settings.text(), "[sdl]\r\n[autoexec]\r\n#\r\n");
        EXPECT_EQ(autoexec.text(), c.autoexec);
        EXPECT_EQ(afterEndLine, c.afterEndLine);
    }
    // Checked once after all cases: no load here may show a message.
    EXPECT_TRUE(dialogue.messages.empty());
}

TEST_F(FileWork, SettingsFileLoadTakesEveryLineToTheFilesEnd) {
    const struct {
        const char* name;
        std::string bytes, settings, autoexec;
    } cases[] = {
        {"lines after an end line",
         "[sdl]\r\n[autoexec]\r\nc:\r\n#end */\r\nd:\r\n",
         "[sdl]\r\n[autoexec]\r\n",
         "c:\r\n#end */\r\nd:\r\n"},
        {"[sdl] after an end line", "#end */\r\n[sdl]\r\n", "#end */\r\n[sdl]\r\n", ""},
        {"Ctrl-Z inside and last",
         "[sdl]\r\n\x1a\r\n[autoexec]\r\nc:\x1a\r\nd:\r\n\x1a",
         "[sdl]\r\n\x1a\r\n[autoexec]\r\n",
         "c:\x1a\r\nd:\r\n"},
        {"lone CRs",
         "[sdl]\rfullscreen=true\r[cpu]\r[autoexec]\rc:\r",
         "[sdl]\r\nfullscreen=true\r\n[cpu]\r\n[autoexec]\r\n",
         "c:\r\n"},
    };
    // Each case rewrites g.conf and loads into the same editors, so each expectation holds whole
    // texts, not additions.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "g.conf", c.bytes);
        ASSERT_TRUE(loadSettingsFile(path("g.conf"), texts(), dialogue).has_value());
        EXPECT_EQ(settings.text(), c.settings);
        EXPECT_EQ(autoexec.text(), c.autoexec);
    }
    EXPECT_TRUE(dialogue.messages.empty());
}

// A lone CR is a line break in the editor, so the file gets one there, and a "*" before it and a
// "/" after it make no comment end.
TEST_F(FileWork, SavesWriteALoneCarriageReturnAsALineBreak) {
    // macSettings breaks only with a lone CR and has no final break; split puts "*" and "/" on
    // either side of a lone CR.
    BareEditor macSettings{"[sdl]fullscreen=true\r[autoexec]"}, split{"echo a*\r/b"};
    const EditorTexts lone{header.lines(), macSettings.lines(), split.lines(), afterEndLine};
    ASSERT_TRUE(saveSettingsFile(path("g"), lone, dialogue));
    // Each lone CR becomes CR LF, and the settings text gains a final CR LF before the autoexec
    // starts.
    EXPECT_EQ(readFile(dir / "g.conf"), "[sdl]fullscreen=true\r\n[autoexec]\r\necho a*\r\n/b\r\n");
    ASSERT_TRUE(saveCommandFile(path("g"), lone, dialogue));
    EXPECT_NE(readFile(dir / "g.cmd").find("[autoexec]\r\necho a*\r\n/b\r\n#end */\r\n"), std::string::npos);
    EXPECT_TRUE(dialogue.messages.empty());
}

// Runs No, then Yes; "g.cmd" is given with its extension and "g" without, and both are asked about
// under their full file names.
TEST_F(FileWork, OverwriteOnlyOnYes) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        writeFile(dir / "g.cmd", "old");
        writeFile(dir / "g.conf", "old");
        dialogue.answerYes = yes;
        dialogue.questions.clear();
        EXPECT_EQ(saveCommandFile(path("g.cmd"), texts(), dialogue).has_value(), yes);
        EXPECT_EQ(saveSettingsFile(path("g"), texts(), dialogue).has_value(), yes);
        EXPECT_EQ(dialogue.questions,
                  (std::vector<std::string>{"Overwrite existing file?\n" + path("g.cmd"),
                                            "Overwrite existing file?\n" + path("g.conf")}));
        // On No the old files keep "old"; on Yes both are replaced.
        EXPECT_EQ(readFile(dir / "g.cmd") == "old", !yes);
        EXPECT_EQ(readFile(dir / "g.conf") == "old", !yes);
    }
    dialogue.questions.clear();
    // Saving a name with no existing file goes ahead without any question.
    EXPECT_TRUE(saveSettingsFile(path("new"), texts(), dialogue));
    EXPECT_TRUE(dialogue.questions.empty()) << "no question for a new file";
}

TEST_F(FileWork, RefusedSaveWritesNothing) {
    // KAVRUN_CONF is the header's last line, leaving the one line the format needs after it
    // missing.
    BareEditor badHeader{"/* G */\r\nKAVRUN_CONF\r\n"};
    EXPECT_FALSE(
        saveCommandFile(path("g"), {badHeader.lines(), settings.lines(), autoexec.lines(), afterEndLine},
                        dialogue));
    BareEditor badSettings{"[sdl]\r\n/* x */"};
    // The temp save takes a folder and writes kv.cmd into it; a refused text stops it just as it
    // stops a named save.
    EXPECT_FALSE(saveTempCommandFile(dir.path().string(),
                                     {header.lines(), badSettings.lines(), autoexec.lines(), afterEndLine},
                                     dialogue));
    EXPECT_EQ(dialogue.messages, (std::vector<std::string>{"The Rexx text needs one line after KAVRUN_CONF",
                                                           "Text can't hold /* or */"}));
    EXPECT_TRUE(dialogue.questions.empty());
    // Both refusals come before any file is made, so the folder stays empty.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// cmd.exe's quotes only group: the header could not hand such a path to the loader whole.
TEST_F(FileWork, ACommandFilePathCannotHoldADoubleQuote) {
    // The quote may sit in a folder name or in the file name; either way the command-file saves
    // refuse the path.
    fs::create_directory(dir / "a\"b");
    EXPECT_FALSE(saveCommandFile(path("a\"b/game"), texts(), dialogue));
    EXPECT_FALSE(saveCommandFile(path("my \"game\""), texts(), dialogue));
    EXPECT_FALSE(saveTempCommandFile(path("a\"b"), texts(), dialogue));
    EXPECT_EQ(dialogue.messages, std::vector<std::string>(3, "Command file path can't hold a double quote"));
    EXPECT_TRUE(dialogue.questions.empty());
    // Only the folder a"b is left in dir: no file was created before the refusal.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
    EXPECT_TRUE(fs::is_empty(dir / "a\"b"));
    // A settings file has no such limit: the same path saves.
    EXPECT_TRUE(saveSettingsFile(path("a\"b/game"), texts(), dialogue)) << "the emulator takes it whole";
}

TEST_F(FileWork, FailedSaveKeepsTheOldFile) {
    writeFile(dir / "g.cmd", "old");
    // A folder named d.cmd stands where the save would put its file.
    fs::create_directory(dir / "d.cmd");
    // 65536 bytes, far more than the 4096-byte file-size limit set below.
    BareEditor bigAutoexec{std::string(1 << 16, 'x')};
    {
        // A real write error: the file may not grow past a few bytes while the save runs.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old {};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_FALSE(
            saveCommandFile(path("g"), {header.lines(), settings.lines(), bigAutoexec.lines(), afterEndLine},
                            dialogue));
        // No folder "g" exists, so kv.cmd cannot be made inside it.
        EXPECT_FALSE(saveTempCommandFile(path("g"), texts(), dialogue)) << "no such folder";
        ::setrlimit(RLIMIT_FSIZE, &old);
        // The limit and handler are put back before the checks below, which write files of their
        // own.
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_FALSE(saveSettingsFile(path("nowhere/g"), texts(), dialogue));
    EXPECT_FALSE(saveCommandFile(path("d"), texts(), dialogue)) << "a folder in the way";
    const std::string missing = ": No such file or directory";
    EXPECT_EQ(dialogue.messages, (std::vector<std::string>{
                                     "Can't open file\n" + path("g.cmd") + ": File too large",
                                     "Can't save temp file\n" + path("g/kv.cmd") + missing,
                                     "Can't open file\n" + path("nowhere/g.conf") + missing,
                                     "Can't open file\n" + path("d.cmd") + ": not a regular file",
                                 }));
    // The failed write left g.cmd's old bytes in place.
    EXPECT_EQ(readFile(dir / "g.cmd"), "old");
    EXPECT_TRUE(fs::is_directory(dir / "d.cmd"));
    // Only g.cmd and d.cmd remain: each failed save removed whatever file it had been writing.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2) << "no private file left";
}

TEST_F(FileWork, UserFilesKeepPermissionsAndFollowLinks) {
    // With umask 027 a new file gets 0666 minus 027, that is 0640, while an existing file keeps
    // its own mode.
    const mode_t oldMask = ::umask(027);
    writeFile(dir / "kept.cmd", "old");
    fs::permissions(dir / "kept.cmd", fs::perms(0604));
    writeFile(dir / "real.conf", "old");
    fs::create_symlink(dir / "real.conf", dir / "link.conf");
    ASSERT_TRUE(saveCommandFile(path("kept"), texts(), dialogue));
    ASSERT_TRUE(saveCommandFile(path("new"), texts(), dialogue));
    ASSERT_TRUE(saveSettingsFile(path("link"), texts(), dialogue));
    writeFile(dir / "linked.cmd", "old");
    // backup.cmd is a second name for the same file.
    fs::create_hard_link(dir / "linked.cmd", dir / "backup.cmd");
    ASSERT_TRUE(saveCommandFile(path("linked"), texts(), dialogue));
    // backup.cmd shows the new bytes, so the save wrote into the file both names share instead of
    // putting a new file under one of them.
    EXPECT_EQ(readFile(dir / "backup.cmd"), kCommandFile) << "a hard link kept";
    ::umask(oldMask);
    EXPECT_EQ(modeOf(dir / "kept.cmd"), 0604u);
    EXPECT_EQ(modeOf(dir / "new.cmd"), 0640u);
    // The link survives and its target got the new text.
    EXPECT_TRUE(fs::is_symlink(dir / "link.conf"));
    EXPECT_NE(readFile(dir / "real.conf"), "old");
}

TEST_F(FileWork, TempCommandFileReplacesAPlantedLink) {
    writeFile(dir / "victim", "mine");
    // kv.cmd starts as a symlink to another file in the folder.
    fs::create_symlink(dir / "victim", dir / "kv.cmd");
    // The temp save returns the path of kv.cmd in the given folder.
    EXPECT_EQ(saveTempCommandFile(dir.path().string(), texts(), dialogue), path("kv.cmd"));
    EXPECT_FALSE(fs::is_symlink(dir / "kv.cmd"));
    EXPECT_EQ(readFile(dir / "kv.cmd"), kCommandFile);
    // The link was replaced, not written through, so its target keeps "mine".
    EXPECT_EQ(readFile(dir / "victim"), "mine");
    EXPECT_EQ(modeOf(dir / "kv.cmd") & 077, 0u) << "private in a shared folder";
    EXPECT_TRUE(dialogue.questions.empty());
}

// In a sticky folder others may write, kv.cmd goes into the user's private subfolder; one that another
// user could have planted is refused by name, with nothing written into it or through it.
TEST_F(FileWork, TempCommandFileInASharedFolderGoesIntoAPrivateSubfolder) {
    // World-writable with the sticky bit set, the kind of folder where the save moves into a
    // per-user subfolder.
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    // The subfolder is named after the effective user id, as in kavrun-1000.
    const fs::path own = dir / ("kavrun-" + std::to_string(::geteuid()));
    EXPECT_EQ(saveTempCommandFile(dir.path().string(), texts(), dialogue), (own / "kv.cmd").string());
    EXPECT_EQ(readFile(own / "kv.cmd"), kCommandFile);
    EXPECT_EQ(modeOf(own), 0700u);
    EXPECT_TRUE(dialogue.messages.empty());

    // The subfolder is swapped for a symlink to another folder, which both calls refuse by its
    // name.
    fs::remove_all(own);
    fs::create_directory(dir / "elsewhere");
    fs::create_symlink(dir / "elsewhere", own);
    EXPECT_EQ(saveTempCommandFile(dir.path().string(), texts(), dialogue), std::nullopt);
    // checkTemporaryFolder gives the same reason under its own first line.
    EXPECT_FALSE(checkTemporaryFolder(dir.path().string(), dialogue)) << "as a current file's run needs it";
    const std::string why =
        "\n" + own.string() + ": a link, not a folder: set TEMP to a folder only you may write";
    EXPECT_EQ(dialogue.messages,
              (std::vector<std::string>{"Can't save temp file" + why, "Can't use temp folder" + why}));
    // Nothing was written through the link.
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}

// A run of a current file uses the folder its header sets, as the loader will get it, else the
// environment's; only the header holds REXX lines, and a file that is no command file has none.
TEST_F(FileWork, ARunUsesTheTemporaryDirectoryItsFileSetsElseTheEnvironments) {
    // Only a 'set temp=' line in the header counts, in any letter case; one in the settings, or in
    // a file that is no command file, is ignored.
    const std::string marker = "KAVRUN_CONF\r\n#\r\n", end = "#end */\r\n";
    const struct {
        const char* name;
        std::string file;
        std::string expected;
    } cases[] = {
        {"the header's line", kCommandFile, "/t"},
        {"in any letter case", "/* G */\r\n'SET TEMP=/Up'\r\n" + marker + "[sdl]\r\n" + end, "/Up"},
        {"no line", "/* G */\r\n" + marker + "[sdl]\r\n" + end, "/env"},
        {"a line in the settings is the emulator's",
         "/* G */\r\n" + marker + "[sdl]\r\n'set temp=/late'\r\n" + end, "/env"},
        {"no command file", "[sdl]\r\n'set temp=/t'\r\n", "/env"},
    };
    // Sets TEMP to /env, the value each case without a header line falls back to.
    testsupport::ScopedEnv temp("TEMP", "/env");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "run.cmd", c.file);
        EXPECT_EQ(runTemporaryDirectory(path("run.cmd")), c.expected);
    }
    // A file that cannot be read falls back to the environment too.
    EXPECT_EQ(runTemporaryDirectory(path("missing.cmd")), "/env");
}

TEST_F(FileWork, SavesUnderTheLongestNameTheFolderTakes) {
    // The folder's longest file name; with 255, base gets 250 characters, so "base.conf" is
    // exactly 255 and "base.cmd" 254.
    const auto longest = static_cast<std::size_t>(::pathconf(dir.path().c_str(), _PC_NAME_MAX));
    const std::string base(longest - std::string(".conf").size(), 'g');
    writeFile(dir / (base + ".cmd"), "old");
    EXPECT_EQ(saveCommandFile(path(base.c_str()), texts(), dialogue), path((base + ".cmd").c_str()));
    EXPECT_EQ(saveSettingsFile(path(base.c_str()), texts(), dialogue), path((base + ".conf").c_str()));
    EXPECT_EQ(readFile(dir / (base + ".cmd")), kCommandFile);
    EXPECT_TRUE(dialogue.messages.empty());
    // Only the two saved files remain: no working file with a longer name was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2) << "no private file left";
}

// A file the user may not write is not replaced, though its folder would allow it.
TEST_F(FileWork, ReadOnlyFilesAreNotReplaced) {
    for (const char* name : {"g.cmd", "g.conf"}) {
        writeFile(dir / name, "old");
        fs::permissions(dir / name, fs::perms(0444));
    }
    writeFile(dir / "real.cmd", "old");
    fs::permissions(dir / "real.cmd", fs::perms(0444));
    // The link's target is read-only too, so a save through the link must be refused as well.
    fs::create_symlink(dir / "real.cmd", dir / "link.cmd");
    EXPECT_FALSE(saveCommandFile(path("g"), texts(), dialogue));
    EXPECT_FALSE(saveSettingsFile(path("g"), texts(), dialogue));
    EXPECT_FALSE(saveCommandFile(path("link"), texts(), dialogue)) << "through a link";
    const std::string why = ": Permission denied";
    EXPECT_EQ(dialogue.messages,
              (std::vector<std::string>{"Can't open file\n" + path("g.cmd") + why,
                                        "Can't open file\n" + path("g.conf") + why,
                                        "Can't open file\n" + path("link.cmd") + why}));
    for (const char* name : {"g.cmd", "g.conf", "real.cmd"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readFile(dir / name), "old");
        EXPECT_EQ(modeOf(dir / name), 0444u);
    }
    // g.cmd, g.conf, real.cmd and link.cmd, and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 4) << "no private file left";
}

// GAME.CMD is the command file the user means: it is saved over, not beside, and its icon follows.
TEST_F(FileWork, ANameEndingInItsExtensionInAnyLetterCaseIsKeptAsTyped) {
    // The icon passed to the command-file save, which is copied beside it as the base name plus
    // ".ico".
    writeFile(dir / "mine.ico", "icon");
    const struct {
        const char* name;
        bool commandFile;
        const char* chosen;
        const char* written;
        const char* icon;
    } cases[] = {
        {"command file in capitals", true, "GAME.CMD", "GAME.CMD", "GAME.ico"},
        {"mixed case", true, "Doom.Cmd", "Doom.Cmd", "Doom.ico"},
        {"another extension", true, "keen.exe", "keen.cmd", "keen.ico"},
        {"settings file in capitals", false, "x.CONF", "x.CONF", nullptr},
        {"a command file's name for settings", false, "y.CMD", "y.conf", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / c.chosen, "old");
        const auto written = c.commandFile
                                 ? saveCommandFile(path(c.chosen), texts(), dialogue, path("mine.ico"))
                                 : saveSettingsFile(path(c.chosen), texts(), dialogue);
        EXPECT_EQ(written, path(c.written));
        if (c.icon) {
            EXPECT_EQ(readFile(dir / c.icon), "icon");
        }
    }
    // GAME.CMD itself got the new text, and no lower-case twin was created beside it.
    EXPECT_EQ(readFile(dir / "GAME.CMD"), kCommandFile);
    EXPECT_FALSE(fs::exists(dir / "GAME.cmd"));
    EXPECT_FALSE(fs::exists(dir / "x.conf"));
}

// One question names every file a save replaces, the icon beside the command file included; No
// leaves them all. An icon that is the same, or one the user may not write, is no question.
TEST_F(FileWork, TheOverwriteQuestionNamesEachFileItWouldReplace) {
    // same.ico has the same bytes as mine.ico, so copying the icon over it changes nothing and
    // needs no question.
    writeFile(dir / "mine.ico", "doom's icon");
    writeFile(dir / "same.ico", "doom's icon");
    writeFile(dir / "locked.ico", "locked icon");
    // A read-only icon is neither named in the question nor replaced.
    fs::permissions(dir / "locked.ico", fs::perms(0444));
    // The link points at a file that does not exist yet; it is still named as a file the save
    // would replace.
    fs::create_symlink("made/there.cmd", dir / "dangling.cmd");
    fs::create_directory(dir / "made");
    const struct {
        const char* name;
        const char* chosen;
        std::vector<std::string> existing;  // created before the save, "old" in each
        std::vector<std::string> named;     // in the question, after its first line
        const char* iconLeft;               // the icon beside, as the save leaves it
    } cases[] = {
        {"the command file", "a", {"a.cmd"}, {"a.cmd"}, "doom's icon"},
        {"another icon only", "keen", {"keen.ico"}, {"keen.ico"}, "doom's icon"},
        {"both", "both", {"both.cmd", "both.ico"}, {"both.cmd", "both.ico"}, "doom's icon"},
        {"the same icon", "same", {"same.cmd"}, {"same.cmd"}, "doom's icon"},
        {"a read-only icon", "locked", {"locked.cmd"}, {"locked.cmd"}, "locked icon"},
        {"a link to nothing", "dangling", {}, {"dangling.cmd"}, "doom's icon"},
    };
    // The No pass runs first; on No nothing is replaced, so the Yes pass sees the same files.
    for (bool yes : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (yes ? ", Yes" : ", No"));
            // Each existing file is reset to "old" so that after No it can be checked unchanged.
            for (const std::string& name : c.existing) writeFile(dir / name, "old");
            dialogue.questions.clear();
            dialogue.answerYes = yes;
            const auto written = saveCommandFile(path(c.chosen), texts(), dialogue, path("mine.ico"));
            std::string question = "Overwrite existing file?";
            // The question is the first line plus one line per named file, in the order listed.
            for (const std::string& name : c.named) question += "\n" + path(name.c_str());
            const bool asked = !c.named.empty();
            EXPECT_EQ(dialogue.questions, std::vector<std::string>(asked ? 1 : 0, question));
            // A save goes ahead on Yes or when nothing needed asking.
            EXPECT_EQ(written.has_value(), yes || !asked);
            if (yes || !asked) {
                EXPECT_EQ(readFile(dir / (std::string(c.chosen) + ".ico")), c.iconLeft);
            } else {
                for (const std::string& name : c.existing) EXPECT_EQ(readFile(dir / name), "old");
            }
        }
        // No leaves the link's target uncreated; Yes makes it.
        EXPECT_EQ(fs::exists(dir / "made/there.cmd"), yes);
    }
    EXPECT_EQ(readFile(dir / "made/there.cmd"), kCommandFile) << "Yes created the link's target";
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.cmd"));
    // The read-only icon kept its mode through both passes.
    EXPECT_EQ(modeOf(dir / "locked.ico"), 0444u);
}
