/*
 * Tests kvldr::RemoveOnSignal in forked children. Each case writes a file, then the child raises a
 * signal either while a RemoveOnSignal for that file lives or after it is destroyed. The parent
 * checks how the child ended and whether the file remains. The table expects the file removed with
 * the process still ended by that signal, an already-ignored signal left ignored, and nothing done
 * once the object is gone.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "signalcleanup.h"
#include "tempdir.h"

namespace fs = std::filesystem;

TEST(RemoveOnSignal, RemovesTheFileAndEndsByTheSignal) {
    const struct {
        const char* name;
        int signal;
        bool ignoredBefore;   // the process ignored the signal already
        bool raisedInScope;   // raised while the object lives, else after it is gone
        bool fileRemoved;
    } cases[] = {
        {"SIGINT", SIGINT, false, true, true},
        {"SIGTERM", SIGTERM, false, true, true},
        {"SIGHUP", SIGHUP, false, true, true},
        {"SIGQUIT", SIGQUIT, false, true, true},
        {"SIGUSR1", SIGUSR1, false, true, true},
        {"SIGALRM", SIGALRM, false, true, true},
        {"SIGPIPE", SIGPIPE, false, true, true},
        {"SIGSEGV", SIGSEGV, false, true, true},
        {"SIGABRT", SIGABRT, false, true, true},
        {"first real-time signal", SIGRTMIN, false, true, true},
        {"last real-time signal", SIGRTMAX, false, true, true},
        {"ignored SIGHUP stays ignored", SIGHUP, true, true, false},
        {"after the object", SIGTERM, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::string file = (dir / "kv.conf.private").string();
        testsupport::writeFile(file, "x");
        // Forking lets the signal end only the child, not the test runner.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // No core limit, so the SIGQUIT, SIGSEGV and SIGABRT cases leave no core file behind.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            if (c.ignoredBefore) std::signal(c.signal, SIG_IGN);
            {
                kvldr::RemoveOnSignal cleanup(file);
                if (c.raisedInScope) std::raise(c.signal);
            }
            if (!c.raisedInScope) std::raise(c.signal);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A signal ignored beforehand leaves the child running until _exit(0), and the file stays.
        if (c.ignoredBefore) {
            EXPECT_TRUE(WIFEXITED(status));
        } else {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), c.signal);
        }
        EXPECT_EQ(fs::exists(file), !c.fileRemoved);
    }
}
