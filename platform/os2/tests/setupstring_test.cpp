/*
 * Tests how ProgramSetup is read from a string of semicolon-separated KEY=value items. It also
 * tests that setupValue and setupParameters escape values so that parsing returns them whole.
 */
#include <gtest/gtest.h>

#include "os2/setupstring.h"

using os2::parseProgramSetup;
using os2::setupParameters;
using os2::setupValue;

// The values hold ';', '^', quotes, blanks, an empty argument and shell-like text. Built with the
// escaping helpers and parsed back, each must come out exactly as it went in.
TEST(ProgramSetup, BuiltStringsGiveEveryValueAndArgumentBackWhole) {
    const std::string exe = "/g/a;b^c/kavrun.exe";
    const std::vector<std::string> parameters = {"-conf", "/x y/a;b \"q\" ^;.conf", "", "\"\"", "$HOME %1"};
    const std::string icon = "i;con^.ico";
    const std::string setup = "EXENAME=" + setupValue(exe) + ";PARAMETERS=" + setupParameters(parameters) +
                              ";ICONFILE=" + setupValue(icon) + ";MINIMIZED=YES;";
    const os2::ProgramSetup parsed = parseProgramSetup(setup);
    EXPECT_EQ(parsed.exeName, exe);
    EXPECT_EQ(parsed.parameters, parameters);
    EXPECT_EQ(parsed.iconFile, icon);
    EXPECT_TRUE(parsed.minimized);
}

// Item names match in any case, and the final ';' is optional. Unknown or empty items are skipped,
// and a repeated item keeps its last value. Blanks split PARAMETERS, while quotes group words, so
// a quoted part and the letter after it form one word. An unclosed quote ends at the next ';', and
// a trailing '^' stays as it is.
TEST(ProgramSetup, ReadsHandWrittenStrings) {
    using Words = std::vector<std::string>;
    const struct { const char* name; std::string setup, exe; Words parameters; std::string icon; bool minimized; } cases[] = {
        {"plain items", "EXENAME=c:\\kv\\kavrun.exe;PARAMETERS=-conf c:\\a.conf;ICONFILE=game.ico;MINIMIZED=YES;",
         "c:\\kv\\kavrun.exe", {"-conf", "c:\\a.conf"}, "game.ico", true},
        {"any letter case, no final ';'", "exename=/k/kv.cmd;Minimized=yes", "/k/kv.cmd", {}, "", true},
        {"unknown and broken items", "TITLE=x;;junk;EXENAME=/a;MINIMIZED=NO;", "/a", {}, "", false},
        {"later item wins", "EXENAME=/a;EXENAME=/b", "/b", {}, "", false},
        {"blanks apart, quotes group", "PARAMETERS=  -c   \"my game.exe\"x  ", "", {"-c", "my game.exex"}, "", false},
        {"unclosed quote, lone escape", "PARAMETERS=\"a b;ICONFILE=i^", "", {"a b"}, "i^", false},
        {"empty", "", "", {}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const os2::ProgramSetup parsed = parseProgramSetup(c.setup);
        EXPECT_EQ(parsed.exeName, c.exe);
        EXPECT_EQ(parsed.parameters, c.parameters);
        EXPECT_EQ(parsed.iconFile, c.icon);
        EXPECT_EQ(parsed.minimized, c.minimized);
    }
}
