// Desktop objects: a program object ("WPProgram") on the desktop ("<WP_DESKTOP>") becomes a
// Desktop Entry file in the user's desktop folder. Other classes and places are not offered.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

using HOBJECT = unsigned long;
inline constexpr unsigned long CO_FAILIFEXISTS = 0;
inline constexpr unsigned long CO_REPLACEIFEXISTS = 1;
inline constexpr unsigned long CO_UPDATEIFEXISTS = 2;

// Writes the entry for the set-up string (os2/setupstring.h): EXENAME, made absolute from the
// current folder, with PARAMETERS; a command file (".cmd" in any letter case) runs as
// "cmd.exe /c FILE" with the cmd.exe beside this program, else the one along PATH. ICONFILE
// becomes the icon, made absolute likewise, where that file is there; a command file without
// ICONFILE gets the icon beside it (its base name with ".ico") where there is one. MINIMIZED has
// no meaning there. The file is named after the title (os2::desktopFileName); an entry of that
// name for another target (another Exec line) is never replaced: the entry goes under the
// title's next free copy name instead. A new entry is made with mode 0755. An entry for the same
// target is updated unless the flags are CO_FAILIFEXISTS: only the keys written here change (Type,
// Name, Exec, and Icon when there is one), the user's other lines stay, and it is saved as a user's
// file (os2/userfile.h): through a link, keeping its mode. Returns the object's handle (from 1),
// or 0 for another class or place, no EXENAME, no cmd.exe, a title too long for a file name, a
// path that is not UTF-8, or a file that cannot be written (os2::lastObjectError says which).
// While recordStarts (os2/record.h) is on, the call is recorded instead.
HOBJECT WinCreateObject(std::string_view className, std::string_view title, std::string_view setupString,
                        std::string_view location, unsigned long flags);

namespace os2 {

// $XDG_DESKTOP_DIR when set, else what "xdg-user-dir DESKTOP" prints, else ~/Desktop.
std::filesystem::path desktopFolder();

// Why the last WinCreateObject made nothing, in words for the user; empty after one that did.
const std::string& lastObjectError();

}  // namespace os2
