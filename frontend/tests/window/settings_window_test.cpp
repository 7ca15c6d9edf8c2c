// The System page's settings reach the settings text in the real kvfront, with real clicks
// and keys: a click written when the focus moves on, an edit of the Config editor read back
// into the controls when the editor is left. The Settings page shows and stores the temporary
// folder as configured.
#include "kvfrontsession.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr int kSystemPage = 3, kConfigPage = 5, kSettingsPage = 8;
constexpr std::chrono::seconds kPatience{30};
const int kFullScreenMode[] = {22 + 84, 203 + 11};
const int kDoubleBuffering[] = {22 + 82, 228 + 11};
const int kSaveAsDefault[] = {163 + 74, 376 + 14};
const int kConfigEditor[] = {18 + 218, 13 + 300};
const int kTempDirButton[] = {129 + 107, 261 + 14};
const int kTempDirText[] = {6, 298, 461, 26};  // x, y, width, height
const int kSave[] = {197 + 30, 523 + 14};      // on the frame

class SettingsWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }

    // "Save as default" on the Config page; the template as written.
    std::string saveAsDefault(KvfrontSession& kvfront) {
        kvfront.turnTo(kConfigPage);
        kvfront.clickPage(kSaveAsDefault[0], kSaveAsDefault[1]);
        const std::filesystem::path conf = kvfront.work() / "conf.def";
        std::string saved;
        kvfront.waitUntil([&] {
            saved = testsupport::readFile(conf);
            return !saved.empty() && saved.back() == '\x1a';
        });
        return saved;
    }
};

// The temporary-directory text's pixels once they hold still.
std::vector<std::uint8_t> drawnTempDirText(const KvfrontSession& kvfront) {
    const auto region = [&] {
        const auto [x, y, width, height] = kTempDirText;
        return KvfrontSession::pageRegion(kvfront.picture(), x, y, width, height);
    };
    std::vector<std::uint8_t> last = region(), now;
    kvfront.waitUntil([&] {
        now = region();
        return std::exchange(last, now) == now;
    }, kPatience);
    return now;
}

// Types the folder into the temporary-directory entry, in place of its text, and leaves it by a
// click on its button, which opens it again.
void setTempDir(KvfrontSession& kvfront, const std::string& folder) {
    kvfront.clickPage(kTempDirButton[0], kTempDirButton[1]);
    kvfront.key("ctrl+a");
    kvfront.type(folder);
    kvfront.clickPage(kTempDirButton[0], kTempDirButton[1]);
}

// The template with one whole line replaced; the template must hold that line.
std::string replaced(std::string text, const std::string& line, const std::string& by) {
    const std::size_t at = text.find("\r\n" + line + "\r\n");
    if (at == std::string::npos) throw std::logic_error("the template has no line " + line);
    return text.replace(at + 2, line.size(), by);
}

TEST_F(SettingsWindow, AClickOnFullScreenModeIsSavedWhenTheFocusMovesOn) {
    KvfrontSession kvfront;
    const std::string before = testsupport::readFile(kvfront.work() / "conf.def");
    kvfront.turnTo(kSystemPage);
    kvfront.clickPage(kFullScreenMode[0], kFullScreenMode[1]);
    EXPECT_EQ(saveAsDefault(kvfront), replaced(before, "fullscreen=false", "fullscreen=true") + "\x1a");
}

// "Double buffering" can be clicked only once "Full screen mode" is selected: the edit reached
// the check box.
TEST_F(SettingsWindow, AValueTypedIntoTheConfigEditorReachesItsControlWhenTheEditorIsLeft) {
    KvfrontSession kvfront;
    const std::string before = testsupport::readFile(kvfront.work() / "conf.def");
    kvfront.turnTo(kConfigPage);
    kvfront.clickPage(kConfigEditor[0], kConfigEditor[1]);
    for (const char* key : {"ctrl+Home", "Down", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
                            "BackSpace"}) {
        kvfront.key(key);
    }
    kvfront.type("true");
    kvfront.turnTo(kSystemPage);
    kvfront.clickPage(kDoubleBuffering[0], kDoubleBuffering[1]);
    const std::string expected = replaced(replaced(before, "fullscreen=false", "fullscreen=true"),
                                          "fulldouble=false", "fulldouble=true");
    EXPECT_EQ(saveAsDefault(kvfront), expected + "\x1a");
}

// TEMP=/tmp, a folder others may write: the header stores it, not the private subfolder a run
// writes into, when the entry is opened and left unchanged; and the page shows it, as "/tmp"
// typed into the entry shows after another folder was shown meanwhile.
TEST_F(SettingsWindow, TheTemporaryFolderIsShownAndStoredAsConfigured) {
    KvfrontSession kvfront({.temp = "/tmp"});
    kvfront.turnTo(kSettingsPage);
    kvfront.clickPage(kTempDirButton[0], kTempDirButton[1]);
    kvfront.clickFrame(kSave[0], kSave[1]);  // leaves the entry as it was
    kvfront.answerFileDialog("^Save cmd file$", "game.cmd");
    std::string saved;
    ASSERT_TRUE(kvfront.waitUntil([&] {
        saved = testsupport::readFile(kvfront.work() / "game.cmd");
        return saved.ends_with("#end */\r\n");
    }, kPatience));
    EXPECT_NE(saved.find("\r\n'set temp=/tmp'\r\n"), std::string::npos) << saved;

    ASSERT_TRUE(kvfront.waitUntil([&] { return !kvfront.isShowing("^Save cmd file$"); }, kPatience));
    const std::vector<std::uint8_t> shown = drawnTempDirText(kvfront);
    setTempDir(kvfront, "/var/tmp/elsewhere");
    ASSERT_TRUE(kvfront.waitUntil([&] { return drawnTempDirText(kvfront) != shown; }, kPatience));
    setTempDir(kvfront, "/tmp");
    EXPECT_TRUE(kvfront.waitUntil([&] { return drawnTempDirText(kvfront) == shown; }, kPatience))
        << "the page showed another folder than /tmp";
}

}  // namespace
