/*
 * Tests the settings text reader and the two line writers on small texts held in a bare editor.
 * readConfText hands each table row's value to a controls interface, which here records it per
 * row, and valueOfKey must agree with it on whether a key was found. The reader cases pin down how
 * a key's line is matched: letter case, blanks around the =, keys that end another key, comments,
 * repeated or longer section names, and a byte order mark. setConfValue replaces the key's line in
 * its section or inserts a line below the section line, adding a missing section above [autoexec]
 * or at the end.
 */
#include "logic/settingstext.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "bareeditor.h"
#include "logic/settingstable.h"

namespace {

// The controls as a vector of what the reader set: "selected", "unselected" or a text.
struct RecordedControls : SettingControls {
    // One optional per table row. A row the reader never sets stays empty, and that is what the
    // cases expecting std::nullopt check.
    std::vector<std::optional<std::string>> values =
        std::vector<std::optional<std::string>>(settingsTable().size());
    void setSelected(std::size_t row, bool selected) override {
        // Flags are recorded as "selected" or "unselected", so the expected values tell flag rows
        // apart from text rows.
        values.at(row) = selected ? "selected" : "unselected";
    }
    void setText(std::size_t row, const std::string& text) override { values.at(row) = text; }
};

// Finds a row by exact section and key, for example "[mixer]" and "rate=". It throws for a pair
// the table lacks, so a case naming no row fails.
std::size_t rowOf(const std::string& section, const std::string& key) {
    const auto& table = settingsTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (table[row].section == section && table[row].key == key) return row;
    }
    throw std::invalid_argument("no row " + section + key);
}

}  // namespace

TEST(ReadConfText, FindsAKeyOnlyOnItsOwnLineInsideItsSection) {
    const struct {
        const char* name;
        std::string text, section, key;
        // An empty expected value means the key must not be found in its section, and then
        // valueOfKey must return nothing either.
        std::optional<std::string> expected;
    } cases[] = {
        {"last section, value up to the end", "[dos]\r\nems=false\r\nxms=true", "[dos]", "xms=", "selected"},
        {"any letter case, value keeps its case", "[SDL]\r\nOutput=Surface\r\n", "[sdl]",
         "output=", "Surface"},
        {"True selects", "[sdl]\r\nfullscreen=True", "[sdl]", "fullscreen=", "selected"},
        {"1 does not select", "[sdl]\r\nfullscreen=1", "[sdl]", "fullscreen=", "unselected"},
        {"empty flag does not select", "[sdl]\r\nfullscreen=", "[sdl]", "fullscreen=", "unselected"},
        {"empty value", "[kavrun]\r\nmachine=\r\nmemsize=16", "[kavrun]", "machine=", ""},
        {"blanks around the =", "[mixer]\r\n  rate =\t44100", "[mixer]", "rate=", "44100"},
        {"hdma= is not dma=", "[sblaster]\r\nhdma=5\r\ndma=1", "[sblaster]", "dma=", "1"},
        {"gusrate= is not rate=", "[gus]\r\ngusrate=44100", "[gus]", "rate=", std::nullopt},
        {"a comment is not the key", "[mixer]\r\n# rate=11025 old\r\nrate=22050", "[mixer]",
         "rate=", "22050"},
        {"only in a later section", "[mixer]\r\nblocksize=512\r\n[gus]\r\nrate=11025", "[mixer]",
         "rate=", std::nullopt},
        {"blanks around the section line", " [gus] \r\nrate=11025", "[gus]", "rate=", "11025"},
        {"the first section of a name", "[gus]\r\nirq1=3\r\n[gus]\r\nirq1=5", "[gus]", "irq1=", "3"},
        {"a longer section name", "[sdl2]\r\noutput=overlay", "[sdl]", "output=", std::nullopt},
        {"no section", "rate=11025", "[mixer]", "rate=", std::nullopt},
        {"a byte order mark before the first section", "\xEF\xBB\xBF[sdl]\r\nfullscreen=true", "[sdl]",
         "fullscreen=", "selected"},
        {"a byte order mark on a later line", "[mixer]\r\n\xEF\xBB\xBF[sdl]\r\nfullscreen=true", "[sdl]",
         "fullscreen=", std::nullopt},
        {"a value is not cut", "[gus]\r\nultradir=" + std::string(300, 'd'), "[gus]",
         "ultradir=", std::string(300, 'd')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedControls controls;
        readConfText(c.text, controls);
        // The row is looked up through the table, so each case checks only the row its key belongs
        // to.
        EXPECT_EQ(controls.values.at(rowOf(c.section, c.key)), c.expected);
        // Only presence is compared, because flags reach the controls as selected or unselected
        // rather than as the line's text.
        const auto value = valueOfKey(c.text, c.section, c.key);
        EXPECT_EQ(value.has_value(), c.expected.has_value());
    }
}

TEST(ReadConfText, ControlsThatWriteBackDoNotDisturbTheRead) {
    BareEditor editor("[sdl]\r\noutput=overlay\r\nhwscale=0.50\r\n[dos]\r\nxms=true");
    // Controls that write back into the same editor while the read is in progress.
    struct EchoingControls : RecordedControls {
        EditorText* editor = nullptr;
        void setText(std::size_t row, const std::string& text) override {
            RecordedControls::setText(row, text);
            // Each text that is set rewrites that row's line to "[changed]" while the read goes
            // on.
            setConfValue(*editor, settingsTable()[row].section, settingsTable()[row].key, "[changed]");
        }
    } controls;
    controls.editor = &editor.lines();
    readConfText(editor.lines().wholeText(), controls);
    // The values read are the original ones, even though each setText rewrote the line just read.
    EXPECT_EQ(controls.values.at(rowOf("[sdl]", "output=")), "overlay");
    EXPECT_EQ(controls.values.at(rowOf("[sdl]", "hwscale=")), "0.50");
    EXPECT_EQ(controls.values.at(rowOf("[dos]", "xms=")), "selected");
    // xms= keeps "true" because flags go through setSelected, which these controls do not
    // override.
    EXPECT_EQ(editor.text(), "[sdl]\r\noutput=[changed]\r\nhwscale=[changed]\r\n[dos]\r\nxms=true");
}

TEST(SetConfValue, ReplacesTheKeysLineOrAddsOneLine) {
    const std::string autoexec = "[autoexec]\r\nmount c /";
    // Each case gives the text before, the row to write, and the whole text after. A missing key
    // goes right below its section line; for example, device=alsa lands above mpu401=true.
    const struct {
        const char* name;
        std::string before, section, key, value, after;
    } cases[] = {
        {"the key's line in its section", "[sdl]\r\nrate=1\r\n[mixer]\r\nrate=2\r\n[gus]\r\nrate=3",
         "[mixer]", "rate=", "44100", "[sdl]\r\nrate=1\r\n[mixer]\r\nrate=44100\r\n[gus]\r\nrate=3"},
        {"a missing key below its section line", "[midi]\r\nmpu401=true\r\n[sblaster]", "[midi]",
         "device=", "alsa", "[midi]\r\ndevice=alsa\r\nmpu401=true\r\n[sblaster]"},
        {"below a last section line", "[x]\r\n[midi]\r\n", "[midi]", "device=", "oss",
         "[x]\r\n[midi]\r\ndevice=oss"},
        {"a missing section above [autoexec]", "[cpu]\r\ncycles=3000\r\n" + autoexec, "[mixer]",
         "rate=", "44100", "[cpu]\r\ncycles=3000\r\n[mixer]\r\nrate=44100\r\n" + autoexec},
        {"a missing section at the end", "[cpu]\r\ncycles=3000", "[gus]", "gus=", "true",
         "[cpu]\r\ncycles=3000\r\n[gus]\r\ngus=true"},
        {"at the end after a break", "[cpu]\r\n", "[gus]", "gus=", "true", "[cpu]\r\n[gus]\r\ngus=true"},
        {"into an empty text", "", "[gus]", "gus=", "true", "[gus]\r\ngus=true"},
        {"the value keeps its case", "[gus]\r\nultradir=c:\\x\r\n", "[gus]", "ultradir=", "C:\\ULTRASND",
         "[gus]\r\nultradir=C:\\ULTRASND\r\n"},
        {"blanks around the =", "[mixer]\r\n rate = 22050\r\n", "[mixer]", "rate=", "11025",
         "[mixer]\r\nrate=11025\r\n"},
        {"dma= leaves hdma= alone", "[sblaster]\r\nhdma=5\r\ndma=1", "[sblaster]", "dma=", "3",
         "[sblaster]\r\nhdma=5\r\ndma=3"},
        {"rate= leaves gusrate= alone", "[gus]\r\ngusrate=11025", "[gus]", "rate=", "44100",
         "[gus]\r\nrate=44100\r\ngusrate=11025"},
        {"a comment stays", "[mixer]\r\n# rate=1\r\nrate=2", "[mixer]", "rate=", "3",
         "[mixer]\r\n# rate=1\r\nrate=3"},
        {"a leading empty line counts", "\r\n[sdl]\r\nfullscreen=false\r\n", "[sdl]", "fullscreen=", "true",
         "\r\n[sdl]\r\nfullscreen=true\r\n"},
        {"below [sdl] as line 0", "[sdl]\r\nfullscreen=false", "[sdl]", "sensitivity=", "50",
         "[sdl]\r\nsensitivity=50\r\nfullscreen=false"},
        {"[sdl] after a byte order mark, which stays", "\xEF\xBB\xBF[sdl]\r\noutput=surface\r\n", "[sdl]",
         "output=", "overlay", "\xEF\xBB\xBF[sdl]\r\noutput=overlay\r\n"},
        {"a comment that mentions [autoexec] is no section",
         "[cpu]\r\n# see [autoexec] below\r\n[autoexec]\r\nc:", "[mixer]", "rate=", "1",
         "[cpu]\r\n# see [autoexec] below\r\n[mixer]\r\nrate=1\r\n[autoexec]\r\nc:"},
        {"a line break ends the value", "[cpu]\r\ncycleup=500", "[cpu]",
         "cycleup=", "10\r\n[autoexec]\r\nformat", "[cpu]\r\ncycleup=10"},
        {"a value is not cut", "[cpu]\r\ncycleup=500", "[cpu]", "cycleup=", std::string(200, '9'),
         "[cpu]\r\ncycleup=" + std::string(200, '9')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh editor for each case, so one case's write cannot affect the next.
        BareEditor editor(c.before);
        // Only the part of a value before its first line break is written, as the case with
        // "10\r\n[autoexec]..." shows, so a value cannot add lines.
        setConfValue(editor.lines(), c.section, c.key, c.value);
        EXPECT_EQ(editor.text(), c.after);
    }
}

TEST(SetConfFlag, WritesTrueOrFalse) {
    BareEditor editor("[dos]\r\nxms=false\r\n");
    // The flag is written as the word true or false, replacing the old value in place.
    setConfFlag(editor.lines(), "[dos]", "xms=", true);
    EXPECT_EQ(editor.text(), "[dos]\r\nxms=true\r\n");
    setConfFlag(editor.lines(), "[dos]", "xms=", false);
    EXPECT_EQ(editor.text(), "[dos]\r\nxms=false\r\n");
}
