// Run in kvfront under X, through cmd.exe and kvldr to the emulator: what the emulator gets of
// the programs that started it.
#include "descriptors.h"
#include "fakeemulators.h"
#include "kvfrontsession.h"
#include "tempdir.h"

#include <gtest/gtest.h>

namespace {

const int kRun[] = {326 + 30, 523 + 14};

class RunWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

// kvfront holds a display connection and pipes of its own, as cmd.exe and kvldr may: the
// emulator gets descriptors 0-2 alone.
TEST_F(RunWindow, TheEmulatorGetsOnlyTheStandardDescriptors) {
    const FakeEmulator emulator(kDescriptorRecordingEmulator.c_str());
    KvfrontSession kvfront({.location = emulator.folder().string(), .temp = emulator.temp().string()});
    kvfront.clickFrame(kRun[0], kRun[1]);
    const std::string record = testsupport::waitForFile(emulator.record() / "descriptors");
    EXPECT_EQ(testsupport::descriptorsAboveTwo(record), testsupport::Descriptors{});
}

}  // namespace
