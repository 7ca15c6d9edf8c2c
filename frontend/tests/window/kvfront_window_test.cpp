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
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty()) GTEST_SKIP() << problem;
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

}  // namespace
