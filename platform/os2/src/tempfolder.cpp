#include "os2/tempfolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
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

// A folder's owner may rename anything in it, and so may anyone who may write a folder without
// the sticky bit: either could swap the private subfolder, or kv.conf, after it was checked.
constexpr const char* kOtherOwner =
    "owned by another user, who could swap what is written there: use a folder of your own, or a sticky "
    "one such as /tmp";
constexpr const char* kNotSticky =
    "others may write it and it has no sticky bit, so they could swap what is written there: use a folder "
    "only you may write, or a sticky one such as /tmp";

enum class Writers {
    userAlone,     // the user (and root) alone, or nobody: a folder missing or not to be looked at
    sticky,        // others too, but they may rename only what they own
    anyone,        // others too, without the sticky bit
    anotherOwner,  // a user other than the user and root owns it
};

Writers writersOf(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return Writers::userAlone;  // writing into it fails anyway
    if (status.st_uid != ::geteuid() && status.st_uid != kRoot) return Writers::anotherOwner;
    if ((status.st_mode & kOthersWrite) == 0) return Writers::userAlone;
    return (status.st_mode & S_ISVTX) != 0 ? Writers::sticky : Writers::anyone;
}

// The folder named, when its name is that of our private subfolder, else nothing.
std::optional<std::string> parentOfPrivateSubfolder(const std::string& folder) {
    std::filesystem::path normal = std::filesystem::path(folder).lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();  // a trailing '/'
    if (normal.filename() != privateFolderName()) return std::nullopt;
    return normal.parent_path().string();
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

// Why a folder may not hold files passed on, nor the private subfolder; empty when it may.
std::string refusalOf(Writers writers) {
    switch (writers) {
    case Writers::anyone: return kNotSticky;
    case Writers::anotherOwner: return kOtherOwner;
    case Writers::userAlone:
    case Writers::sticky: break;
    }
    return {};
}

}  // namespace

std::string temporaryFolderFromEnvironment() {
    for (const char* name : {"TEMP", "TMP", "TMPDIR", "XDG_RUNTIME_DIR"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return kSystemTemporaryFolder;
}

TemporaryFolder useTemporaryFolder(const std::string& folder) {
    // A subfolder named again is judged by its parent, as when it was first chosen, so the rule can
    // be applied to its own result.
    const std::optional<std::string> parent = parentOfPrivateSubfolder(folder);
    const Writers parentWriters = parent ? writersOf(*parent) : Writers::userAlone;
    if (parentWriters == Writers::sticky) return privateFolder(folder);
    if (parentWriters != Writers::userAlone) return {*parent, refusalOf(parentWriters)};
    const Writers writers = writersOf(folder);
    if (writers == Writers::sticky) return privateFolder(joinPath(folder, privateFolderName()));
    return {folder, refusalOf(writers)};
}

}  // namespace os2
