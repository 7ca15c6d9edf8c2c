// kvldr run as a program, for what its emulator inherits and what a start under scarce resources
// reports.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

#include "ignoredsignals.h"
#include "loaderfixture.h"

using namespace loadertest;

namespace {

class LoaderProgramTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        writeFile(root / "c.cmd", "KAVRUN_CONF\nx\n");
    }

    // kvldr on c.cmd after the shell commands before; its exit status, or -1 when a signal ended it.
    int runProgram(const std::string& before) {
        const std::string command = before + "; '" + KVLDR_BINARY + "' '" + (root / "c.cmd").string() +
                                    "' >'" + (root / "out").string() + "' 2>'" + (root / "err").string() +
                                    "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool emulatorIgnores(int signal) { return testsupport::recordedIgnored(record("ignored"), signal); }
};

}  // namespace

// kvldr ignores SIGXFSZ for itself; the emulator gets the default action, as from a shell, but
// keeps a signal that kvldr was started ignoring.
TEST_F(LoaderProgramTest, EmulatorGetsDefaultActionsExceptForSignalsIgnoredAtTheStart) {
    EXPECT_EQ(runProgram("trap '' HUP"), kvldr::Started);
    ASSERT_TRUE(emulatorRan());
    EXPECT_FALSE(emulatorIgnores(SIGXFSZ));
    EXPECT_TRUE(emulatorIgnores(SIGHUP));
}

// Whatever kvldr holds open (here a descriptor from the shell that started it), the emulator gets
// descriptors 0-2 alone.
TEST_F(LoaderProgramTest, EmulatorGetsOnlyTheStandardDescriptors) {
    EXPECT_EQ(runProgram("exec 7</dev/null"), kvldr::Started);
    ASSERT_TRUE(emulatorRan());
    EXPECT_EQ(testsupport::descriptorsAboveTwo(record("descriptors")), testsupport::Descriptors{});
}

// A stack limit this large leaves no room for a thread's stack, while the emulator still starts:
// a start that worked is reported as one.
TEST_F(LoaderProgramTest, StartThatWorkedIsReportedUnderScarceResources) {
    constexpr const char* kHugeStackKiB = "137438953472";  // 128 TiB, beyond the address space
    EXPECT_EQ(runProgram(std::string("ulimit -s ") + kHugeStackKiB), kvldr::Started);
    EXPECT_EQ(readFile(root / "err"), "");
    EXPECT_TRUE(emulatorRan());
}
