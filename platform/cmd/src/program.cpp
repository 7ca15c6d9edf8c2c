#include "program.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "input.h"
#include "os2/childdescriptors.h"
#include "os2/childsignals.h"
#include "os2/process.h"
#include "terminal.h"

extern char** environ;

namespace cmd {

namespace {

constexpr int kPassedSignals[] = {SIGTERM, SIGINT, SIGHUP};
// What a user types to end a program at the terminal: one that ends the program ends cmd.exe too.
constexpr int kTypedEndingSignals[] = {SIGINT, SIGQUIT};

volatile std::sig_atomic_t gRunning = 0;  // the running program's process id, 0 when none
volatile std::sig_atomic_t gPassed = 0;   // bit n set when signal n was passed to it

// A stopped program would hold the signal until continued: it is continued, as a shell's kill
// continues a stopped job.
extern "C" void passOn(int signal) {
    if (gRunning == 0) return;
    gPassed = gPassed | 1 << signal;
    ::kill(static_cast<pid_t>(gRunning), signal);
    ::kill(static_cast<pid_t>(gRunning), SIGCONT);
}

sigset_t passedSet() {
    sigset_t passed;
    sigemptyset(&passed);
    for (int signal : kPassedSignals) sigaddset(&passed, signal);
    return passed;
}

// For one program's run, the passed signals go to it instead of to the interpreter's own
// handlers (which halt the command file), and none arrives between its start and gRunning being
// set: they stay blocked until then. One ignored at start is ignored, by the program too.
class SignalsPassedOn {
public:
    SignalsPassedOn() {
        const sigset_t passed = passedSet();
        pthread_sigmask(SIG_BLOCK, &passed, &mask_);
        gPassed = 0;
        for (std::size_t i = 0; i < std::size(kPassedSignals); ++i) {
            struct sigaction action {};
            action.sa_handler = os2::ignoredAtStart(kPassedSignals[i]) ? SIG_IGN : passOn;
            action.sa_mask = passed;
            action.sa_flags = SA_RESTART;
            sigaction(kPassedSignals[i], &action, &before_[i]);
        }
    }
    ~SignalsPassedOn() {
        const sigset_t passed = passedSet();
        pthread_sigmask(SIG_BLOCK, &passed, nullptr);
        gRunning = 0;
        for (std::size_t i = 0; i < std::size(kPassedSignals); ++i)
            sigaction(kPassedSignals[i], &before_[i], nullptr);
        pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }
    SignalsPassedOn(const SignalsPassedOn&) = delete;
    SignalsPassedOn& operator=(const SignalsPassedOn&) = delete;

    // The mask from before, which the started program gets; the signals are let in once it runs.
    const sigset_t& mask() const { return mask_; }
    void running(pid_t child) {
        gRunning = child;
        pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }
    static bool passed(int signal) { return (gPassed >> signal & 1) != 0; }

private:
    sigset_t mask_;
    struct sigaction before_[std::size(kPassedSignals)];
};

// The started program gets the signal mask cmd.exe had, its signals as os2/childsignals.h says
// and its descriptors as os2/childdescriptors.h says; the terminal puts it in a process group of
// its own.
int spawn(pid_t& child, const std::string& resolved, char* const argv[], const sigset_t& mask,
          const ProgramTerminal& terminal) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    os2::setChildSignalDefaults(attributes);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    terminal.prepare(attributes, actions);
    os2::closeStarterDescriptors(actions);
    const int error = ::posix_spawn(&child, resolved.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error;
}

// The program's wait status once it has ended. Stopped at the terminal, it stops cmd.exe too.
int waitFor(pid_t child, ProgramTerminal& terminal) {
    const int options = terminal.present() ? WUNTRACED : 0;
    int status = 0;
    while (true) {
        if (::waitpid(child, &status, options) < 0) {
            if (errno == EINTR) continue;
            return status;
        }
        if (!WIFSTOPPED(status)) return status;
        terminal.stopWith(WSTOPSIG(status));
    }
}

// cmd.exe ends as the program did when the program died of a signal that was meant for both:
// one passed on to it, or one typed at the terminal it had. A program that handled the signal
// and ended, or that died of a signal sent to it alone, leaves the command file running.
bool endsCmdExeToo(int waitStatus, bool hadTerminal) {
    if (!WIFSIGNALED(waitStatus)) return false;
    const int signal = WTERMSIG(waitStatus);
    if (SignalsPassedOn::passed(signal)) return true;
    return hadTerminal && std::ranges::find(kTypedEndingSignals, signal) != std::end(kTypedEndingSignals);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Ends cmd.exe by the signal its program died of, once the output so far is written.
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
    bool hadTerminal = false;
    {
        SignalsPassedOn passed;
        ProgramTerminal terminal;
        pid_t child = 0;
        handOverInput();
        if (const int error = spawn(child, *resolved, argv.data(), passed.mask(), terminal)) {
            terminal.notStarted();
            return {std::nullopt, error};
        }
        terminal.started(child);
        passed.running(child);
        status = waitFor(child, terminal);
        hadTerminal = terminal.handedOver();
    }
    if (endsCmdExeToo(status, hadTerminal)) endBySignal(WTERMSIG(status));
    return {os2::exitStatusOf(status), 0};
}

}  // namespace cmd
