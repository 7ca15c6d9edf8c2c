// cmd.exe run from a terminal: a signal reaches the program it started once, whether typed at
// the terminal or sent to cmd.exe's process group or to cmd.exe alone, and cmd.exe ends by it
// only when the program died of it.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <pty.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "cmdrun.h"

using namespace cmdtest;

namespace {

constexpr const char* kCtrlC = "\x03";
constexpr const char* kCtrlZ = "\x1A";
constexpr std::size_t kReadChunk = 256;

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

    // What the terminal showed until every program on it let go of it, and how the first ended.
    CmdRun finish() {
        CmdRun run;
        std::string chunk(kReadChunk, '\0');
        while (true) {
            const ssize_t n = ::read(master_, chunk.data(), chunk.size());
            if (n > 0) run.out.append(chunk.data(), static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR) break;  // EIO: nobody has the terminal open any more
        }
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
        pid_ = 0;
        return run;
    }

private:
    int master_ = -1;
    pid_t pid_ = 0;
};

// Whether the process is stopped, within five seconds.
bool stopped(pid_t process) {
    for (int i = 0; i < 500; ++i) {
        const std::string stat = readFile("/proc/" + std::to_string(process) + "/stat");
        const std::size_t state = stat.rfind(") ");
        if (state != std::string::npos && stat.compare(state + 2, 1, "T") == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class CmdExeAtATerminal : public CmdExe {
protected:
    void SetUp() override {
        CmdExe::SetUp();
        fs::copy_file(KV_SIGNAL_COUNTER, bin_ / "signal_counter");
    }
    // A command file that runs the counter, counting the signals given, then says its RC.
    void writeCounterFile(const std::string& countedSignals) {
        writeCommandFile(work_ / "count.cmd",
                         "'signal_counter " + out_.string() + " " + countedSignals + "'\nsay 'after' rc\n");
    }
    // cmd.exe /c count.cmd as the terminal's own program.
    std::unique_ptr<OnATerminal> startCmdExe() {
        const std::vector<std::string> argv{(bin_ / "cmd.exe").string(), "/c", "count.cmd"};
        const std::vector<std::string> env{"PATH=/usr/bin:/bin", "HOME=/nonexistent"};
        return std::make_unique<OnATerminal>(work_, argv, env);
    }
    // The process id of cmd.exe once the counter runs, 0 when it never does.
    pid_t counterStarted() {
        const std::string parent = testsupport::waitForFile(out_.string() + ".started");
        return parent.empty() ? 0 : std::stoi(parent);
    }
};

}  // namespace

TEST_F(CmdExeAtATerminal, EachSignalReachesTheProgramOnceAndEndsCmdExeOnlyWhenItEndedTheProgram) {
    const struct {
        const char* name;
        std::string countedSignals;  // empty: the program dies of the signal
        void (*send)(OnATerminal& cmd);
        int cmdEndedBy;              // 0: cmd.exe goes on with the command file
    } cases[] = {
        {"Ctrl-C, handled", std::to_string(SIGINT), [](OnATerminal& cmd) { cmd.type(kCtrlC); }, 0},
        {"SIGTERM to cmd.exe's group, handled", std::to_string(SIGTERM),
         [](OnATerminal& cmd) { ::kill(-cmd.pid(), SIGTERM); }, 0},
        {"SIGHUP to cmd.exe alone, handled", std::to_string(SIGHUP),
         [](OnATerminal& cmd) { ::kill(cmd.pid(), SIGHUP); }, 0},
        {"Ctrl-C, not handled", "", [](OnATerminal& cmd) { cmd.type(kCtrlC); }, SIGINT},
        {"SIGTERM to cmd.exe's group, not handled", "", [](OnATerminal& cmd) { ::kill(-cmd.pid(), SIGTERM); },
         SIGTERM},
        {"SIGINT to cmd.exe alone, not handled", "", [](OnATerminal& cmd) { ::kill(cmd.pid(), SIGINT); },
         SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(out_);
        fs::remove(out_.string() + ".started");
        writeCounterFile(c.countedSignals);
        const auto cmd = startCmdExe();
        ASSERT_NE(counterStarted(), 0);
        c.send(*cmd);
        const CmdRun run = cmd->finish();
        EXPECT_EQ(run.signal, c.cmdEndedBy);
        if (c.cmdEndedBy == 0) {
            EXPECT_EQ(readFile(out_), "1\n");
            EXPECT_EQ(run.status, 0);
            EXPECT_NE(run.out.find("after 0"), std::string::npos) << run.out;
        } else {
            EXPECT_EQ(run.out.find("after"), std::string::npos) << run.out;
        }
    }
}

// Ctrl-Z stops the program, and cmd.exe with it, so that the interactive shell it was started
// from gets the terminal back; "fg" continues both.
TEST_F(CmdExeAtATerminal, ProgramStoppedAtTheTerminalStopsCmdExeUntilTheShellContinuesIt) {
    writeCounterFile("");
    OnATerminal shell(work_, {"/bin/bash", "--norc", "--noprofile", "--noediting", "-i"},
                      {"PATH=" + bin_.string() + ":/usr/bin:/bin", "HOME=/nonexistent", "PS1=$ "});
    shell.type("cmd.exe /c count.cmd\n");
    const pid_t cmd = counterStarted();
    ASSERT_NE(cmd, 0);
    shell.type(kCtrlZ);
    EXPECT_TRUE(stopped(cmd));
    shell.type("fg\necho status=$?; exit\n");
    const CmdRun run = shell.finish();
    EXPECT_EQ(readFile(out_), "0\n");
    EXPECT_NE(run.out.find("after 0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("status=0"), std::string::npos) << run.out;
}
