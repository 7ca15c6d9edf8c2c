// kvfront itself under X, with real clicks and keys.
#include "kvfrontsession.h"
#include "tempdir.h"

#include <gtest/gtest.h>

namespace {

constexpr int kConfigPage = 5;
const int kSaveAsDefault[] = {163 + 74, 376 + 14};  // the middle of the Config page's button
const int kExit[] = {455 + 30, 523 + 14};

class KvfrontWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

bool endsWithEndOfText(const std::filesystem::path& file) {
    const std::string text = testsupport::readFile(file);
    return !text.empty() && text.back() == '\x1a';
}

TEST_F(KvfrontWindow, SaveAsDefaultOnTheConfigPageWritesTheTemplate) {
    KvfrontSession kvfront;
    const std::string before = testsupport::readFile(kvfront.work() / "conf.def");
    kvfront.turnTo(kConfigPage);
    kvfront.clickPage(kSaveAsDefault[0], kSaveAsDefault[1]);
    ASSERT_TRUE(kvfront.waitUntil([&] { return endsWithEndOfText(kvfront.work() / "conf.def"); }));
    EXPECT_EQ(testsupport::readFile(kvfront.work() / "conf.def"), before + "\x1a");
}

TEST_F(KvfrontWindow, ExitEndsTheProgramWithStatusZero) {
    KvfrontSession kvfront;
    kvfront.clickFrame(kExit[0], kExit[1]);
    EXPECT_EQ(kvfront.waitForExit(), 0);
}

// Leaves a picture of every page in the build folder (docs/ shows them); each turn must
// change the picture.
TEST_F(KvfrontWindow, EveryPageShowsWhenTurnedTo) {
    const char* const pages[] = {"program", "impexp",   "mount", "system",  "sound",
                                 "config",  "autoexec", "rexx",  "settings"};
    KvfrontSession kvfront;
    const std::filesystem::path folder = std::filesystem::path(KV_TEST_OUTPUT_DIR) / "screens";
    std::filesystem::create_directories(folder);
    std::string previous;
    for (int index = 0; index < static_cast<int>(std::size(pages)); ++index) {
        SCOPED_TRACE(pages[index]);
        kvfront.turnTo(index);
        const std::filesystem::path png = folder / (std::string(pages[index]) + ".png");
        std::string picture;
        ASSERT_TRUE(kvfront.waitUntil([&] {
            kvfront.screenshot(png);
            picture = testsupport::readFile(png);
            return picture != previous;
        }));
        previous = picture;
    }
}

}  // namespace
