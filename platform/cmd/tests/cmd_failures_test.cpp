// cmd.exe run for real on files, programs and signals that go wrong: it never crashes, never
// reports a failure as success, and says why something could not be done.
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>

#include "cmdrun.h"
#include "ignoredsignals.h"
#include "os2/commandfilelimit.h"

using namespace cmdtest;

TEST_F(CmdExe, FileWithoutAStatementRunsNothing) {
    const struct { const char* name; std::string bytes; } cases[] = {
        {"empty", ""},
        {"blank lines", "\r\n  \r\n\t\r\n"},
        {"a comment", "/* Game */"},
        {"semicolons", ";;\r\n;"},
        {"Ctrl-Z", "\x1A"},
        {"a byte order mark", "\xEF\xBB\xBF"},
        {"a first line the interpreter skips", "#!/usr/bin/rexx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(work_ / "empty.cmd", c.bytes);
        const CmdRun run = this->run({"/c", "empty.cmd"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out + run.err, "");
    }
}

// Comment lines of 100 bytes up to the limit: the interpreter takes no longer clause.
std::string commentsOfSize(std::size_t size) {
    const std::string line = "/*" + std::string(95, ' ') + "*/\n";
    std::string text;
    while (text.size() + line.size() <= size) text += line;
    return text + std::string(size - text.size(), ' ');
}

TEST_F(CmdExe, SourceBeyondTheLimitIsRefusedWithTheLimitNamed) {
    writeFile(work_ / "limit.cmd", commentsOfSize(kMaxCommandFileBytes));
    EXPECT_EQ(this->run({"/c", "limit.cmd"}).status, 0);
    writeFile(work_ / "over.cmd", commentsOfSize(kMaxCommandFileBytes + 1));
    const CmdRun over = this->run({"/c", "over.cmd"});
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.err, "cmd.exe: " + (work_ / "over.cmd").string() + " is larger than " +
                            std::to_string(kMaxCommandFileBytes) +
                            " bytes, the largest command file cmd.exe runs\n");
}

TEST_F(CmdExe, NonZeroResultNeverGivesStatusZero) {
    const struct { const char* line; int status; } cases[] = {
        {"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"exit 300", 44}, {"exit -1", 255},
        {"exit 256", 255}, {"exit 512", 255}, {"exit 65536", 255}, {"exit -256", 255},
        {"exit 99999999999999999999", 255}, {"exit 256.0", 255}, {"exit 2.56E2", 255},
        {"numeric digits 3; exit 999+1", 232}, {"exit 65536.9", 255}, {"exit 0.5", 255},
        {"exit 'abc'", 255}, {"exit", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        writeCommandFile(work_ / "exit.cmd", std::string(c.line) + "\n");
        EXPECT_EQ(this->run({"/c", "exit.cmd"}).status, c.status);
    }
}

TEST_F(CmdExe, OutputThatCannotBeWrittenEndsNonZero) {
    writeCommandFile(work_ / "say.cmd", "say 'hello'\n");
    const struct { const char* name; std::string stdoutFile, reason; } cases[] = {
        {"device full", "/dev/full", "No space left on device"},
        {"closed", "", "Bad file descriptor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CmdRun run = CmdProcess(bin_, work_, {"/c", "say.cmd"}, out_, c.stdoutFile).finish();
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.err, "cmd.exe: cannot write the output: " + c.reason + "\n");
    }
}

// Tests run as root, who reads every file, so an unreadable file is not among the rows.
TEST_F(CmdExe, SaysWhyAFileOrProgramCannotBeUsed) {
    fs::create_directory(work_ / "folder");
    ASSERT_EQ(::mkfifo((work_ / "fifo").c_str(), 0600), 0);
    writeFile(work_ / "plain", "echo hi\n");
    writeFile(work_ / "script", "#!/no/such/sh\necho hi\n");
    fs::permissions(work_ / "script", fs::perms::owner_all);
    const struct { const char* name; std::vector<std::string> arguments; std::string line, err; } cases[] = {
        {"file is a folder", {"/c", "folder"}, "", "cmd.exe: cannot read " + (work_ / "folder").string() +
                                                       ": Is a directory\n"},
        {"file is a FIFO", {"/c", "fifo"}, "", "cmd.exe: cannot read " + (work_ / "fifo").string() +
                                                   ": not a regular file\n"},
        {"program is a folder", {"/c", "run.cmd"}, "'./folder'",
         "cmd.exe: cannot start ./folder: Is a directory\n"},
        {"program not executable", {"/c", "run.cmd"}, "'./plain'",
         "cmd.exe: cannot start ./plain: Permission denied\n"},
        {"program's interpreter missing", {"/c", "run.cmd"}, "'./script'",
         "cmd.exe: cannot start ./script: its interpreter /no/such/sh does not exist\n"},
        {"arguments too long", {"/c", "run.cmd"}, "'kvldr' copies('x', 300000)",
         "cmd.exe: cannot start kvldr: Argument list too long\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeCommandFile(work_ / "run.cmd", c.line + "; say rc\n");
        const CmdRun run = this->run(c.arguments);
        EXPECT_EQ(run.status, c.line.empty() ? 1 : 0);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.err);
    }
}

TEST_F(CmdExe, TraceShowsTheRcTheCommandGives) {
    testsupport::writeScript(bin_ / "five", "exit 5\n");
    writeCommandFile(work_ / "rc.cmd", "'five'; say rc\n'nosuchprogram'; say rc\n");
    const CmdRun run = this->run({"/c", "rc.cmd"});
    EXPECT_EQ(run.out, "5\n-3\n");
    EXPECT_NE(run.err.find("       +++ RC=5 +++\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("       +++ RC=-3 +++\n"), std::string::npos) << run.err;
}

// The program records the signals it ignores and the signal it got, after a pause that cmd.exe
// has to wait out, and ends with status 0; unsignalled, it ends by itself after five seconds.
class CmdExeSignals : public CmdExe {
protected:
    void SetUp() override {
        CmdExe::SetUp();
        testsupport::writeScript(bin_ / "kvldr",
                                 "for s in TERM INT HUP; do\n"
                                 "  trap \"sleep 0.3; echo $s > \\\"$OUT\\\"; exit 0\" $s\n"
                                 "done\n"
                                 "echo started > \"$OUT.part\"; mv \"$OUT.part\" \"$OUT.started\"\n" +
                                     testsupport::recordIgnoredSignals("$OUT.ignored") +
                                 "i=0; while [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done\n");
        writeCommandFile(work_ / "wait.cmd", "'kvldr'\nsay 'after'\n");
    }
    bool programStarted() { return testsupport::waitForFile(out_.string() + ".started") != ""; }
};

// The program handled the signal and ended: the command file goes on, as a shell script does.
TEST_F(CmdExeSignals, SignalGoesToTheRunningProgramAndTheFileGoesOnWhenItWasHandled) {
    const struct { int signal; const char* name; } cases[] = {
        {SIGTERM, "TERM"}, {SIGINT, "INT"}, {SIGHUP, "HUP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(out_);
        fs::remove(out_.string() + ".started");
        CmdProcess cmd(bin_, work_, {"/c", "wait.cmd"}, out_);
        ASSERT_TRUE(programStarted());
        ::kill(cmd.pid(), c.signal);
        const CmdRun run = cmd.finish();
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "after\n");
        EXPECT_EQ(readFile(out_), std::string(c.name) + "\n");
    }
}

// cmd.exe ignores SIGXFSZ for itself; the program gets the default action, as from a shell.
TEST_F(CmdExeSignals, SignalIgnoredAtTheStartStaysIgnoredOthersGetTheirDefaultAction) {
    std::signal(SIGHUP, SIG_IGN);
    CmdProcess cmd(bin_, work_, {"/c", "wait.cmd"}, out_);
    std::signal(SIGHUP, SIG_DFL);
    ASSERT_TRUE(programStarted());
    ::kill(cmd.pid(), SIGHUP);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(cmd.pid(), SIGTERM);
    EXPECT_EQ(cmd.finish().status, 0);
    EXPECT_EQ(readFile(out_), "TERM\n");
    const std::string ignored = readFile(out_.string() + ".ignored");
    EXPECT_TRUE(testsupport::recordedIgnored(ignored, SIGHUP));
    EXPECT_FALSE(testsupport::recordedIgnored(ignored, SIGXFSZ));
}

// Whether what the pipe holds has stopped growing (a writer blocked on it), within five seconds.
bool pipeFilled(int reader) {
    int held = 0, before = -1;
    for (int i = 0; i < 50 && (held == 0 || held != before); ++i) {
        before = held;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::ioctl(reader, FIONREAD, &held);
    }
    return held != 0 && held == before;
}

// Output into a pipe that nobody reads blocks the SAY; a signal that halts the file still ends the
// run at once, as when the write is not blocked.
TEST_F(CmdExe, SignalHaltsTheFileWhileItsOutputIsBlocked) {
    writeCommandFile(work_ / "loop.cmd", "do i = 1; say 'line' i; end\n");
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);  // holds the pipe open, reads nothing
    ASSERT_GE(reader, 0);
    const auto capacity = static_cast<std::size_t>(::fcntl(reader, F_GETPIPE_SZ));
    const struct { int signal; const char* name; } cases[] = {
        {SIGTERM, "TERM"}, {SIGINT, "INT"}, {SIGHUP, "HUP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CmdProcess cmd(bin_, work_, {"/c", "loop.cmd"}, out_, pipe.string());
        ASSERT_TRUE(pipeFilled(reader));
        ::kill(cmd.pid(), c.signal);
        const bool ended = cmd.endsWithin(std::chrono::seconds(3));
        EXPECT_TRUE(ended);
        if (!ended) ::kill(cmd.pid(), SIGKILL);
        const CmdRun run = cmd.finish();
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find("Program interrupted"), std::string::npos) << run.err;
        std::string drained(capacity, '\0');
        while (::read(reader, drained.data(), drained.size()) > 0) {
        }
    }
    ::close(reader);
}

// The front end saves the template with the settings and a line that closes its comment.
TEST_F(CmdExe, TemplateEndsWithTheLoadersStatus) {
    for (int status : {0, 1, 2}) {
        SCOPED_TRACE(status);
        testsupport::writeScript(bin_ / "kvldr", "exit " + std::to_string(status) + "\n");
        writeFile(work_ / "game.cmd", readFile(KV_CMD_TEMPLATE) + "#end */\r\n");
        EXPECT_EQ(this->run({"/c", "game.cmd"}).status, status);
    }
}
