#include "logic/settingstext.h"

#include "logic/conflines.h"
#include "logic/settingstable.h"

namespace {

const char* const kStartupSection = "[autoexec]";

std::optional<std::string_view> valueIn(const ConfLines& lines, std::string_view section,
                                        std::string_view key) {
    const auto sectionLine = lines.sectionLine(section);
    if (!sectionLine) return std::nullopt;
    const auto keyLine = lines.keyLine(*sectionLine, key);
    if (!keyLine) return std::nullopt;
    return lines.valueIn(*keyLine, key);
}

bool meansTrue(std::string_view value) { return !value.empty() && (value[0] == 't' || value[0] == 'T'); }

std::string oneLine(const std::string& value) { return value.substr(0, value.find_first_of("\r\n")); }

// Appends as the last line. The editor puts an empty line first when its text ends with a
// break; that empty line, numbered lineCount, goes again.
void appendLine(EditorText& editor, std::size_t lineCount, bool endsWithBreak, const std::string& line) {
    editor.addLineAsLast(line);
    if (endsWithBreak) editor.removeLine(lineCount);
}

void insertLine(EditorText& editor, const ConfLines& lines, std::size_t number, const std::string& line) {
    if (number < lines.count()) return editor.addLine(line, number);
    appendLine(editor, lines.count(), lines.endsWithLineBreak(), line);
}

// The last line of a text without a final break has no break of its own to insert before,
// so it goes first and the new line is appended where it stood. A key line follows its section
// line, so what is left after the removal ends with a break.
void replaceKeyLine(EditorText& editor, const ConfLines& lines, std::size_t number, const std::string& line) {
    const bool lastWithoutBreak = number + 1 == lines.count() && !lines.endsWithLineBreak();
    if (!lastWithoutBreak) {
        editor.addLine(line, number);
        return editor.removeLine(number + 1);
    }
    editor.removeLine(number);
    appendLine(editor, number, true, line);
}

void addSection(EditorText& editor, const ConfLines& lines, const std::string& section,
                const std::string& line) {
    if (const auto startup = lines.sectionLine(kStartupSection)) {
        editor.addLine(section, *startup);
        return editor.addLine(line, *startup + 1);
    }
    appendLine(editor, lines.count(), lines.endsWithLineBreak(), section);
    editor.addLineAsLast(line);
}

}  // namespace

void readConfText(const std::string& text, SettingControls& controls) {
    const ConfLines lines(text);
    const auto& table = settingsTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        const auto value = valueIn(lines, table[row].section, table[row].key);
        if (!value) continue;
        if (table[row].kind == ControlKind::checkBox) {
            controls.setSelected(row, meansTrue(*value));
        } else {
            controls.setText(row, std::string(*value));
        }
    }
}

std::optional<std::string> valueOfKey(const std::string& text, const std::string& section,
                                      const std::string& key) {
    const auto value = valueIn(ConfLines(text), section, key);
    if (!value) return std::nullopt;
    return std::string(*value);
}

void setConfValue(EditorText& editor, const std::string& section, const std::string& key,
                  const std::string& value) {
    const std::string text = editor.wholeText();
    const ConfLines lines(text);
    const std::string line = key + oneLine(value);
    const auto sectionLine = lines.sectionLine(section);
    if (!sectionLine) return addSection(editor, lines, section, line);
    if (const auto keyLine = lines.keyLine(*sectionLine, key))
        return replaceKeyLine(editor, lines, *keyLine, line);
    insertLine(editor, lines, *sectionLine + 1, line);
}

void setConfFlag(EditorText& editor, const std::string& section, const std::string& key, bool flag) {
    setConfValue(editor, section, key, flag ? "true" : "false");
}
