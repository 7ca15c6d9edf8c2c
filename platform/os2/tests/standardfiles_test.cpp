/*
 * Tests fillClosedStandardDescriptors inside death-test children, so that closing 0, 1 and 2 never
 * touches the test process itself. Each child reports what went wrong as its exit code.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "os2/standardfiles.h"

namespace {

constexpr int kAllRight = 0;
constexpr int kNotFilled = 10;
constexpr int kOpenedOnAStandardNumber = 11;
constexpr int kWrongDescriptorBase = 20;  // plus the descriptor that is wrong

// A read-only descriptor makes write fail with EBADF. errno is cleared first so that a leftover
// value cannot pass the check.
bool holdsReadOnlyNull(int fd) {
    errno = 0;
    return (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY && ::write(fd, "x", 1) == -1 && errno == EBADF;
}

// In a child: closes the descriptors named, fills them and checks; exits with what went wrong.
[[noreturn]] void closeFillAndCheck(std::initializer_list<int> closed) {
    // A copy of stderr made before the closing must still be open at the end, since filling may
    // touch only the closed numbers.
    const int keptError = ::dup(STDERR_FILENO);
    for (int fd : closed) ::close(fd);
    int outcome = os2::fillClosedStandardDescriptors() ? kAllRight : kNotFilled;
    for (int fd : closed)
        if (outcome == kAllRight && !holdsReadOnlyNull(fd)) outcome = kWrongDescriptorBase + fd;
    // The next open must get a number above 2, which shows every standard number is now taken.
    const int next = ::open("/dev/zero", O_RDONLY);
    if (outcome == kAllRight && next <= STDERR_FILENO) outcome = kOpenedOnAStandardNumber;
    if (outcome == kAllRight && ::fcntl(keptError, F_GETFD) < 0) outcome = kWrongDescriptorBase + keptError;
    ::_exit(outcome);
}

}  // namespace

TEST(FillClosedStandardDescriptors, PutsReadOnlyNullOnTheClosedOnesOnly) {
    EXPECT_EXIT(closeFillAndCheck({0, 1, 2}), ::testing::ExitedWithCode(kAllRight), "");
    EXPECT_EXIT(closeFillAndCheck({1}), ::testing::ExitedWithCode(kAllRight), "");
}
