/*
 * Builds the names of the files written beside a chosen path and tests paths. The base name cuts
 * an extension only in the last path part, and withExtension builds on it. isSameFile compares
 * what stat reports for both paths.
 */
#include "filenames.h"

#include <sys/stat.h>

#include "filelines.h"

namespace {
constexpr std::size_t kShortestFileName = 2;  // fewer characters mean no current file
}  // namespace

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A dot before or at the file name's start is no extension: "dir.x/game" has its dot at 3, the
    // name starts at 6, and the path stays whole.
    if (dot == std::string::npos || dot <= nameStart) return path;
    return path.substr(0, dot);
}

std::string withExtension(const std::string& path, const std::string& extension) {
    const std::string base = baseName(path);
    // What the user typed after the base, e.g. ".CMD" in "GAME.CMD", which matches ".cmd" and
    // keeps the path; "game.txt" becomes "game.cmd".
    const std::string_view typed = std::string_view(path).substr(base.size());
    if (typed.size() == extension.size() && beginsIgnoringCase(typed, extension)) return path;
    return base + extension;
}

bool namesCurrentFile(const std::string& currentFile) { return currentFile.size() >= kShortestFileName; }

bool fitsCommandLine(const std::string& commandFile) { return commandFile.find('"') == std::string::npos; }

bool isSameFile(const std::string& first, const std::string& second) {
    struct stat a {}, b {};
    // A stat that fails on either path gives false, so a missing file never matches.
    if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
