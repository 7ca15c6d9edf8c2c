/*
 * Turns a file dialog's file name or pattern into where a file chooser opens, and a name typed
 * into the chooser into the path it stands for. The ';'-separated patterns are split and trimmed,
 * then folded into one chooser filter. chooserStart splits off the last '/' component: if it holds
 * '*' or '?' it becomes the filter, otherwise it is preselected. chosenPath keeps folders as
 * named. Only when "." or ".." appears does it ask the file system, through weakly_canonical,
 * where the folder really lies.
 */
#include "fileselection.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace {

// Parts are trimmed of spaces and empty ones dropped. For example, "*.exe; *.com;" gives "*.exe"
// and "*.com", and "" gives none.
std::vector<std::string> splitPatterns(std::string_view patterns) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The `<=` runs one more pass for the text after the last ';'. There find gives npos, end
    // becomes size(), and start moves past size(), which ends the loop.
    while (start <= patterns.size()) {
        const std::size_t end = std::min(patterns.find(';', start), patterns.size());
        std::string part(patterns.substr(start, end - start));
        // When a part is all spaces, find_first_not_of gives npos and the erase clears it. Then
        // find_last_not_of gives npos and npos + 1 wraps to 0, so the second erase is harmless.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

bool isAnyFile(const std::string& pattern) { return pattern == "*" || pattern == "*.*"; }

// "*.ext" with a plain extension, which folds into one "*.{a,b}" pattern.
bool isPlainExtension(const std::string& pattern) {
    // "*." alone fails the size test, and "*.tar.gz" passes because '.' is not among the special
    // characters.
    return pattern.size() > 2 && pattern.starts_with("*.") &&
           pattern.find_first_of("*?[]{},|\\", 2) == std::string::npos;
}

std::string joined(const std::vector<std::string>& parts, std::size_t skip) {
    std::string result;
    // skip is 2 to drop the "*." of each extension, or 0 to keep parts whole.
    for (const std::string& part : parts) result += (result.empty() ? "" : ",") + part.substr(skip);
    return result;
}

// A name holding '*' or '?' is taken as a pattern, not as a file to preselect.
bool isPattern(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::string_view lastComponent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Where the folder lies for the file system; the part that does not exist yet taken lexically.
std::filesystem::path resolvedFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // weakly_canonical follows links through the part of the path that exists and keeps the rest
    // as written. If it fails, the path is only tidied lexically.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
    return error ? folder.lexically_normal() : resolved;
}

// Only the file system can settle these: "link/.." is the parent of the link's target.
bool hasDotComponent(const std::filesystem::path& path) {
    return std::any_of(path.begin(), path.end(),
                       [](const std::filesystem::path& part) { return part == "." || part == ".."; });
}

// Separators doubled or at the end dropped, every folder named as given.
std::filesystem::path asNamed(const std::filesystem::path& path) {
    const std::filesystem::path normal = path.lexically_normal();
    // A trailing separator leaves an empty filename after normalizing, so parent_path drops it:
    // "/a//b/" becomes "/a/b".
    return normal.has_filename() ? normal : normal.parent_path();
}

}  // namespace

std::string chooserFilter(std::string_view patterns) {
    const std::vector<std::string> parts = splitPatterns(patterns);
    // A single "*" or "*.*" anywhere means every file, whatever else is listed.
    if (parts.empty() || std::any_of(parts.begin(), parts.end(), isAnyFile)) return "*";
    if (parts.size() == 1) return parts.front();
    // When any part is not a plain extension, the parts go into one brace list whole, so
    // "readme;*.txt" becomes "{readme,*.txt}".
    if (std::all_of(parts.begin(), parts.end(), isPlainExtension)) return "*.{" + joined(parts, 2) + "}";
    return "{" + joined(parts, 0) + "}";
}

ChooserStart chooserStart(std::string_view fileNameOrPattern, std::string_view dialogPatterns,
                          const std::filesystem::path& currentDirectory) {
    const std::string given(fileNameOrPattern);
    const std::string_view last = lastComponent(given);
    const std::filesystem::path folder = currentDirectory / given.substr(0, given.size() - last.size());
    std::error_code error;
    // The error_code overload reports a missing or unreadable folder as false instead of throwing.
    const bool folderShows = last.size() < given.size() && std::filesystem::is_directory(folder, error);
    const std::string directory = (folderShows ? folder : currentDirectory).string();
    if (isPattern(last)) return {directory, chooserFilter(last), ""};
    // Only the dialog patterns' text after their last '/' is used. The whole name, folder
    // included, is preselected.
    return {directory, chooserFilter(lastComponent(dialogPatterns)), given};
}

std::string chosenPath(std::string_view typed, const std::filesystem::path& folderShown) {
    if (typed.empty()) return "";
    const std::filesystem::path path = folderShown / typed;  // an absolute name replaces the folder
    if (!hasDotComponent(path)) return asNamed(path).string();
    const std::filesystem::path name = path.filename();
    // A trailing '/', "." or ".." names a folder, so the whole path is resolved.
    if (name.empty() || name == "." || name == "..") return resolvedFolder(path).string();
    // Only the folder is resolved and the last name appended as typed. So "/a/link/../f" gives the
    // resolved "/a/link/.." followed by "f", even when f is itself a link.
    return (resolvedFolder(path.parent_path()) / name).string();
}
