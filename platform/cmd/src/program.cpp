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

// What a user types to end a program at the terminal: one that ends the program ends cmd.exe too.
constexpr int kTypedEndingSignals[] = {SIGINT, SIGQUIT};
// The signals cmd.exe handles while its program runs: SIGTERM, SIGINT and SIGHUP, passed on to it,
// and SIGQUIT where the program shares cmd.exe's job, so that Ctrl-\ leaves cmd.exe waiting for it.
constexpr int kHandledSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

volatile std::sig_atomic_t gRunning = 0;    // the running program's process id, 0 when none
volatile std::sig_atomic_t gSharesJob = 0;  // 1 when the program runs in cmd.exe's process group
volatile std::sig_atomic_t gReceived = 0;   // bit n set when signal n came for the program too

// Whether the terminal sent the signal to the job that cmd.exe and its program share (si_code:
// sent by the system, not by kill or sigqueue): the program got it too.
bool fromTheTerminal(const siginfo_t* info) { return gSharesJob != 0 && info->si_code == SI_KERNEL; }

// One the terminal sent reached the program too and is only noted. A stopped program would hold
// the signal until continued: it is continued, as a shell's kill continues a stopped job.
extern "C" void passOn(int signal, siginfo_t* info, void*) {
    if (gRunning == 0) return;
    gReceived = gReceived | 1 << signal;
    if (fromTheTerminal(info)) return;
    ::kill(static_cast<pid_t>(gRunning), signal);
    ::kill(static_cast<pid_t>(gRunning), SIGCONT);
}

// Ctrl-\ reached the program too, and cmd.exe waits to see whether it ended it. SIGQUIT sent by
// kill ends cmd.exe as its default action does.
extern "C" void noteQuit(int signal, siginfo_t* info, void*) {
    if (fromTheTerminal(info)) {
        gReceived = gReceived | 1 << signal;
        return;
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);  // arrives once the handler returns
}

using Handler = void (*)(int, siginfo_t*, void*);

// nullptr: the signal keeps the action it has.
Handler handlerFor(int signal, bool sharesJob) {
    if (signal != SIGQUIT) return passOn;
    return sharesJob ? noteQuit : nullptr;
}

sigset_t handledSet() {
    sigset_t handled;
    sigemptyset(&handled);
    for (int signal : kHandledSignals) sigaddset(&handled, signal);
    return handled;
}

// For one program's run, the passed signals go to it instead of to the interpreter's own
// handlers (which halt the command file), and none arrives between its start and gRunning being
// set: they stay blocked until then. One ignored at start is ignored, by the program too. Where
// the program shares cmd.exe's job, what the terminal sends reaches it from the terminal instead.
class SignalsPassedOn {
public:
    explicit SignalsPassedOn(bool sharesJob) {
        const sigset_t handled = handledSet();
        pthread_sigmask(SIG_BLOCK, &handled, &mask_);
        gReceived = 0;
        gSharesJob = sharesJob ? 1 : 0;
        for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
            sigaction(kHandledSignals[i], nullptr, &before_[i]);
            const Handler handler = handlerFor(kHandledSignals[i], sharesJob);
            if (handler != nullptr) handle(kHandledSignals[i], handler);
        }
    }
    ~SignalsPassedOn() {
        const sigset_t handled = handledSet();
        pthread_sigmask(SIG_BLOCK, &handled, nullptr);
        gRunning = 0;
        for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
            sigaction(kHandledSignals[i], &before_[i], nullptr);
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
    // Whether the signal came meanwhile for the program too: passed on, or sent by the terminal.
    static bool received(int signal) { return (gReceived >> signal & 1) != 0; }

private:
    static void handle(int signal, Handler handler) {
        struct sigaction action {};
        if (os2::ignoredAtStart(signal)) {
            action.sa_handler = SIG_IGN;
        } else {
            action.sa_sigaction = handler;
            action.sa_flags = SA_SIGINFO | SA_RESTART;
        }
        action.sa_mask = handledSet();
        sigaction(signal, &action, nullptr);
    }

    sigset_t mask_;
    struct sigaction before_[std::size(kHandledSignals)];
};

// The started program gets the signal mask cmd.exe had, its signals as os2/childsignals.h says
// and its descriptors as os2/childdescriptors.h says; the terminal says in which process group.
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

// The program's wait status once it has ended. Stopped as cmd.exe's own job at the terminal, it
// stops cmd.exe too; sharing cmd.exe's job, it stops with cmd.exe, as the system stops the group.
int waitFor(pid_t child, ProgramTerminal& terminal) {
    const int options = terminal.ownJob() ? WUNTRACED : 0;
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
// one passed on to it, one the terminal sent to the job they share, or one typed at the terminal
// it had. A program that handled the signal and ended, or that died of a signal sent to it alone,
// leaves the command file running.
bool endsCmdExeToo(int waitStatus, bool hadTerminal) {
    if (!WIFSIGNALED(waitStatus)) return false;
    const int signal = WTERMSIG(waitStatus);
    if (SignalsPassedOn::received(signal)) return true;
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
        ProgramTerminal terminal;
        SignalsPassedOn passed(terminal.sharesJob());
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
