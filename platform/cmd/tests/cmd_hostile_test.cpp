// cmd.exe run for real on command files that would stop or crash the interpreter, and with its
// standard descriptors closed: each is refused or reported, never run silently wrong.
#include "cmdrun.h"
#include "stackguard.h"
#include "status.h"

using namespace cmdtest;

TEST_F(CmdExe, SourceHoldingNulIsRefusedNamingItsLine) {
    const struct { const char* name; std::string bytes; int line; } cases[] = {
        {"between statements", std::string("say 'first'\r\n\0say 'second'\r\nexit 3\r\n", 37), 2},
        {"at the start", std::string("\0say 'x'\r\n", 10), 1},
        {"after a skipped first line", std::string("#!/usr/bin/rexx\0\0", 17), 1},
        {"in a comment on line 3", std::string("\r\n\r\n/* \0 */", 11), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // writeFile, not writeCommandFile, so the bytes are written exactly as given and no LF
        // becomes CR LF.
        writeFile(work_ / "nul.cmd", c.bytes);
        const CmdRun run = this->run({"/c", "nul.cmd"});
        // Status 1 with no output, even where a say line comes before the NUL, shows the file is
        // refused before any statement runs.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "cmd.exe: " + (work_ / "nul.cmd").string() + " line " + std::to_string(c.line) +
                               " holds a NUL byte, which a command file cannot hold\n");
    }
}

TEST_F(CmdExe, LeadingByteOrderMarkIsSkipped) {
    // These three bytes are the UTF-8 byte order mark, so the first statement the interpreter
    // meets is say 'one'.
    writeCommandFile(work_ / "bom.cmd", "\xEF\xBB\xBFsay 'one'\nsay 'two'\n");
    const CmdRun run = this->run({"/c", "bom.cmd"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "one\ntwo\n");
    EXPECT_EQ(run.err, "");
}

// Calls without end overflow any stack, the sanitizers' larger frames included.
TEST_F(CmdExe, CallsNestedWithoutEndAreReportedNotACrash) {
    writeCommandFile(work_ / "deep.cmd", "say 'before'\ncall f\nexit 0\nf: call f\n");
    const CmdRun run = this->run({"/c", "deep.cmd"});
    // Signal 0 means cmd.exe ended by exiting with a status, not by being killed by a signal.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, cmd::kStackOverflowStatus);
    // 'before' is said before the overflow, and it still reaches the output.
    EXPECT_EQ(run.out, "before\n");
    EXPECT_EQ(run.err, "cmd.exe: Error 11: the command file's calls nest too deeply: the interpreter's "
                       "stack is full\n");
}

// Closed, its output would be the first file the command file opens.
TEST_F(CmdExe, ClosedOutputStaysClosedToTheProgramsFiles) {
    writeCommandFile(work_ / "f.cmd", "call lineout 'out.txt','first'\nsay 'SAY-TEXT'\n"
                                      "call lineout 'out.txt','second'\n");
    // An empty stdoutFile makes CmdProcess close descriptor 1 in the child instead of opening a
    // capture file for it.
    const CmdRun run = CmdProcess(bin_, work_, {"/c", "f.cmd"}, out_, "").finish();
    // Both lines are there and SAY-TEXT is not, so out.txt never took the closed descriptor 1.
    EXPECT_EQ(readFile(work_ / "out.txt"), "first\nsecond\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cmd.exe: cannot write the output: Bad file descriptor\n");
}

TEST(ExitStatus, WholeNumbersInAnyNotationElse255) {
    // For example, " - 3 " gives 253, "1.00E+3" gives 232, and a fraction such as "0.5" or a
    // non-number such as "abc" gives 255.
    const struct { const char* result; int status; } cases[] = {
        {"7", 7}, {" - 3 ", 253}, {"+4", 4}, {"256.0", 255}, {"512.00", 255}, {"2.56E2", 255},
        {"2.5E1", 25}, {"1.00E+3", 232}, {"1E+999999999", 255}, {"-0.00", 0}, {"0E5", 0},
        {".5E1", 5}, {"65536.9", 255}, {"0.5", 255}, {"1E-1", 255}, {"abc", 255}, {"", 255},
        {"1E", 255}, {".", 255}, {"1 2", 255}, {"1.2.3", 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(cmd::exitStatus(std::string(c.result)), c.status);
    }
    // No result at all gives 0, unlike the empty string, which gives 255.
    EXPECT_EQ(cmd::exitStatus(std::nullopt), 0);
}
