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

namespace fs = std::filesystem;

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
constexpr const char* kOpenToOthers = "open to other users: chmod 700 it";

// What another user put at the private subfolder's name in a sticky folder stays there: the user
// may not remove it, so only another folder helps.
std::string plantedRefusal(const char* what) {
    return std::string(what) + ": set TEMP to a folder only you may write";
}

enum class Writers {
    userAlone,     // the user (and root) alone, or nobody: a folder missing or not to be looked at
    sticky,        // others too, but they may rename only what they own
    anyone,        // others too, without the sticky bit
    anotherOwner,  // a user other than the user and root owns it
};

Writers writersOf(const fs::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return Writers::userAlone;  // writing into it fails anyway
    if (status.st_uid != ::geteuid() && status.st_uid != kRoot) return Writers::anotherOwner;
    if ((status.st_mode & kOthersWrite) == 0) return Writers::userAlone;
    return (status.st_mode & S_ISVTX) != 0 ? Writers::sticky : Writers::anyone;
}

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

struct Resolved {
    fs::path path;      // absolute, without links, '.' or '..'
    std::string error;  // why it could not be resolved; empty when it could
};

// Where the folder really is, resolved once: what is checked is then what is written to, whatever a
// link is made to point at later. A part that does not exist yet is kept as named: writing into it
// fails with the system's reason.
Resolved resolved(const std::string& folder) {
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    fs::path real = error ? fs::path() : fs::weakly_canonical(absolute, error);
    if (error) return {{}, error.message()};
    if (!real.has_filename()) real = real.parent_path();  // a trailing '/' of a missing part
    return {real, {}};
}

// The first folder above the given one, from / down, where others could swap what lies below.
std::optional<TemporaryFolder> unsafeFolderAbove(const fs::path& folder) {
    fs::path above;
    for (const fs::path& part : folder.parent_path()) {
        above /= part;
        if (std::string refusal = refusalOf(writersOf(above)); !refusal.empty())
            return TemporaryFolder{above.string(), std::move(refusal)};
    }
    return std::nullopt;
}

// Why the private subfolder may not be used: made with kPrivateFolderMode when missing, and then
// looked at itself, never through a link.
std::string privateFolderRefusal(const std::string& folder) {
    if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) return std::strerror(errno);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISLNK(status.st_mode)) return plantedRefusal("a link, not a folder");
    if (!S_ISDIR(status.st_mode)) return plantedRefusal("not a folder");
    if (status.st_uid != ::geteuid()) return plantedRefusal("owned by another user");
    if ((status.st_mode & kOthersAccess) != 0) return kOpenToOthers;
    return {};
}

// The folder to write into for a resolved folder: every folder above must pass, then the folder
// itself, where a sticky one gives the private subfolder.
TemporaryFolder judged(const fs::path& folder) {
    if (std::optional<TemporaryFolder> refused = unsafeFolderAbove(folder)) return *refused;
    const Writers writers = writersOf(folder);
    if (writers != Writers::sticky) return {folder.string(), refusalOf(writers)};
    const std::string subfolder = joinPath(folder.string(), privateFolderName());
    return {subfolder, privateFolderRefusal(subfolder)};
}

// The folder named, when its name is that of our private subfolder, else nothing.
std::optional<std::string> parentOfPrivateSubfolder(const std::string& folder) {
    fs::path normal = fs::path(folder).lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();  // a trailing '/'
    if (normal.filename() != privateFolderName()) return std::nullopt;
    return normal.has_parent_path() ? normal.parent_path().string() : ".";
}

// A private subfolder named again in a folder that others may write is judged as when that folder
// was given, so the rule can be applied to its own result, and never followed; else nothing.
std::optional<TemporaryFolder> privateSubfolderNamedAgain(const std::string& folder) {
    const std::optional<std::string> parent = parentOfPrivateSubfolder(folder);
    if (!parent) return std::nullopt;
    const Resolved real = resolved(*parent);
    if (!real.error.empty() || writersOf(real.path) == Writers::userAlone) return std::nullopt;
    return judged(real.path);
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
    if (std::optional<TemporaryFolder> named = privateSubfolderNamedAgain(folder)) return *named;
    const Resolved real = resolved(folder);
    if (!real.error.empty()) return {folder, real.error};
    return judged(real.path);
}

}  // namespace os2
