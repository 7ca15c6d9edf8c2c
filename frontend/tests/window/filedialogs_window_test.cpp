// Names typed into kvfront's file dialogs, as a user types them: a save writes the file named,
// in the folder the chooser shows.
#include "kvfrontsession.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int kOnTheFrame = -1, kProgramPage = 0, kImpExpPage = 1, kAutoexecPage = 6;
const int kSave[] = {197 + 30, 523 + 14};
const int kLoadProgram[] = {315 + 67, 227 + 14};
const int kAutoexecSaveAsDefault[] = {166 + 74, 377 + 14};
const int kSaveConf[] = {280 + 52, 66 + 14};
const int kChooserOk[] = {313 + 42, 345 + 12};  // while the OK button keeps its default label

class FileDialogsWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

TEST_F(FileDialogsWindow, ASaveWritesTheTypedNameInTheFolderShown) {
    const struct {
        const char* name;
        int page;
        const int* button;
        const char* title;
        const char* typed;
        bool okButton;        // closed by the OK button, else by Enter
        const char* written;  // in the work folder
    } cases[] = {
        {"Save cmd file, a bare name", kOnTheFrame, kSave, "^Save cmd file$", "keen", false, "keen.cmd"},
        {"Save Conf, a relative path", kImpExpPage, kSaveConf, "^Save As$", "sub/mine", true,
         "sub/mine.conf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KvfrontSession kvfront;
        std::filesystem::create_directory(kvfront.work() / "sub");
        if (c.page == kOnTheFrame) {
            kvfront.clickFrame(c.button[0], c.button[1]);
        } else {
            kvfront.turnTo(c.page);
            kvfront.clickPage(c.button[0], c.button[1]);
        }
        ASSERT_TRUE(kvfront.waitForWindow(c.title));
        kvfront.typeTo(c.title, c.typed);
        if (c.okButton) kvfront.clickIn(c.title, kChooserOk[0], kChooserOk[1]);
        else kvfront.keyTo(c.title, "Return");
        const std::filesystem::path written = kvfront.work() / c.written;
        EXPECT_TRUE(kvfront.waitUntil([&] { return std::filesystem::exists(written); })) << written;
    }
}

// The program typed reaches the program section, which the autoexec template takes.
TEST_F(FileDialogsWindow, SetProgramTakesAnAbsolutePathAsTyped) {
    KvfrontSession kvfront;
    kvfront.turnTo(kProgramPage);
    kvfront.clickPage(kLoadProgram[0], kLoadProgram[1]);
    ASSERT_TRUE(kvfront.waitForWindow("^Set Program$"));
    kvfront.typeTo("^Set Program$", "/home/u/maze.exe");
    kvfront.keyTo("^Set Program$", "Return");
    kvfront.turnTo(kAutoexecPage);
    kvfront.clickPage(kAutoexecSaveAsDefault[0], kAutoexecSaveAsDefault[1]);
    const std::filesystem::path bat = kvfront.work() / "bat.def";
    std::string saved;
    EXPECT_TRUE(kvfront.waitUntil([&] {
        saved = testsupport::readFile(bat);
        return saved.ends_with('\x1a');
    }));
    EXPECT_NE(saved.find("\r\nc:\r\ncd \\home\\u\r\nmaze.exe\r\n"), std::string::npos) << saved;
}

}  // namespace
