#include "os2/standardfiles.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace os2 {

namespace {

constexpr int kStandardDescriptors = 3;  // input, output, error

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) >= 0 || errno != EBADF; }

}  // namespace

bool fillClosedStandardDescriptors() {
    for (int fd = 0; fd < kStandardDescriptors; ++fd) {
        if (isOpen(fd)) continue;
        // The lowest free number is this one: the lower ones are open or were just filled.
        const int null = ::open("/dev/null", O_RDONLY | O_NOCTTY);
        if (null != fd) {
            if (null >= 0) ::close(null);
            return false;
        }
    }
    return true;
}

}  // namespace os2
