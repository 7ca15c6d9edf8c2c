#include "fileselection.h"

#include "tempdir.h"

#include <gtest/gtest.h>

TEST(ChooserFilter, PatternListsBecomeChooserPatterns) {
    const struct {
        const char* patterns;
        const char* filter;
    } cases[] = {
        {"*.exe;*.com;*.bat", "*.{exe,com,bat}"},
        {"*.ico", "*.ico"},
        {"*.cmd", "*.cmd"},
        {"*.*", "*"},
        {"*.iso", "*.iso"},
        {"*.conf", "*.conf"},
        {" *.exe ; *.com ", "*.{exe,com}"},
        {"*.exe;*.*", "*"},
        {"game*.exe;*.bat", "{game*.exe,*.bat}"},
        {"", "*"},
    };
    for (const auto& c : cases) EXPECT_EQ(chooserFilter(c.patterns), c.filter) << c.patterns;
}

TEST(ChooserStart, PatternOrPathGivesFolderFilterAndName) {
    testsupport::TempDir temp;
    const std::string dir = temp.path().string();
    const std::string cwd = "/current";
    const struct {
        std::string given;
        ChooserStart start;
    } cases[] = {
        {"*.exe;*.com;*.bat", {cwd, "*.{exe,com,bat}", ""}},
        {"", {cwd, "*", ""}},
        {dir + "/game.cmd", {dir + "/", "*", "game.cmd"}},
        {dir + "\\sub\\..\\*.conf", {dir + "/sub/../", "*.conf", ""}},
        {dir + "/missing/new.cmd", {cwd, "*", "new.cmd"}},
        {"kv.conf", {cwd, "*", "kv.conf"}},
    };
    std::filesystem::create_directory(temp / "sub");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const ChooserStart start = chooserStart(c.given, cwd);
        EXPECT_EQ(start.directory, c.start.directory);
        EXPECT_EQ(start.filter, c.start.filter);
        EXPECT_EQ(start.fileName, c.start.fileName);
    }
}
