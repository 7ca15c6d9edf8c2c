// cmd.exe run from a terminal: a signal reaches the program it started once, whether typed at
// the terminal or sent to cmd.exe's process group or to cmd.exe alone, and cmd.exe ends by it
// only when the program died of it.
#include <csignal>
#include <memory>

#include "onaterminal.h"

using namespace cmdtest;

namespace {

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
    const auto shell = interactiveBash(work_, bin_);
    shell->type("cmd.exe /c count.cmd\n");
    const pid_t cmd = counterStarted();
    ASSERT_NE(cmd, 0);
    shell->type(kCtrlZ);
    EXPECT_TRUE(eventually([cmd] { return isStopped(cmd); }));
    shell->type("fg\necho status=$?; exit\n");
    const CmdRun run = shell->finish();
    EXPECT_EQ(readFile(out_), "0\n");
    EXPECT_NE(run.out.find("after 0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("status=0"), std::string::npos) << run.out;
}

// In a script, cmd.exe and its program are in the script's job: what is typed reaches the program
// from the terminal, and cmd.exe passes on only what is sent to it alone. The script's shell
// handles SIGQUIT itself, so that it goes on to say how cmd.exe ended.
TEST_F(CmdExeAtATerminal, InAScriptEachSignalReachesTheProgramOnceAndEndsCmdExeOnlyWhenItEndedTheProgram) {
    const struct {
        const char* name;
        std::string countedSignals;  // empty: the program dies of the signal
        void (*send)(OnATerminal& shell, pid_t cmd);
        const char* cmdEnded;        // how the script saw cmd.exe end
    } cases[] = {
        {"Ctrl-C, handled", std::to_string(SIGINT), [](OnATerminal& shell, pid_t) { shell.type(kCtrlC); },
         "after 0\r\ncmd.exe ended 0"},
        {"Ctrl-\\, handled", std::to_string(SIGQUIT),
         [](OnATerminal& shell, pid_t) { shell.type(kCtrlBackslash); }, "after 0\r\ncmd.exe ended 0"},
        {"SIGTERM to cmd.exe alone, handled", std::to_string(SIGTERM),
         [](OnATerminal&, pid_t cmd) { ::kill(cmd, SIGTERM); }, "after 0\r\ncmd.exe ended 0"},
        {"SIGINT to cmd.exe alone, not handled", "", [](OnATerminal&, pid_t cmd) { ::kill(cmd, SIGINT); },
         "cmd.exe ended 130"},
        {"Ctrl-\\, not handled", "", [](OnATerminal& shell, pid_t) { shell.type(kCtrlBackslash); },
         "cmd.exe ended 131"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(out_);
        fs::remove(out_.string() + ".started");
        writeCounterFile(c.countedSignals);
        const auto shell = interactiveBash(work_, bin_);
        shell->type("bash -c 'trap : QUIT; cmd.exe /c count.cmd; echo \"cmd.exe ended $?\"'\n");
        const pid_t cmd = counterStarted();
        ASSERT_NE(cmd, 0);
        c.send(*shell, cmd);
        const bool ended = shell->shows(c.cmdEnded);
        if (!c.countedSignals.empty()) {
            EXPECT_EQ(readFile(out_), "1\n");
        }
        shell->type("exit\n");
        const CmdRun run = shell->finish();
        EXPECT_TRUE(ended) << run.out;
        EXPECT_EQ(run.status, 0);
    }
}
