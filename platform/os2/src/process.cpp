/*
 * Starts programs as child processes with posix_spawn. A name is looked up along PATH; the child
 * gets the working folder, the optional output descriptor and the descriptor and signal settings
 * made by the helpers. startProgram leaves the child running and reaps it on a detached thread, or
 * only records the start while starts are being recorded. runProgram waits for the child and turns
 * its wait status into a shell-style exit code.
 */
#include "os2/process.h"

#include "os2/childdescriptors.h"
#include "os2/childsignals.h"
#include "os2/record.h"
#include "spawn.h"

#include <cerrno>
#include <cstdlib>
#include <future>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace os2 {

namespace {

constexpr int kSignalStatusBase = 128;  // as shells report a child ended by a signal
constexpr const char* kCommandInterpreter = "cmd.exe";

bool isExecutableFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

constexpr pid_t kNoChild = 0;

// Waits in the background for the child it is handed. Its thread is made before the start, so
// that nothing can fail once the program runs; when no thread can be made, the child goes
// unreaped (a finished one stays a zombie until this program ends) instead of the start failing.
class BackgroundReaper {
public:
    // The future is moved into the thread, which blocks on it until a child or kNoChild is handed
    // over. If no thread can be made, the future is simply dropped.
    BackgroundReaper() {
        try {
            std::thread([child = child_.get_future()]() mutable { waitFor(child.get()); }).detach();
        } catch (const std::system_error&) {
        }
    }
    // Without a handed child, the thread gets kNoChild and ends. Setting a value here also keeps
    // the promise from being destroyed unset, which would make the thread's get() throw a
    // broken-promise error.
    ~BackgroundReaper() {
        const int error = errno;  // the start's reason, for the caller
        if (!handed_) child_.set_value(kNoChild);
        errno = error;
    }
    BackgroundReaper(const BackgroundReaper&) = delete;
    BackgroundReaper& operator=(const BackgroundReaper&) = delete;

    // This may be called once only, since a second set_value on a promise throws.
    void reap(pid_t child) {
        child_.set_value(child);
        handed_ = true;
    }

private:
    static void waitFor(pid_t child) {
        if (child == kNoChild) return;
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

    std::promise<pid_t> child_;
    bool handed_ = false;
};

}  // namespace

// argv[0] is the name as given, not the resolved path. A negative outputTo leaves stdout and
// stderr inherited; otherwise both go to that one descriptor. On failure errno holds the reason:
// ENOENT when the program is not found.
std::optional<pid_t> spawn(const std::string& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& workingDir, int outputTo) {
    auto resolved = findProgram(program);
    if (!resolved) {
        errno = ENOENT;
        return std::nullopt;
    }

    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    if (outputTo >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputTo, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, outputTo, STDERR_FILENO);
    }
    closeStarterDescriptors(actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    setChildSignalDefaults(attributes);
    pid_t child = 0;
    // posix_spawn returns its error instead of setting errno, so the code below copies it there
    // for callers.
    int rc = ::posix_spawn(&child, resolved->c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        errno = rc;
        return std::nullopt;
    }
    return child;
}

int recordStartIn(const std::string& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& workingDir) {
    const std::filesystem::path directory = workingDir.empty() ? std::filesystem::current_path() : workingDir;
    return recordStart({program, arguments, directory});
}

// A name holding a slash is returned as a path without any check. Otherwise each absolute PATH
// entry is tried in order, and empty or relative entries are skipped, so the current folder is
// never searched. The first regular, executable file found wins.
std::optional<std::filesystem::path> findProgram(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos) return std::filesystem::path(name);
    const char* path = std::getenv("PATH");
    std::string_view entries = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!entries.empty()) {
        auto colon = entries.find(':');
        std::string_view entry = entries.substr(0, colon);
        entries = colon == std::string_view::npos ? std::string_view() : entries.substr(colon + 1);
        if (entry.empty() || entry.front() != '/') continue;
        std::filesystem::path candidate = std::filesystem::path(entry) / name;
        if (isExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> findCommandInterpreter() {
    std::error_code error;
    // The interpreter beside this program's own executable comes first. If /proc/self/exe cannot
    // be read or no such file is there, the search goes along PATH.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && isExecutableFile(self.parent_path() / kCommandInterpreter))
        return self.parent_path() / kCommandInterpreter;
    return findProgram(kCommandInterpreter);
}

std::optional<pid_t> startProgram(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::filesystem::path& workingDir) {
    // While recording, nothing is started, and recordStart's int is returned as the pid. The
    // working folder is made absolute first.
    if (recordingStarts()) return recordStartIn(program, arguments, workingDir);
    // The reaper is made before the spawn, so its thread exists before the child does. When the
    // spawn fails, its destructor releases that thread.
    BackgroundReaper reaper;
    auto child = spawn(program, arguments, workingDir);
    if (child) reaper.reap(*child);
    return child;
}

std::optional<int> runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    auto child = spawn(program, arguments, {});
    if (!child) return std::nullopt;
    int status = 0;
    while (::waitpid(*child, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    return exitStatusOf(status);
}

// For example, exit(3) gives 3, and a kill by SIGTERM (15) gives 143.
int exitStatusOf(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) return kSignalStatusBase + WTERMSIG(waitStatus);
    return WEXITSTATUS(waitStatus);
}

// A slash is added only when the directory lacks a trailing one; an empty directory gives the bare
// name.
std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    char last = directory.back();
    return last == '/' ? directory + name : directory + "/" + name;
}

}  // namespace os2
