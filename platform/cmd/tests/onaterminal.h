// A program on a new pseudo-terminal, as a terminal window starts a shell: the keys a user types,
// what the terminal shows, and how the program ended.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "cmdrun.h"
#include "processes.h"

namespace cmdtest {

inline constexpr const char* kCtrlC = "\x03";
inline constexpr const char* kCtrlD = "\x04";
inline constexpr const char* kCtrlZ = "\x1A";
inline constexpr const char* kCtrlBackslash = "\x1C";

// A program on a new pseudo-terminal, in a session of its own: the terminal's foreground job, as
// a shell started by a terminal window is. Its output is what the terminal shows.
class OnATerminal {
public:
    OnATerminal(const fs::path& folder, std::vector<std::string> argvStrings,
                std::vector<std::string> envStrings) {
        std::vector<char*> argv, env;
        for (auto& s : argvStrings) argv.push_back(s.data());
        for (auto& s : envStrings) env.push_back(s.data());
        argv.push_back(nullptr);
        env.push_back(nullptr);
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            if (::chdir(folder.c_str()) == 0) ::execve(argv[0], argv.data(), env.data());
            ::_exit(127);
        }
    }
    ~OnATerminal() {
        if (pid_ > 0) finish();
        if (master_ >= 0) ::close(master_);
    }
    OnATerminal(const OnATerminal&) = delete;
    OnATerminal& operator=(const OnATerminal&) = delete;

    pid_t pid() const { return pid_; }
    void type(const std::string& keys) {
        EXPECT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Whether the terminal shows the text after what the last call found, within the wait limit;
    // it stops waiting as soon as the text shows.
    bool shows(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + kWaitLimit;
        while (true) {
            const std::size_t found = shown_.find(text, seen_);
            if (found != std::string::npos) {
                seen_ = found + text.size();
                return true;
            }
            if (!readMore(end)) return false;
        }
    }

    // What the terminal showed until every program on it let go of it, and how the first ended.
    // Programs still on it after the wait limit are killed, so a test that failed never hangs.
    CmdRun finish() {
        const auto end = std::chrono::steady_clock::now() + kWaitLimit;
        while (readMore(end)) {
        }
        if (!closed_) {
            killSession();
            const auto killed = std::chrono::steady_clock::now() + kWaitLimit;
            while (readMore(killed)) {
            }
        }
        CmdRun run;
        run.out = shown_;
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
        pid_ = 0;
        return run;
    }

private:
    static constexpr std::size_t kReadChunk = 256;

    // Adds what the terminal shows next to shown_; false once the time is up or nobody has the
    // terminal open any more (EIO).
    bool readMore(std::chrono::steady_clock::time_point end) {
        while (!closed_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd terminal{master_, POLLIN, 0};
            const int ready = ::poll(&terminal, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) return false;
            std::string chunk(kReadChunk, '\0');
            const ssize_t n = ::read(master_, chunk.data(), chunk.size());
            if (n > 0) {
                shown_.append(chunk.data(), static_cast<std::size_t>(n));
                return true;
            }
            if (n < 0 && errno == EINTR) continue;
            closed_ = true;
        }
        return false;
    }

    // Kills every process left in the terminal's session. Its id is the first program's, which
    // no other session can take before that program is collected.
    void killSession() const {
        for (pid_t process : processes()) {
            const auto stat = processStat(process);
            if (stat && stat->session == pid_) ::kill(process, SIGKILL);
        }
    }

    int master_ = -1;
    pid_t pid_ = 0;
    std::string shown_;      // all the terminal showed so far
    std::size_t seen_ = 0;   // where the text that shows last found ends
    bool closed_ = false;
};

// An interactive bash on a new terminal, in the folder, with bin first on PATH and without
// start-up files, that reports a job's change at once (set -b) rather than at its next prompt.
inline std::unique_ptr<OnATerminal> interactiveBash(const fs::path& folder, const fs::path& bin) {
    const std::vector<std::string> argv{"/bin/bash", "--norc", "--noprofile", "--noediting", "-i"};
    const std::vector<std::string> env{"PATH=" + bin.string() + ":/usr/bin:/bin", "HOME=/nonexistent",
                                       "PS1=$ "};
    auto shell = std::make_unique<OnATerminal>(folder, argv, env);
    shell->type("set -b\n");
    return shell;
}

}  // namespace cmdtest
