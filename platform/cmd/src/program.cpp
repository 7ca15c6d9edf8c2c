#include "program.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "os2/process.h"

extern char** environ;

namespace cmd {

namespace {

constexpr int kPassedSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Which of them cmd.exe was started ignoring, read before the interpreter puts in its own handlers
// for them: for the programs it starts they stay ignored.
const std::array<bool, std::size(kPassedSignals)> kIgnoredAtStart = [] {
    std::array<bool, std::size(kPassedSignals)> ignored{};
    for (std::size_t i = 0; i < ignored.size(); ++i) {
        struct sigaction action {};
        ignored[i] = sigaction(kPassedSignals[i], nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
    }
    return ignored;
}();

volatile std::sig_atomic_t gRunning = 0;   // the running program's process id, 0 when none
volatile std::sig_atomic_t gReceived = 0;  // a signal passed to it, 0 when none

extern "C" void passOn(int signal) {
    if (gRunning == 0) return;
    gReceived = signal;
    ::kill(static_cast<pid_t>(gRunning), signal);
}

void setPassedSignals(int how, sigset_t* before) {
    sigset_t passed;
    sigemptyset(&passed);
    for (int signal : kPassedSignals) sigaddset(&passed, signal);
    sigprocmask(how, &passed, before);
}

// For one program's run, the passed signals go to it instead of to the interpreter's own
// handlers (which halt the command file), and none arrives between its start and gRunning being
// set: they stay blocked until then. One ignored at start is ignored, by the program too.
class SignalsPassedOn {
public:
    SignalsPassedOn() {
        setPassedSignals(SIG_BLOCK, &mask_);
        for (std::size_t i = 0; i < std::size(kPassedSignals); ++i) {
            struct sigaction action {};
            action.sa_handler = kIgnoredAtStart[i] ? SIG_IGN : passOn;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            sigaction(kPassedSignals[i], &action, &before_[i]);
        }
    }
    ~SignalsPassedOn() {
        setPassedSignals(SIG_BLOCK, nullptr);
        gRunning = 0;
        for (std::size_t i = 0; i < std::size(kPassedSignals); ++i)
            sigaction(kPassedSignals[i], &before_[i], nullptr);
        sigprocmask(SIG_SETMASK, &mask_, nullptr);
    }
    SignalsPassedOn(const SignalsPassedOn&) = delete;
    SignalsPassedOn& operator=(const SignalsPassedOn&) = delete;

    // The mask from before, which the started program gets; the signals are let in once it runs.
    const sigset_t& mask() const { return mask_; }
    void running(pid_t child) {
        gRunning = child;
        sigprocmask(SIG_SETMASK, &mask_, nullptr);
    }

private:
    sigset_t mask_;
    struct sigaction before_[std::size(kPassedSignals)];
};

// The started program gets the signal mask cmd.exe had; starting it sets the caught signals back
// to their default actions and leaves ignored ones ignored.
int spawn(pid_t& child, const std::string& resolved, char* const argv[], const sigset_t& mask) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const int error = ::posix_spawn(&child, resolved.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return error;
}

int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return os2::exitStatusOf(status);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Ends cmd.exe by the signal its program was sent, once the output so far is written.
void endBySignal(int signal) {
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    const auto resolved = os2::findProgram(program);
    if (!resolved) return {std::nullopt, ENOENT};
    if (isDirectory(*resolved)) return {std::nullopt, EISDIR};
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    int status = 0;
    gReceived = 0;
    {
        SignalsPassedOn passed;
        pid_t child = 0;
        if (const int error = spawn(child, *resolved, argv.data(), passed.mask()))
            return {std::nullopt, error};
        passed.running(child);
        status = waitFor(child);
    }
    if (gReceived != 0) endBySignal(gReceived);
    return {status, 0};
}

}  // namespace cmd
