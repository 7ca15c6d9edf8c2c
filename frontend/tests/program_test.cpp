// kvfront as a program without a display: it starts, finds nothing to wait for and ends; a
// start that cannot load ends with a failure status.
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace {

int runHeadless(const testsupport::TempDir& work) {
    const std::string command = "cd '" + work.path().string() + "' && DISPLAY= USER_INI='" +
                                (work / "user.ini").string() +
                                "' TEMP=/tmp '" KV_BIN_DIR "/kvfront' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program, StartsAndEndsHeadlessAndAFailedStartEndsWithAFailureStatus) {
    testsupport::TempDir work;
    for (const char* name : {"bat.def", "cmd.def", "conf.def"})
        std::filesystem::copy_file(std::filesystem::path(KV_TEMPLATE_DIR) / name, work / name);
    EXPECT_EQ(runHeadless(work), 0);
    std::filesystem::remove(work / "conf.def");
    std::filesystem::create_symlink("/proc/self/mem", work / "conf.def");  // there, but reading fails
    EXPECT_EQ(runHeadless(work), 1);
}

}  // namespace
