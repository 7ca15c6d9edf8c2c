#include "stackguard.h"

#include <csignal>
#include <cstdint>
#include <pthread.h>
#include <unistd.h>
#include <vector>

#include "input.h"

namespace cmd {

namespace {

constexpr std::size_t kInterpreterStackBytes = std::size_t{16} << 20;  // twice the usual 8 MiB
constexpr std::size_t kSignalStackBytes = std::size_t{64} << 10;       // the handler only writes
// A frame larger than the guard page can fault below it: a fault this far below the stack still
// counts as running out of it.
constexpr std::uintptr_t kBelowStackReach = std::uintptr_t{1} << 20;
constexpr char kOverflowMessage[] =
    "cmd.exe: Error 11: the command file's calls nest too deeply: the interpreter's stack is full\n";

// The guarded stack's bounds, set on its thread before the handler goes in.
std::uintptr_t gStackLow = 0;
std::uintptr_t gStackHigh = 0;
struct sigaction gHandlerBefore {};

bool isOnStackOrJustBelow(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return at < gStackHigh && at + kBelowStackReach >= gStackLow;
}

extern "C" void onSegmentationFault(int, siginfo_t* info, void*) {
    if (isOnStackOrJustBelow(info->si_addr)) {
        handOverInputAtAbruptExit();
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, kOverflowMessage, sizeof kOverflowMessage - 1);
        ::_exit(kStackOverflowStatus);
    }
    // Not an overflow: the fault recurs on return and meets the handler there was.
    ::sigaction(SIGSEGV, &gHandlerBefore, nullptr);
}

void noteOwnStack() {
    pthread_attr_t attributes;
    if (::pthread_getattr_np(::pthread_self(), &attributes) != 0) return;
    void* low = nullptr;
    std::size_t size = 0;
    if (::pthread_attr_getstack(&attributes, &low, &size) == 0) {
        gStackLow = reinterpret_cast<std::uintptr_t>(low);
        gStackHigh = gStackLow + size;
    }
    ::pthread_attr_destroy(&attributes);
}

// The handler runs on a stack of its own: the full one has no room for it.
int guarded(const std::function<int()>& work) {
    std::vector<char> signalStack(kSignalStackBytes);
    stack_t alternate{};
    alternate.ss_sp = signalStack.data();
    alternate.ss_size = signalStack.size();
    stack_t alternateBefore{};
    ::sigaltstack(&alternate, &alternateBefore);
    noteOwnStack();
    struct sigaction action {};
    action.sa_sigaction = onSegmentationFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGSEGV, &action, &gHandlerBefore);
    const int status = work();
    ::sigaction(SIGSEGV, &gHandlerBefore, nullptr);
    ::sigaltstack(&alternateBefore, nullptr);
    return status;
}

struct Job {
    const std::function<int()>& work;
    sigset_t mask;  // the caller's, for the work's thread
    int status = 0;
};

void* runJob(void* job) {
    auto& own = *static_cast<Job*>(job);
    ::pthread_sigmask(SIG_SETMASK, &own.mask, nullptr);
    own.status = guarded(own.work);
    return nullptr;
}

}  // namespace

int runWithStackGuard(const std::function<int()>& work) {
    Job job{work, {}};
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &job.mask);  // the new thread starts with every signal held
    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    pthread_t thread{};
    const bool made = ::pthread_attr_setstacksize(&attributes, kInterpreterStackBytes) == 0 &&
                      ::pthread_create(&thread, &attributes, runJob, &job) == 0;
    ::pthread_attr_destroy(&attributes);
    if (made) ::pthread_join(thread, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &job.mask, nullptr);
    return made ? job.status : guarded(work);
}

}  // namespace cmd
