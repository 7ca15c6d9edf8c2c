// Keeps the settings text (the Config editor's text) and the 45 settings controls in step:
// the reader sets every control whose key it finds in the key's section, a writer puts one
// key's line into the editor's text. Section lines, key lines and their match are ConfLines'.
// The engine keeps no state: the editor's text and the controls are the state.
#pragma once

#include "logic/editortext.h"

#include <cstddef>
#include <optional>
#include <string>

// The controls as the reader sets them, by their row of the settings table. A setter may cause
// a write into the editor at once; the reader works on its own text and is not disturbed.
class SettingControls {
public:
    virtual ~SettingControls() = default;
    virtual void setSelected(std::size_t row, bool selected) = 0;
    virtual void setText(std::size_t row, const std::string& text) = 0;
};

// Sets the control of every row whose key stands in its section: a check box is selected when
// the value begins with 't' or 'T', any other control takes the value as it is written. Rows
// whose key or section is missing leave their controls alone.
void readConfText(const std::string& text, SettingControls& controls);

// The value of the key ("rate=") in the section ("[mixer]"), letter case kept; none when the
// section or the key in it is missing.
std::optional<std::string> valueOfKey(const std::string& text, const std::string& section,
                                      const std::string& key);

// Writes the line key + value: it replaces the key's line in the section, else goes directly
// below the section line; a missing section is added with it, directly above "[autoexec]"
// when there is one (below it, lines are start-up commands), else at the end. Only that one
// line changes or is added (two with a new section). A value is one line: it ends before its
// first carriage return or line feed.
void setConfValue(EditorText& editor, const std::string& section, const std::string& key,
                  const std::string& value);
// setConfValue with "true" or "false".
void setConfFlag(EditorText& editor, const std::string& section, const std::string& key, bool flag);
