// A save that fails says why: "Can't open file", then the file and the system's reason; the old
// file stays whole and nothing is left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <unistd.h>

#include "bareeditor.h"
#include "childsteps.h"
#include "logic/filework.h"
#include "tempdir.h"
#include "testdialogue.h"

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody: root passes every access check
const std::string kOld = "old content";  // the file the save would replace

// Where the save goes wrong.
enum class Setting { fullDisk, readOnlyFile, readOnlyFolder };

// Runs the steps in a child process, which may mount a small disk of its own over the target's
// folder or become another user, with the old file (but in a read-only folder) put there first.
int inSetting(Setting setting, const fs::path& target, const std::function<int()>& steps) {
    const fs::path folder = target.parent_path();
    switch (setting) {
    case Setting::fullDisk:
        return testsupport::onSmallDisk(folder, "64k", [&] {
            writeFile(target, kOld);
            testsupport::fillUp(folder / "filler");
            return steps();
        });
    case Setting::readOnlyFile:
        return testsupport::inChild([&] {
            writeFile(target, kOld);
            fs::permissions(target, fs::perms(0444));
            return steps();
        });
    case Setting::readOnlyFolder:
        return testsupport::inChild([&] {
            fs::permissions(folder, fs::perms(0555));
            if (::geteuid() == 0 && (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0))
                return testsupport::kSkipped;
            return steps();
        });
    }
    return testsupport::kSkipped;
}

// Every file in the folder with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().string()] = readFile(entry);
    return files;
}

using SaveFunction = std::optional<std::string> (*)(const std::string&, const EditorTexts&, Dialogue&);

std::optional<std::string> saveCommand(const std::string& path, const EditorTexts& texts,
                                       Dialogue& dialogue) {
    return saveCommandFile(path, texts, dialogue);
}

TEST(SaveFailure, SaysWhichFileAndWhyAndKeepsTheOldFile) {
    const struct {
        const char* name;
        Setting setting;
        std::string why;
    } cases[] = {
        {"full disk", Setting::fullDisk, "No space left on device"},
        {"read-only file", Setting::readOnlyFile, "Permission denied"},
        {"read-only folder", Setting::readOnlyFolder, "Permission denied"},
    };
    const struct {
        const char* name;
        const char* extension;
        SaveFunction save;
    } saves[] = {{"Save", ".cmd", saveCommand}, {"Save Conf", ".conf", saveSettingsFile}};
    BareEditor header{"/* Game */\r\nKAVRUN_CONF\r\n#\r\n"}, settings{"[sdl]\r\n[autoexec]\r\n"},
        autoexec{"c:\r\n"};
    std::string afterEndLine;
    const EditorTexts texts{header.lines(), settings.lines(), autoexec.lines(), afterEndLine};
    for (const auto& c : cases) {
        for (const auto& save : saves) {
            SCOPED_TRACE(std::string(c.name) + ", " + save.name);
            TempDir dir;
            fs::permissions(dir.path(), fs::perms(0755));  // another user passes through to the folder
            writeFile(dir / "told", "");
            fs::permissions(dir / "told", fs::perms(0666));
            const fs::path folder = dir / "folder", target = folder / (std::string("game") + save.extension);
            fs::create_directory(folder);
            const int status = inSetting(c.setting, target, [&] {
                const auto before = filesIn(folder);
                ScriptedDialogue dialogue;
                const bool saved = save.save((folder / "game").string(), texts, dialogue).has_value();
                writeFile(dir / "told", toldInOne(dialogue.messages));
                return saved ? 1 : filesIn(folder) != before ? 2 : 0;
            });
            if (status == testsupport::kSkipped) GTEST_SKIP() << "cannot set up " << c.name << " here";
            EXPECT_EQ(status, 0) << "1: the save said it succeeded, 2: the folder changed";
            const std::string told = "Can't open file\n" + target.string() + ": " + c.why;
            EXPECT_EQ(readFile(dir / "told"), toldInOne({told}));
        }
    }
}

}  // namespace
