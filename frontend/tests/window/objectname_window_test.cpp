// The object name on the Program page as a user types it: a name the header's comment line
// cannot hold is told, stays in the entry to be corrected, and leaves the header as it was.
#include "kvfrontsession.h"
#include "pngfile.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

constexpr int kProgramPage = 0, kRexxPage = 7;
const int kNameEntry[] = {95 + 140, 120 + 12};
const int kSaveAsDefault[] = {163 + 74, 376 + 14};  // the Rexx page's
const char kMessage[] = "^KavrunGui$";
constexpr std::uint8_t kInk = 64;  // darker than any face or background: the message's text

class ObjectNameWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

bool holdsInk(const RgbaImage& picture) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* pixel = picture.at(x, y);
            if (pixel[0] < kInk && pixel[1] < kInk && pixel[2] < kInk) return true;
        }
    return false;
}

// Waits for the message, keeps its picture once its text is drawn, and closes it.
void answerMessage(KvfrontSession& kvfront, const std::string& pictureName) {
    ASSERT_TRUE(kvfront.waitForWindow(kMessage)) << "no message";
    RgbaImage picture;
    EXPECT_TRUE(kvfront.waitUntil([&] { return holdsInk(picture = kvfront.pictureOf(kMessage)); }));
    writePng(std::filesystem::path(KV_TEST_OUTPUT_DIR) / pictureName, picture);
    kvfront.keyTo(kMessage, "Return");
    ASSERT_TRUE(kvfront.waitUntil([&] { return !kvfront.isShowing(kMessage); }));
}

// The header's first line as "Save as default" writes it anew.
std::string savedNameLine(KvfrontSession& kvfront) {
    const std::filesystem::path saved = kvfront.work() / "cmd.def";
    std::filesystem::remove(saved);
    kvfront.turnTo(kRexxPage);
    kvfront.clickPage(kSaveAsDefault[0], kSaveAsDefault[1]);
    std::string text;
    EXPECT_TRUE(kvfront.waitUntil([&] { return (text = testsupport::readFile(saved)).ends_with('\x1a'); },
                                  std::chrono::seconds(30)));
    return text.substr(0, text.find("\r\n"));
}

TEST_F(ObjectNameWindow, ARefusedNameStaysToBeCorrected) {
    KvfrontSession kvfront;
    kvfront.clickPage(kNameEntry[0], kNameEntry[1]);
    kvfront.key("ctrl+a");
    kvfront.type("Keen 4 (v1.4) */ EGA");
    kvfront.key("Tab");
    answerMessage(kvfront, "refused-name.png");  // "Name can't hold /*, */ or a line break"
    kvfront.clickPage(kNameEntry[0], kNameEntry[1]);
    kvfront.key("Tab");
    answerMessage(kvfront, "refused-name-again.png");  // left unchanged, told again
    EXPECT_EQ(savedNameLine(kvfront), "/* Game */");

    kvfront.turnTo(kProgramPage);
    kvfront.clickPage(kNameEntry[0], kNameEntry[1]);
    kvfront.key("End");
    for (int i = 0; i < 7; ++i) kvfront.key("BackSpace");  // " */ EGA" off what was typed
    kvfront.key("Tab");
    EXPECT_EQ(savedNameLine(kvfront), "/* Keen 4 (v1.4) */");
    EXPECT_FALSE(kvfront.isShowing(kMessage));
}

}  // namespace
