#include "os2/tempfolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "os2/process.h"

namespace os2 {

namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
constexpr mode_t kOthersAccess = S_IRWXG | S_IRWXO;
constexpr uid_t kRoot = 0;  // may write anywhere: no folder is safe from it, so it is no threat

std::string privateFolderName() { return "kavrun-" + std::to_string(::geteuid()); }

// A folder that is missing or cannot be looked at is nobody's: writing into it fails anyway.
bool othersMayWrite(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return false;
    const bool otherOwner = status.st_uid != ::geteuid() && status.st_uid != kRoot;
    return (status.st_mode & kOthersWrite) != 0 || otherOwner;
}

// The folder is our private subfolder of a folder others may write.
bool isPrivateSubfolder(const std::string& folder) {
    std::filesystem::path normal = std::filesystem::path(folder).lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();  // a trailing '/'
    return normal.filename() == privateFolderName() && othersMayWrite(normal.parent_path().string());
}

// Why the private subfolder may not be used: made with kPrivateFolderMode when missing, and then
// looked at itself, never through a link.
std::string privateFolderRefusal(const std::string& folder) {
    if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) return std::strerror(errno);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISLNK(status.st_mode)) return "a link, not a folder";
    if (!S_ISDIR(status.st_mode)) return "not a folder";
    if (status.st_uid != ::geteuid()) return "owned by another user";
    if ((status.st_mode & kOthersAccess) != 0) return "open to other users";
    return {};
}

TemporaryFolder privateFolder(const std::string& folder) { return {folder, privateFolderRefusal(folder)}; }

}  // namespace

std::string temporaryFolderFromEnvironment() {
    for (const char* name : {"TEMP", "TMP", "TMPDIR", "XDG_RUNTIME_DIR"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return kSystemTemporaryFolder;
}

TemporaryFolder useTemporaryFolder(const std::string& folder) {
    // A subfolder named again is checked as when it was first chosen, so the rule can be applied to
    // its own result.
    if (isPrivateSubfolder(folder)) return privateFolder(folder);
    if (othersMayWrite(folder)) return privateFolder(joinPath(folder, privateFolderName()));
    return {folder, {}};
}

}  // namespace os2
