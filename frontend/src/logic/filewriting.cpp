#include "filewriting.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "os2/textstream.h"

namespace fs = std::filesystem;

namespace {

constexpr mode_t kNewFileMode = 0666;  // before the umask, as a newly created file gets
constexpr mode_t kPermissionBits = 07777;

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The file a save is to replace: the end of a chain of links, or the path itself.
fs::path replacedFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    fs::path target = fs::weakly_canonical(path, error);
    return error ? path : target;
}

// The save renames a new file over the old one, which the folder's permission alone allows, so
// the old file's own protection is checked first. Root passes every access check: for root a file
// without any write bit counts as protected.
bool mayWrite(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return true;  // a new file: the folder decides
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    return ::access(file.c_str(), W_OK) == 0 && (info.st_mode & kAnyWrite) != 0;
}

mode_t modeFor(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) return info.st_mode & kPermissionBits;
    return kNewFileMode & ~currentUmask();
}

}  // namespace

bool writeUserFile(const std::string& path, const std::string& content) {
    const fs::path target = replacedFile(path);
    if (!mayWrite(target)) return false;
    const mode_t mode = modeFor(target);
    if (!writeSharedFile(target, content)) return false;
    // Set once the file is whole; until then it is private, never more open than asked.
    ::chmod(target.c_str(), mode);
    return true;
}

bool writeSharedFile(const std::string& path, const std::string& content) {
    os2::TextFileWriter out(path);
    if (!out.isOpen()) return false;
    out.write(content);
    return out.commit();
}
