// What a load and a save do to the user's bytes, through the frame's own load and save: a file
// this program wrote comes back byte for byte, a line that mentions a section opens none, a byte
// order mark stays, a NUL refuses the load, and the lines after a command file's end line stay.
#include "settingsfront.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <stdexcept>

using testsupport::readFile;
using testsupport::writeFile;
using namespace std::string_literals;

namespace {

constexpr unsigned long kFullScreen = 45, kOutput = 71;

std::string replaced(std::string text, const std::string& line, const std::string& by) {
    const std::size_t at = text.find(line);
    if (at == std::string::npos) throw std::logic_error("no " + line);
    return text.replace(at, line.size(), by);
}

class FileBytes : public ::testing::Test {
protected:
    std::string work(const std::string& name) const { return (front.work() / name).string(); }
    std::string editorText(IMultiLineEdit& editor) { return editor.text().str(); }

    SettingsFront front;
};

}  // namespace

// Three trips of each kind from the shipped templates, each under a new name (no question).
TEST_F(FileBytes, LoadThenSaveOfASavedFileWritesTheSameBytes) {
    ASSERT_TRUE(front.frame().saveConfFile(work("trip0")));
    ASSERT_TRUE(front.frame().saveCommandFile(work("trip0")));
    const std::string settingsFile = readFile(work("trip0.conf")), commandFile = readFile(work("trip0.cmd"));
    for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE(trip);
        const std::string before = work("trip" + std::to_string(trip - 1));
        const std::string now = work("trip" + std::to_string(trip));
        ASSERT_TRUE(front.frame().loadConfFile(before + ".conf"));
        ASSERT_TRUE(front.frame().saveConfFile(now));
        EXPECT_EQ(readFile(now + ".conf"), settingsFile);
        ASSERT_TRUE(front.frame().loadCommandFile(before + ".cmd"));
        ASSERT_TRUE(front.frame().saveCommandFile(now));
        EXPECT_EQ(readFile(now + ".cmd"), commandFile);
    }
    EXPECT_EQ(front.messageTexts(), std::vector<std::string>{});
}

// Under [sdl], a comment that names [autoexec] ends no settings text, and a byte order mark at the
// file's start hides no [sdl]: the controls read the keys below, a write lands in its section,
// and the mark is saved again.
TEST_F(FileBytes, ASectionLineBeginsWithItsNameAfterAByteOrderMarkAndBlanks) {
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"a comment naming [autoexec]",
         "[sdl]\r\n# start-up commands: see [autoexec] below\r\nfullscreen=true\r\noutput=overlay\r\n"
         "[autoexec]\r\n# start-up commands follow\r\nc:\r\n"},
        {"a byte order mark",
         "\xEF\xBB\xBF[sdl]\r\nfullscreen=true\r\noutput=overlay\r\n[autoexec]\r\n#\r\nc:\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(work("in.conf"), c.file);
        front.control<ICheckBox>(kFullScreen).select(false);
        ASSERT_TRUE(front.frame().loadConfFile(work("in.conf")));
        EXPECT_EQ(settingText(front.control(kFullScreen)), "true");
        EXPECT_EQ(settingText(front.control(kOutput)), "overlay");
        front.frame().setConfValue("[cpu]", "cycles=", "3000");
        front.frame().setConfValue("[sdl]", "output=", "surface");
        const std::string text = front.configText();
        EXPECT_LT(text.find("fullscreen=true"), text.find("[cpu]\r\ncycles=3000\r\n[autoexec]"));
        EXPECT_EQ(text.find("[sdl]"), text.rfind("[sdl]")) << "no second [sdl]";
        EXPECT_NE(text.find("output=surface"), std::string::npos);
        ASSERT_TRUE(front.frame().saveConfFile(work("out")));
        EXPECT_EQ(readFile(work("out.conf")).substr(0, 3), c.file.substr(0, 3));
        std::filesystem::remove(work("out.conf"));
    }
}

// The template read at start-up follows the same rule: its byte order mark hides no [sdl].
TEST(TemplateBytes, AByteOrderMarkBeforeSdlInTheTemplateHidesNoSection) {
    FrontEnd front({.location = "/opt/kv"});
    const std::string conf = readFile(front.work() / "conf.def");
    writeFile(front.work() / "conf.def", "\xEF\xBB\xBF" + replaced(conf, "output=surface", "output=overlay"));
    front.start();
    EXPECT_EQ(settingText(front.control(kOutput)), "overlay");
    front.frame().setConfValue("[sdl]", "output=", "surface");
    EXPECT_EQ(front.impl().configEditor().text().str(), "\xEF\xBB\xBF" + conf);
}

TEST_F(FileBytes, ANulRefusesTheLoadNamingItsLineAndANulInATextRefusesTheSave) {
    const std::string before = front.configText();
    writeFile(work("nul.cmd"), "/* G */\r\nKAVRUN_CONF\r\n#\r\n[midi]\r\nconfig=a\0b\r\nc:\r\n#end */\r\n"s);
    writeFile(work("nul.conf"), "[sdl]\r\n[midi]\r\nconfig=a\0b\r\n"s);
    EXPECT_FALSE(front.frame().loadCommandFile(work("nul.cmd")));
    EXPECT_FALSE(front.frame().loadConfFile(work("nul.conf")));
    EXPECT_EQ(front.messageTexts(),
              (std::vector<std::string>{"Line 5 holds a NUL byte: the file is not loaded",
                                        "Line 3 holds a NUL byte: the file is not loaded"}));
    EXPECT_EQ(front.configText(), before);

    front.impl().configEditor().setText(IString(before + "config=a\0b\r\n"s));
    EXPECT_FALSE(front.frame().saveCommandFile(work("nul2")));
    EXPECT_FALSE(std::filesystem::exists(work("nul2.cmd")));
    EXPECT_EQ(front.messageTexts().back(), "Text can't hold NUL");
}

TEST_F(FileBytes, LinesAfterTheEndLineStayAfterIt) {
    const std::string file = "/* G */\r\nKAVRUN_CONF\r\n#\r\n[sdl]\r\n[autoexec]\r\n#\r\nc:\r\n#end */\r\n"
                             "/* notes: disk 2 of 3 */\r\n";
    writeFile(work("notes.cmd"), file);
    ASSERT_TRUE(front.frame().loadCommandFile(work("notes.cmd")));
    ASSERT_TRUE(front.frame().saveCommandFile(work("again")));
    EXPECT_EQ(readFile(work("again.cmd")), file);
}
