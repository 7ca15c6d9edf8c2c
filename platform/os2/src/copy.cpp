#include "os2/copy.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "privatefile.h"

namespace {

constexpr std::size_t kChunk = 1 << 16;

APIRET errorFor(int error, APIRET whenMissing) {
    return error == ENOENT || error == ENOTDIR ? whenMissing : ERROR_ACCESS_DENIED;
}

// Closes the descriptor when it goes.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

// Appends the rest of the source to the file; false on a read error.
bool copyBytes(int source, os2::PrivateFile& into) {
    std::string chunk(kChunk, '\0');
    for (;;) {
        ssize_t got = ::read(source, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        into.write(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
}

}  // namespace

APIRET DosCopy(std::string_view source, std::string_view target, unsigned long options) {
    const std::string from(source), to(target);
    OpenFile in{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat info {};
    if (in.fd < 0) return errorFor(errno, ERROR_FILE_NOT_FOUND);
    if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode)) return ERROR_ACCESS_DENIED;
    std::error_code ignored;
    if (!(options & DCPY_EXISTING) && std::filesystem::exists(to, ignored)) return ERROR_ACCESS_DENIED;

    os2::PrivateFile out{std::filesystem::path(to)};
    if (!out.isOpen()) return errorFor(errno, ERROR_PATH_NOT_FOUND);
    if (!copyBytes(in.fd, out)) return ERROR_READ_FAULT;
    out.setMode(info.st_mode & 07777);
    return out.commit() ? NO_ERROR : ERROR_WRITE_FAULT;
}
