// The icon copied beside a command file: a copy that fails is told, with the system's reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "bareeditor.h"
#include "childsteps.h"
#include "logic/filework.h"
#include "logic/icons.h"
#include "tempdir.h"
#include "testdialogue.h"

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kIconSize = 200000;  // far more than the disk holds

// The icon file goes beside the command file on a disk with room for the command file only. The
// disk lives in a child process; what the steps told comes back in a file beside it.
TEST(IconCopy, ACopyThatFailsSaysSoAndWhy) {
    TempDir dir;
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    writeFile(dir / "big.ico", std::string(kIconSize, 'i'));
    const std::string icon = (dir / "big.ico").string(), commandFile = (disk / "game.cmd").string();
    BareEditor header{"/* Game */\r\nKAVRUN_CONF\r\n#\r\n"}, settings{"[autoexec]\r\n"}, autoexec{"c:\r\n"};
    std::string afterEndLine;
    const struct {
        const char* name;
        std::function<void(Dialogue&)> copy;
    } cases[] = {
        {"Save",
         [&](Dialogue& dialogue) {
             saveCommandFile(commandFile, {header.lines(), settings.lines(), autoexec.lines(), afterEndLine},
                             dialogue, icon);
         }},
        {"Load Icon", [&](Dialogue& dialogue) { placeIconBeside(icon, commandFile, dialogue); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / "told");
        const int status = testsupport::onSmallDisk(disk, "64k", [&] {
            ScriptedDialogue dialogue;
            c.copy(dialogue);
            writeFile(dir / "told", toldInOne(dialogue.messages));
            return fs::exists(disk / "game.ico") ? 1 : 0;
        });
        if (status == testsupport::kSkipped) GTEST_SKIP() << "no private mount namespace with a tmpfs here";
        EXPECT_EQ(status, 0) << "an icon was left on the full disk";
        const std::string target = (disk / "game.ico").string();
        const std::string why = "Icon not copied\n" + target + ": No space left on device";
        EXPECT_EQ(readFile(dir / "told"), toldInOne({why}));
    }
}

}  // namespace
