// How a file dialog's file name or pattern opens the file chooser: the folder it shows, the
// filter it offers and the name it preselects.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct ChooserStart {
    std::string directory;
    std::string filter;    // in the chooser's pattern syntax
    std::string fileName;  // preselected; empty for none
};

// "*.exe;*.com;*.bat" becomes "*.{exe,com,bat}"; "*.*" (any file) becomes "*".
std::string chooserFilter(std::string_view patterns);

// '\' and '/' both separate folders. A last component holding '*' or '?' is a pattern, any
// other a name to preselect. A missing or absent folder is the current one.
ChooserStart chooserStart(std::string_view fileNameOrPattern, const std::filesystem::path& currentDirectory);
