// The System page's settings reach the settings text in the real kvfront, with real clicks
// and keys: a click written when the focus moves on, an edit of the Config editor read back
// into the controls when the editor is left.
#include "kvfrontsession.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr int kSystemPage = 3, kConfigPage = 5;
const int kFullScreenMode[] = {22 + 84, 203 + 11};
const int kDoubleBuffering[] = {22 + 82, 228 + 11};
const int kSaveAsDefault[] = {163 + 74, 376 + 14};
const int kConfigEditor[] = {18 + 218, 13 + 300};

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

}  // namespace
