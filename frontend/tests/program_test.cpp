// kvfront as a program without a display: it says which display it could not open and ends with
// a failure status, before it reads or writes anything.
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

// A display number that no server holds: neither its socket nor its lock file is there.
std::string displayWithoutAServer() {
    for (int number = 900;; ++number) {
        const std::string n = std::to_string(number);
        const bool held = std::filesystem::exists("/tmp/.X11-unix/X" + n) ||
                          std::filesystem::exists("/tmp/.X" + n + "-lock");
        if (!held) return ":" + n;
    }
}

TEST(Program, WithoutADisplaySaysWhichAndEndsWithAFailureStatus) {
    const std::string noServer = displayWithoutAServer();
    const struct { const char* name; std::string environment, said; } cases[] = {
        {"not set", "-u DISPLAY", "kvfront: cannot open display: DISPLAY is not set\n"},
        {"empty", "DISPLAY=", "kvfront: cannot open display: DISPLAY is not set\n"},
        {"no server there", "DISPLAY=" + noServer, "kvfront: cannot open display " + noServer + "\n"},
    };
    testsupport::TempDir work;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command = "cd '" + work.path().string() + "' && env " + c.environment +
                                    " USER_INI='" + (work / "user.ini").string() + "' '" KV_BIN_DIR
                                    "/kvfront' >'" + (work / "out").string() + "' 2>'" +
                                    (work / "err").string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(testsupport::readFile(work / "err"), c.said);
        EXPECT_EQ(testsupport::readFile(work / "out"), "");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()), {}), 2) << "it wrote a file";
}

}  // namespace
