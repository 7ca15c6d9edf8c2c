/*
 * Finds the user's desktop folder: the XDG_DESKTOP_DIR variable first, then the first line that
 * "xdg-user-dir DESKTOP" prints, then $HOME/Desktop, or /Desktop when HOME is unset. The helper
 * program runs through posix_spawn with its standard output on a pipe, and its answer counts only
 * when it exits with status 0 and the line is an absolute path.
 */
#include "os2/desktop.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "os2/childdescriptors.h"
#include "os2/process.h"

extern char** environ;

namespace os2 {

namespace {

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    // An empty value counts as unset.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::string readAll(int fd) {
    std::string text;
    char chunk[512];
    ssize_t got;
    // Reads to end of file; a read interrupted by a signal is retried, and any other error ends
    // the text.
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0) text.append(chunk, static_cast<std::size_t>(got));
    return text;
}

// The first line the program prints, when it ends well.
std::optional<std::string> firstLineOf(const std::string& program, const std::string& argument) {
    auto resolved = findProgram(program);
    int pipeEnds[2];
    // O_CLOEXEC keeps both ends out of the child, except for the write end duplicated onto its
    // standard output.
    if (!resolved || ::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    closeStarterDescriptors(actions);
    std::string name = program, arg = argument;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t child = 0;
    const bool started = ::posix_spawn(&child, resolved->c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output = readAll(pipeEnds[0]);
    ::close(pipeEnds[0]);
    int status = 0;
    // Checked only after the pipe is drained and closed, so a failed spawn leaks no descriptor.
    if (!started) return std::nullopt;
    // Retries after interruptions; the wait also reaps the child.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    output = output.substr(0, output.find('\n'));
    // E.g. "/home/u/Desktop\nmore" gives "/home/u/Desktop"; an empty or relative first line is
    // refused.
    if (output.empty() || output.front() != '/') return std::nullopt;
    return output;
}

}  // namespace

std::filesystem::path desktopFolder() {
    if (auto folder = environmentValue("XDG_DESKTOP_DIR")) return *folder;
    if (auto folder = firstLineOf("xdg-user-dir", "DESKTOP")) return *folder;
    return std::filesystem::path(environmentValue("HOME").value_or("/")) / "Desktop";
}

}  // namespace os2
