// cmd.exe as a job of an interactive shell, driven at a terminal as a user drives it: started with
// '&' or stopped with Ctrl-Z, listed, brought to the foreground, continued in the background,
// typed to, interrupted and killed. Its program then behaves as if the shell had started it, and
// the shell keeps its terminal.
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "onaterminal.h"
#include "processes.h"

using namespace cmdtest;

namespace {

// reader: says "ready", then says back each line it reads until the end of its input.
constexpr const char* kReader = "echo ready\nwhile read line; do echo \"read: $line\"; done\n";

// handler: records its process id and waits; handles SIGTERM by recording it and ending.
constexpr const char* kHandler = "trap 'echo TERM > \"$OUT\"; exit 0' TERM\n"
                                 "echo $$ > \"$OUT.tmp\" && mv \"$OUT.tmp\" \"$OUT.started\"\n"
                                 "while :; do sleep 0.05; done\n";

// Keys typed and a text that shows after them. No keys: the file "go" appears, as if made at
// another terminal.
struct Step {
    const char* keys;
    const char* shows;
};
constexpr const char* kElsewhere = "";
// bash reports a job stopped by SIGTTIN, a read at the terminal from the background, as 128 + 21.
constexpr Step kWaitsForInput{"wait %1; echo waited=$?\n", "waited=149"};
constexpr Step kStartedInTheBackground{"cmd.exe /c job.cmd &\n", "[1]"};

class CmdExeAsAJob : public CmdExe {
protected:
    void SetUp() override {
        CmdExe::SetUp();
        testsupport::writeScript(bin_ / "reader", kReader);
        fs::copy_file(KV_GO_WAITER, bin_ / "waiter");
    }

    std::unique_ptr<OnATerminal> startShell() { return interactiveBash(work_, bin_); }

    // Whether each step showed what it should, up to the first that did not.
    bool drive(OnATerminal& shell, const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (*step.keys) shell.type(step.keys);
            else writeFile(work_ / "go", "");
            if (!shell.shows(step.shows)) {
                ADD_FAILURE() << "after \"" << step.keys << "\" no \"" << step.shows << "\"";
                return false;
            }
        }
        return true;
    }

    // Runs job.cmd, the command file's lines then its RC said, through the steps in a new shell,
    // which answers afterwards and exits 0.
    void driveJob(const std::string& lines, const std::vector<Step>& steps) {
        fs::remove(work_ / "go");
        writeCommandFile(work_ / "job.cmd", lines + "say 'after' rc\n");
        const auto shell = startShell();
        if (drive(*shell, steps)) drive(*shell, {{"echo alive $((6 * 7))\n", "alive 42"}});
        shell->type("exit\n");
        const CmdRun run = shell->finish();
        EXPECT_EQ(run.status, 0) << run.out;
    }
};

}  // namespace

TEST_F(CmdExeAsAJob, BehavesAsTheProgramWouldAndTheShellKeepsTheTerminal) {
    const struct {
        const char* name;
        const char* lines;  // the command file, before it says its RC
        std::vector<Step> steps;
    } cases[] = {
        {"Ctrl-Z, then bg: the shell keeps the terminal when the program ends", "'waiter'\n",
         {{"cmd.exe /c job.cmd\n", "waiting"}, {kCtrlZ, "Stopped"}, {"bg\n", "job.cmd &"},
          {kElsewhere, "Done"}}},
        {"started with &, it stops for input; fg gives it the terminal", "'reader'\n",
         {kStartedInTheBackground, kWaitsForInput, {"jobs\n", "Stopped"}, {"fg\n", "cmd.exe /c job.cmd"},
          {"hello\n", "read: hello"}, {kCtrlD, "after 0"}}},
        {"bg continues it, it stops for input again; kill ends it", "'reader'\n",
         {kStartedInTheBackground, kWaitsForInput, {"bg\n", "job.cmd &"}, kWaitsForInput,
          {"kill %1\n", "Terminated"}}},
        {"Ctrl-Z at its read, then bg: it stops for input; fg gives it the terminal", "'reader'\n",
         {{"cmd.exe /c job.cmd\n", "ready"}, {kCtrlZ, "Stopped"}, {"bg\n", "job.cmd &"}, kWaitsForInput,
          {"fg\n", "cmd.exe /c job.cmd"}, {"again\n", "read: again"}, {kCtrlD, "after 0"}}},
        {"Ctrl-C after fg ends the program and cmd.exe by it", "'reader'\n",
         {kStartedInTheBackground, kWaitsForInput, {"fg\n", "cmd.exe /c job.cmd"},
          {"hello\n", "read: hello"}, {kCtrlC, "$ "}, {"echo status=$?\n", "status=130"}}},
        {"brought to the foreground while running, it reads without stopping", "'waiter reader'\n",
         {{"cmd.exe /c job.cmd &\n", "waiting"}, {"fg\n", "cmd.exe /c job.cmd"}, {kElsewhere, "ready"},
          {"hello\n", "read: hello"}, {kCtrlD, "after 0"}}},
        {"a program that cannot start leaves the terminal to the next",
         "'reader' copies('x', 300000)\n'reader'\n",
         {{"cmd.exe /c job.cmd\n", "ready"}, {"hello\n", "read: hello"}, {kCtrlD, "after 0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driveJob(c.lines, c.steps);
    }
}

// In a script or a pipeline, cmd.exe shares its job with other processes: its program stays in that
// job, so what is typed reaches all of them from the terminal and they stop and end together, as a
// script's commands do.
TEST_F(CmdExeAsAJob, InAScriptOrAPipelineTheJobStopsAndEndsAsOne) {
    writeFile(work_ / "loop.sh", "for i in 1 2 3; do cmd.exe /c job.cmd; echo \"iteration $i rc=$?\"; done\n"
                                 "echo script end\n");
    const struct {
        const char* name;
        const char* lines;  // the command file, before it says its RC
        std::vector<Step> steps;
    } cases[] = {
        {"a script, Ctrl-Z: the prompt comes back; fg finishes it", "'waiter'\n",
         {{"bash loop.sh\n", "waiting"}, {kCtrlZ, "Stopped"}, {"fg\n", "bash loop.sh"},
          {kElsewhere, "iteration 3 rc=0"}}},
        {"a script, one Ctrl-C ends it", "'waiter'\n",
         {{"bash loop.sh\n", "waiting"}, {kCtrlC, "$ "}, {"echo status=$?\n", "status=130"}}},
        {"a pipeline, Ctrl-Z: the prompt comes back; fg finishes it", "'waiter'\n",
         {{"cmd.exe /c job.cmd | cat\n", "waiting"}, {kCtrlZ, "Stopped"}, {"fg\n", "| cat"},
          {kElsewhere, "after 0"}}},
        {"sh -c, one Ctrl-C ends it", "'waiter'\n",
         {{"sh -c 'cmd.exe /c job.cmd; echo done'\n", "waiting"}, {kCtrlC, "$ "},
          {"echo status=$?\n", "status=130"}}},
        {"a script started with &: a read stops it whole; fg gives it the terminal", "'reader'\n",
         {{"bash -c 'cmd.exe /c job.cmd; echo script end' &\n", "[1]"}, kWaitsForInput,
          {"fg\n", "bash -c"}, {"hello\n", "read: hello"}, {kCtrlD, "script end"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driveJob(c.lines, c.steps);
    }
}

// Where the script that put cmd.exe, a job of its own, in the background has ended, cmd.exe's process
// group is orphaned: no shell can continue it, and the system drops its stop. A program that stopped
// to read the terminal then stays stopped, rather than being continued only to stop again at full
// speed, until a signal passed on to it continues it and ends it.
TEST_F(CmdExeAsAJob, ProgramOfAnOrphanedCmdExeWaitingForTheTerminalWaitsForASignal) {
    writeCommandFile(work_ / "job.cmd", "'waiter reader'\nsay 'after' rc\n");
    const auto shell = startShell();
    const Step script{"bash --norc -c 'set -m; cmd.exe /c job.cmd; bg; echo $! > cmd.pid'; echo script=$?\n",
                      "waiting"};
    ASSERT_TRUE(drive(*shell, {script, {kCtrlZ, "script=0"}}));
    const pid_t cmd = std::stoi(readFile(work_ / "cmd.pid"));
    pid_t program = 0;  // stopped by Ctrl-Z until cmd.exe, continued by bg, continues it
    ASSERT_TRUE(eventually([&] { return (program = childOf(cmd)) != 0 && !isStopped(program); }));
    writeFile(work_ / "go", "");
    ASSERT_TRUE(eventually([&] { return isStopped(program); }));
    const long switchesStopped = switches(program);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // time to be continued and stop again
    EXPECT_EQ(switches(program), switchesStopped);
    ::kill(cmd, SIGTERM);
    EXPECT_TRUE(eventually([&] { return hasEnded(program) && hasEnded(cmd); }));
    shell->type("exit\n");
    EXPECT_EQ(shell->finish().out.find("after"), std::string::npos);
}

// A signal passed on to a stopped program continues it, so that it acts on it, also where cmd.exe
// has no terminal (setsid starts it in a session without one).
TEST_F(CmdExe, SignalPassedOnContinuesAStoppedProgramAlsoWithoutATerminal) {
    fs::rename(bin_ / "cmd.exe", bin_ / "cmd.real");
    testsupport::writeScript(bin_ / "cmd.exe", "exec setsid \"${0%/*}/cmd.real\" \"$@\"\n");
    testsupport::writeScript(bin_ / "handler", kHandler);
    writeCommandFile(work_ / "handle.cmd", "'handler'\nsay 'after' rc\n");
    CmdProcess cmd(bin_, work_, {"/c", "handle.cmd"}, out_);
    const std::string started = testsupport::waitForFile(out_.string() + ".started");
    ASSERT_FALSE(started.empty());
    const pid_t program = std::stoi(started);
    ::kill(program, SIGSTOP);
    ASSERT_TRUE(eventually([program] { return isStopped(program); }));
    ::kill(cmd.pid(), SIGTERM);
    if (!cmd.endsWithin(kWaitLimit)) {
        ADD_FAILURE() << "cmd.exe did not end";
        ::kill(program, SIGKILL);
    }
    EXPECT_EQ(cmd.finish().out, "after 0\n");
    EXPECT_EQ(readFile(out_), "TERM\n");
}
