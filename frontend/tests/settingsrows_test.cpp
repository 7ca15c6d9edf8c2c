// Every row of the settings table, read from and written into one full settings text.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bareeditor.h"
#include "logic/settingstable.h"
#include "logic/settingstext.h"

namespace {

// Builds one full settings text from the table, with a line for every row, and checks the reader
// and the writers row by row against it. Check box rows alternate, even rows true and odd rows
// false, and the other rows carry "v" plus the row number. This gives rows distinct values, so a
// row that read or wrote another row's line would show. A section line opens each run of the
// table's section, and an [autoexec] part closes the text. The write test changes one row at a
// time in a fresh editor and expects only that line to differ.
bool startsSelected(std::size_t row) { return row % 2 == 0; }
std::string textOf(std::size_t row) { return "v" + std::to_string(row); }

std::vector<std::string> fullTextLines() {
    std::vector<std::string> lines;
    std::string section;
    const auto& table = settingsTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        // A section line is pushed only when the section changes, so a section kept in one run of
        // the table appears once.
        if (table[row].section != section) lines.push_back(section = table[row].section);
        const bool flag = table[row].kind == ControlKind::checkBox;
        lines.push_back(table[row].key + (flag ? (startsSelected(row) ? "true" : "false") : textOf(row)));
    }
    lines.insert(lines.end(), {"[autoexec]", "mount c /"});
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

struct RecordedControls : SettingControls {
    // Every row starts as "unset", so a row the reader never reaches fails the comparison.
    std::vector<std::string> values = std::vector<std::string>(settingsTable().size(), "unset");
    void setSelected(std::size_t row, bool selected) override {
        values.at(row) = selected ? "true" : "false";
    }
    void setText(std::size_t row, const std::string& text) override { values.at(row) = text; }
};

}  // namespace

TEST(SettingsRows, EachRowReadsItsOwnLine) {
    RecordedControls controls;
    readConfText(joined(fullTextLines()), controls);
    const auto& table = settingsTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        SCOPED_TRACE(table[row].section + table[row].key);
        const bool flag = table[row].kind == ControlKind::checkBox;
        EXPECT_EQ(controls.values[row], flag ? (startsSelected(row) ? "true" : "false") : textOf(row));
    }
}

TEST(SettingsRows, EachRowWritesOnlyItsOwnLine) {
    const std::vector<std::string> before = fullTextLines();
    const auto& table = settingsTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        const Setting& s = table[row];
        SCOPED_TRACE(s.section + s.key);
        BareEditor editor(joined(before));
        // A value no row starts with, "w" plus the row number, so the change is visible.
        std::string written = "w" + std::to_string(row);
        if (s.kind == ControlKind::checkBox) {
            // For a check box the written value is the flipped start; for example, row 0 starts
            // true and is written false.
            written = startsSelected(row) ? "false" : "true";
            setConfFlag(editor.lines(), s.section, s.key, !startsSelected(row));
        } else {
            setConfValue(editor.lines(), s.section, s.key, written);
        }
        std::vector<std::string> expected = before;
        const std::string old =
            s.key +
            (s.kind == ControlKind::checkBox ? (startsSelected(row) ? "true" : "false") : textOf(row));
        // The old line is searched for from its section line on, so a key in two sections, such as
        // rate= in [mixer] and [gus], changes only in the row's own section.
        const auto sectionAt = std::find(expected.begin(), expected.end(), s.section);
        *std::find(sectionAt, expected.end(), old) = s.key + written;
        EXPECT_EQ(editor.text(), joined(expected));
    }
}
