// Desktop Entry files (freedesktop) for program objects on the desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os2 {

struct DesktopEntry {
    std::string name;                  // shown under the icon
    std::vector<std::string> command;  // absolute program path, then its arguments
    std::string icon;                  // absolute path, or empty for none
};

// The title mapped one-to-one onto letters, digits, '-' and '_', plus ".desktop": '_' becomes
// "__", any other byte "_XX" (hex), and the empty title "_". So no title names a path outside
// the folder or a hidden file, and distinct titles never share a file. Copies after the first
// (a title's entries for other targets) add "_-" and their number before ".desktop": no title
// gives "_-", so a copy's name is never another title's. Nothing when the name would be longer
// than a file name may be.
std::optional<std::string> desktopFileName(std::string_view title, unsigned copy = 1);

// The file's text; nothing when the command or the icon is not UTF-8, which the file must be.
// A name that is not UTF-8 shows U+FFFD for each stray byte.
std::optional<std::string> desktopEntryText(const DesktopEntry& entry);

// An entry's text as the user may have edited it, with the keys made here (Type, Name, Exec, and
// Icon when the entry has one) set in its "[Desktop Entry]" group: each line of such a key gets the
// new value, a key the group lacks is added after its last line that is not blank, and every other
// line stays byte for byte. A text without the group gets it at its end. Nothing as above.
std::optional<std::string> updatedEntryText(std::string_view old, const DesktopEntry& entry);

}  // namespace os2
