#include "os2/regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os2 {

namespace {

constexpr std::size_t kReadChunk = 1 << 16;

}  // namespace

// O_NONBLOCK keeps open() from waiting; the check is made on the descriptor, so the file checked
// is the file read. A regular file reads the same without the flag; it goes all the same.
RegularFile::RegularFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        error_ = errno;
    } else if (!S_ISREG(info.st_mode)) {
        error_ = kNotRegularFile;
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        error_ = errno;
    } else {
        fd_ = fd;
        size_ = static_cast<std::uintmax_t>(info.st_size);
        mode_ = info.st_mode;
        return;
    }
    if (fd >= 0) ::close(fd);
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

ssize_t RegularFile::read(char* into, std::size_t size) {
    ssize_t got;
    do got = ::read(fd_, into, size);
    while (got < 0 && errno == EINTR);
    return got;
}

ssize_t RegularFile::readAt(char* into, std::size_t size, std::uintmax_t offset) {
    ssize_t got;
    do got = ::pread(fd_, into, size, static_cast<off_t>(offset));
    while (got < 0 && errno == EINTR);
    return got;
}

bool readWhole(int fd, std::string& bytes) {
    std::string chunk(kReadChunk, '\0');
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

}  // namespace os2
