#include "os2/watchedstart.h"

#include "os2/process.h"
#include "os2/record.h"
#include "spawn.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace os2 {

namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;  // a whole default pipe buffer in one read
constexpr int kNoDescriptor = -1;
constexpr int kWaitForever = -1;
constexpr int kDrainerStatus = 0;

// The pipes being drained, so that when this process ends a process of their own goes on
// draining them. Never torn down: watching threads outlive static destruction.
struct OpenOutputs {
    std::mutex lock;  // also held while one closes, so a listed descriptor is never reused
    std::vector<int> descriptors;
};

OpenOutputs& openOutputs() {
    static OpenOutputs* const outputs = new OpenOutputs;
    return *outputs;
}

void closeOutput(int descriptor) {
    OpenOutputs& outputs = openOutputs();
    const std::lock_guard lock(outputs.lock);
    std::erase(outputs.descriptors, descriptor);
    ::close(descriptor);
}

// In the drainer, between fork and _exit: system calls only.
void closeAllBut(const std::vector<pollfd>& kept) {
    unsigned int from = 0;
    for (const pollfd& pipe : kept) {
        const auto descriptor = static_cast<unsigned int>(pipe.fd);
        if (descriptor > from) ::close_range(from, descriptor - 1, 0);
        from = descriptor + 1;
    }
    ::close_range(from, ~0U, 0);
}

void drainUntilClosed(std::vector<pollfd>& pipes, std::string& buffer) {
    std::size_t open = pipes.size();
    while (open > 0) {
        if (::poll(pipes.data(), pipes.size(), kWaitForever) < 0) continue;
        for (pollfd& pipe : pipes) {
            if (pipe.fd == kNoDescriptor || pipe.revents == 0) continue;
            const ssize_t got = ::read(pipe.fd, buffer.data(), buffer.size());
            if (got > 0 || (got < 0 && (errno == EINTR || errno == EAGAIN))) continue;
            ::close(pipe.fd);
            pipe.fd = kNoDescriptor;
            --open;
        }
    }
}

// Run at exit: the pipes still open are handed to a process that drains them until they close
// and holds nothing else (no display connection). Without it, a program left behind would be
// ended by SIGPIPE at its next write. Everything the drainer needs is made before the fork.
void handOverOpenOutputs() {
    OpenOutputs& outputs = openOutputs();
    const std::lock_guard lock(outputs.lock);
    if (outputs.descriptors.empty()) return;
    std::vector<int> descriptors = outputs.descriptors;
    std::sort(descriptors.begin(), descriptors.end());
    std::vector<pollfd> pipes;
    for (const int descriptor : descriptors) pipes.push_back({descriptor, POLLIN, 0});
    std::string buffer(kPieceBytes, '\0');
    if (::fork() != 0) return;  // this process ends; should the fork fail, the pipes close with it
    closeAllBut(pipes);
    drainUntilClosed(pipes, buffer);
    ::_exit(kDrainerStatus);
}

// Owns the pipe's read end; learns the child once it has started (none: it could not).
class Watcher {
public:
    Watcher(int output, ProgramWatch watch) : output_(output), watch_(std::move(watch)) {
        OpenOutputs& outputs = openOutputs();
        const std::lock_guard lock(outputs.lock);
        outputs.descriptors.push_back(output_);
    }
    ~Watcher() {
        if (output_ != kNoDescriptor) closeOutput(output_);
        closeEnd();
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
    void closeEnd() {
        if (end_ != kNoDescriptor) ::close(std::exchange(end_, kNoDescriptor));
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
                closeOutput(std::exchange(output_, kNoDescriptor));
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
        closeEnd();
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
    [[maybe_unused]] static const bool handOverAtExit = std::atexit(handOverOpenOutputs) == 0;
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
