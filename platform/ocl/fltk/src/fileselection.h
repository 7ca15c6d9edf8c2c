// How a file dialog's file name or pattern opens the file chooser (the folder it shows, the
// filter it offers and the name it preselects), and how a typed name becomes the chosen path.
// Only '/' separates folders: '\' is an ordinary character of a name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct ChooserStart {
    std::string directory;  // absolute
    std::string filter;    // in the chooser's pattern syntax
    std::string fileName;  // preselected whole, as given; empty for none
};

// "*.exe;*.com;*.bat" becomes "*.{exe,com,bat}"; "*.*" (any file) becomes "*".
std::string chooserFilter(std::string_view patterns);

// A last component holding '*' or '?' makes a pattern, which the chooser filters with; any other
// name is preselected and filtered with the dialog's patterns ("" for all files). The chooser
// shows the name's folder, or the current one when there is none or it does not exist.
ChooserStart chooserStart(std::string_view fileNameOrPattern, std::string_view dialogPatterns,
                          const std::filesystem::path& currentDirectory);

// The path a name typed into the chooser stands for: an absolute one as typed, a relative one in
// the folder shown; empty for an empty name. Its folders keep the names given, links included.
// Only a path holding "." or ".." has its folder given as the file system finds it, resolved
// through links, so the path names the same file; the name itself is kept, also when it is a link.
std::string chosenPath(std::string_view typed, const std::filesystem::path& folderShown);
