// The 45 emulator settings the System and Sound pages edit, in reading order: sections in the
// order the reader takes them, keys in each section in the order it takes them. Each row names
// the key's section, its control and where that control stands, the values the control offers
// and the value it shows before the settings text is first read. A check box offers "true" and
// "false" and starts at "false" (not selected). Values are texts; nothing parses them as numbers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class ControlKind { checkBox, spinButton, entryField };
enum class SettingsPage { system, sound };
// A spin button writes its key at every change of its text; a check box or an entry field when
// it loses the input focus.
enum class WriteTrigger { textChanged, focusLost };

struct Setting {
    std::string section;  // section line text, as "[sdl]"
    std::string key;      // key text with its "=", lower case, as "fullscreen="
    ControlKind kind;
    SettingsPage page;
    std::string group;    // title of the group box the control stands in
    unsigned long idOffset;  // added to the frame's window id
    std::vector<std::string> offered;  // a spin button's items in order; empty: any text
    std::string initial;
    std::string label;    // a check box's own text, else the static text beside the control
};

const std::vector<Setting>& settingsTable();

WriteTrigger writeTrigger(ControlKind kind);

// The row whose control has that window id offset.
std::optional<std::size_t> settingRowAtOffset(unsigned long idOffset);
