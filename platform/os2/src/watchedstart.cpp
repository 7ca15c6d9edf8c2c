#include "os2/watchedstart.h"

#include "os2/process.h"
#include "os2/record.h"
#include "spawn.h"

#include <cerrno>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace os2 {

namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;  // a whole default pipe buffer in one read
constexpr int kNoDescriptor = -1;
constexpr int kWaitForever = -1;

// Owns the pipe's read end; learns the child once it has started (none: it could not).
class Watcher {
public:
    Watcher(int output, ProgramWatch watch) : output_(output), watch_(std::move(watch)) {}
    ~Watcher() {
        closeDescriptor(output_);
        closeDescriptor(end_);
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    void run(std::optional<pid_t> started) {
        if (!started) return;
        child_ = *started;
        // Called directly: the library's declaration is unusable from C++. Without a descriptor
        // for its end (an old kernel), the end is learnt once the pipe has closed.
        end_ = static_cast<int>(::syscall(SYS_pidfd_open, child_, 0));
        while (output_ != kNoDescriptor || !ended_) waitAndServe();
    }

private:
    static void closeDescriptor(int& descriptor) {
        if (descriptor != kNoDescriptor) ::close(descriptor);
        descriptor = kNoDescriptor;
    }

    void waitAndServe() {
        if (output_ == kNoDescriptor && end_ == kNoDescriptor) return reportEnd();
        pollfd watched[] = {{output_, POLLIN, 0}, {ended_ ? kNoDescriptor : end_, POLLIN, 0}};
        if (::poll(watched, std::size(watched), kWaitForever) < 0) return;  // interrupted: again
        if (watched[0].revents != 0) drain();
        if (watched[1].revents != 0) reportEnd();
    }

    // Reads all the pipe holds now; closes it at its end (or on an error reading).
    void drain() {
        while (output_ != kNoDescriptor) {
            const ssize_t got = ::read(output_, buffer_.data(), buffer_.size());
            if (got > 0) {
                watch_.output(std::string_view(buffer_.data(), static_cast<std::size_t>(got)));
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else if (got < 0 && errno == EAGAIN) {
                return;
            } else {
                closeDescriptor(output_);
            }
        }
    }

    // The child has ended (or the pipe closed with no other way to learn its end): reaps it and
    // reports its status after what it wrote before it ended.
    void reportEnd() {
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        drain();
        closeDescriptor(end_);
        ended_ = true;
        watch_.ended(exitStatusOf(status));
    }

    int output_;
    int end_ = kNoDescriptor;
    pid_t child_ = 0;
    bool ended_ = false;
    ProgramWatch watch_;
    std::string buffer_ = std::string(kPieceBytes, '\0');
};

}  // namespace

std::optional<pid_t> startWatchedProgram(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         const std::filesystem::path& workingDir, ProgramWatch watch) {
    if (recordingStarts()) return recordStartIn(program, arguments, workingDir);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    const int readEnd = pipeEnds[0], writeEnd = pipeEnds[1];
    ::fcntl(readEnd, F_SETFL, O_NONBLOCK);
    // The watching thread is made before the program starts, so a program never runs unwatched.
    std::promise<std::optional<pid_t>> started;
    try {
        auto watcher = std::make_unique<Watcher>(readEnd, std::move(watch));
        std::thread([watcher = std::move(watcher), child = started.get_future()]() mutable {
            watcher->run(child.get());
        }).detach();
    } catch (const std::system_error& error) {
        ::close(writeEnd);
        errno = error.code().value();
        return std::nullopt;
    }
    const auto child = spawn(program, arguments, workingDir, writeEnd);
    const int spawnError = errno;
    ::close(writeEnd);
    started.set_value(child);
    errno = spawnError;
    return child;
}

}  // namespace os2
