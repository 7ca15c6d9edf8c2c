#include "privatefile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os2 {

namespace {

constexpr std::string_view kUniqueSuffix = ".XXXXXX";  // mkostemp's pattern

// The longest file name the folder takes; a folder that does not say, or is missing (creating
// the file then fails), gets the system's usual limit.
std::size_t nameLimit(const std::filesystem::path& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// The target's name with the unique suffix. The private file must fit the folder's name limit as
// the target does, so a name too long for the suffix gives up its end.
std::string privateNamePattern(const std::filesystem::path& target) {
    const std::size_t room = nameLimit(target.parent_path()) - kUniqueSuffix.size();  // a limit is >= 14
    std::string name = target.filename().string();
    if (name.size() > room) name.resize(room);
    return (target.parent_path() / (name + std::string(kUniqueSuffix))).string();
}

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
    std::string name = privateNamePattern(target_);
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
