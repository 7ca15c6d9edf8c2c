#include "privatefile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os2 {

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace

PrivateFile::PrivateFile(const std::filesystem::path& target) : target_(target) {
    std::string name = target_.string() + ".XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ >= 0)
        temporaryName_ = std::move(name);
    else
        error_ = errno;
}

PrivateFile::~PrivateFile() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temporaryName_.c_str());
}

void PrivateFile::fail() {
    if (!failed_) error_ = errno;
    failed_ = true;
}

void PrivateFile::write(std::string_view bytes) {
    if (fd_ >= 0 && !failed_ && !writeAll(fd_, bytes.data(), bytes.size())) fail();
}

void PrivateFile::setMode(mode_t mode) {
    if (fd_ >= 0 && ::fchmod(fd_, mode) != 0) fail();
}

bool PrivateFile::commit() {
    if (fd_ < 0) return false;
    if (::close(fd_) != 0) fail();
    fd_ = -1;
    if (!failed_ && std::rename(temporaryName_.c_str(), target_.c_str()) == 0) return true;
    fail();
    ::unlink(temporaryName_.c_str());
    return false;
}

}  // namespace os2
