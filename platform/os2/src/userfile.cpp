#include "os2/userfile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "os2/regularfile.h"
#include "privatefile.h"

namespace fs = std::filesystem;

namespace os2 {

namespace {

constexpr int kMostLinks = 40;          // the kernel's own bound on a chain of links
constexpr mode_t kNewFileMode = 0666;   // before the umask, as a newly created file gets
constexpr mode_t kPermissionBits = 07777;

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The bytes from the file's start, the file cut after them, and all of it on the disk.
bool writeWhole(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// The old bytes go back over the blocks they held, which a full disk cannot refuse; the file is
// cut only after the new bytes are all there. The error told is the one the new bytes met.
WriteResult rewriteInPlace(const fs::path& file, std::string_view bytes) {
    const Descriptor fd(::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) return {errno};
    if (!S_ISREG(info.st_mode)) return {kNotRegularFile};
    std::string old;
    if (!readWhole(fd.get(), old)) return {errno};
    if (writeWhole(fd.get(), bytes)) return {};
    const int error = errno;
    writeWhole(fd.get(), old);
    return {error};
}

// A new file renamed over the old one would be a second file beside its other links, or one owned
// by whoever saves.
bool renameWouldUndo(const struct stat& old, int newFile) {
    struct stat made {};
    if (::fstat(newFile, &made) != 0) return true;
    return old.st_nlink > 1 || old.st_uid != made.st_uid || old.st_gid != made.st_gid;
}

}  // namespace

std::optional<fs::path> linkTarget(const fs::path& path) {
    fs::path at = path;
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(at, error))) return at;
        const fs::path to = fs::read_symlink(at, error);
        if (error) return std::nullopt;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return std::nullopt;
}

bool mayReplace(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return true;  // a new file: the folder decides
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    return ::access(file.c_str(), W_OK) == 0 && (info.st_mode & kAnyWrite) != 0;
}

WriteResult replaceUserFile(const fs::path& path, std::string_view bytes) {
    const std::optional<fs::path> target = linkTarget(path);
    if (!target) return {ELOOP};
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return {kNotRegularFile};
    if (exists && !mayReplace(*target)) return {EACCES};
    PrivateFile file(*target);
    if (!file.isOpen()) return exists && file.error() == EACCES ? rewriteInPlace(*target, bytes)
                                                                : WriteResult{file.error()};
    if (exists && renameWouldUndo(old, file.descriptor())) return rewriteInPlace(*target, bytes);
    file.write(bytes);
    file.setMode(exists ? old.st_mode & kPermissionBits : kNewFileMode & ~currentUmask());
    return {file.commit() ? 0 : file.error()};
}

}  // namespace os2
