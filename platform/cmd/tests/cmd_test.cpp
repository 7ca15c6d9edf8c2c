// cmd.exe run for real: command files that set variables, change folders and start a fake
// program that records what it got.
#include <unistd.h>

#include "cmdrun.h"
#include "descriptors.h"
#include "stackguard.h"

using namespace cmdtest;

namespace {

// A pipe whose reading end is returned, holding the file's bytes and closed for writing.
int pipeHolding(const fs::path& file) {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    const std::string bytes = readFile(file);  // less than any pipe holds
    const bool written = ::write(ends[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(ends[1]);
    if (!written) ::close(ends[0]);
    return written ? ends[0] : -1;
}

int openForReading(const fs::path& file) { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC); }

// What the descriptor still holds, read from where it stands: what the next reader of it gets.
std::string restOf(int fd) {
    std::string rest;
    char block[4096];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;)
        rest.append(block, static_cast<std::size_t>(got));
    return rest;
}

// The numbers first to last, one a line.
std::string numberLines(int first, int last) {
    std::string lines;
    for (int n = first; n <= last; ++n) lines += std::to_string(n) + "\n";
    return lines;
}

}  // namespace

// A '"' cannot reach a program inside an argument: the interpreter's splitting removes every
// quote. It reaches it in the folder and in variables, which are never split.
TEST_F(CmdExe, SetsVariablesChangesFolderAndStartsProgramsAsTheyAre) {
    fs::create_directory(work_ / "sub");
    const fs::path files = dir_ / "my files $x `y` 5%";
    fs::create_directory(files);
    writeCommandFile(files / "game.cmd",
                     "/* Game */\n"
                     "'set temp=/tmp/a b'\n"
                     "'set KavrunDir=" + work_.string() + "'\n"
                     "'c:'\n"
                     "parse source . . me\n"
                     "'kvldr \"'me'\" $TEMP'\n"
                     "'cd sub'\n"
                     "'kvldr'\n"
                     "exit 3\n",
                     "\x1A");
    const CmdRun run = this->run({"/k", (files / "game").string()});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 3);
    const std::string settings = "TEMP=/tmp/a b\nKAVRUNDIR=" + work_.string() + "\n";
    EXPECT_EQ(readFile(out_), "[" + (files / "game.cmd").string() + "][$TEMP]\n" + work_.string() + "\n" +
                                  settings + "\n" + (work_ / "sub").string() + "\n" + settings);
}

TEST_F(CmdExe, FindsTheFileAsNamedElseWithCmdAdded) {
    writeCommandFile(work_ / "both", "say 'plain'\n");
    writeCommandFile(work_ / "both.cmd", "say 'cmd'\n");
    writeCommandFile(work_ / "only.cmd", "parse source . . me\nsay me\n");
    const struct { const char* name; std::vector<std::string> arguments; int status; std::string out, err; } cases[] = {
        {"name as given wins", {"/c", "both"}, 0, "plain\n", ""},
        {".cmd added, absolute source", {"/C", "only"}, 0, (work_ / "only.cmd").string() + "\n", ""},
        {"neither", {"/c", "none"}, 1, "", "cmd.exe: none not found\n"},
        {"no file named", {"/c"}, 1, "",
         "usage: cmd.exe /c FILE [ARGUMENTS...]  or  cmd.exe /k FILE [ARGUMENTS...]\n"},
        {"an empty name", {"/c", ""}, 1, "", "cmd.exe: no command file given\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CmdRun run = this->run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// A name in cmd.exe's own message shows its control characters as escapes, so none acts on the
// terminal; other bytes stay, and what the command file says is data, written as it is.
TEST_F(CmdExe, NamesInItsMessagesShowControlCharactersEscaped) {
    fs::create_directory(work_ / "folder\r");
    writeCommandFile(work_ / "prog.cmd", "n = 'nuprog'||x2c('1B0DC29B'); say n; n\n");
    writeCommandFile(work_ / "cd.cmd", "'cd nu'||x2c('0A')||'x'\n");
    const struct { const char* name; std::vector<std::string> arguments; std::string out, err; } cases[] = {
        {"file not found", {"/c", "nu/missing\x1B[31mRED\xFF"}, "",
         "cmd.exe: nu/missing\\x1B[31mRED\xFF not found\n"},
        {"file cannot be read", {"/c", "folder\r"}, "",
         "cmd.exe: cannot read " + (work_ / "folder").string() + "\\r: Is a directory\n"},
        {"program not found", {"/c", "prog.cmd"}, "nuprog\x1B\r\xC2\x9B\n",
         "cmd.exe: nuprog\\x1B\\r\\xC2\\x9B not found\n"},
        {"folder not found", {"/c", "cd.cmd"}, "", "cmd.exe: cannot change to nu\\x0Ax\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CmdRun run = this->run(c.arguments);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.err);
    }
}

TEST_F(CmdExe, ReportsCommandResultsAsRcAndErrorsAsExitStatus) {
    writeCommandFile(work_ / "rc.cmd",
                     "'set =x'; say rc\n"
                     "'set kvunset='; say rc\n"
                     "'nosuchprogram a'; say rc\n"
                     "'cd /nonexistent/folder'; say rc\n"
                     "'false'; say rc\n"
                     "'c:'; say rc\n");
    const CmdRun run = this->run({"/c", "rc.cmd"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1\n0\n-3\n1\n1\n0\n");

    writeCommandFile(work_ / "broken.cmd", "say 'before'\nx = 1 / 0\nsay 'after'\n");
    const CmdRun broken = this->run({"/c", "broken.cmd"});
    EXPECT_NE(broken.status, 0);
    EXPECT_EQ(broken.out, "before\n");
    EXPECT_NE(broken.err, "");
}

// Under a file-size limit a write that passes it fails, and the command file sees the failure
// and runs on; the interpreter is not ended by the limit's signal.
TEST_F(CmdExe, AWriteOverTheFileSizeLimitFailsAndTheFileRunsOn) {
    fs::rename(bin_ / "cmd.exe", bin_ / "cmd.real");
    testsupport::writeScript(bin_ / "cmd.exe", "exec prlimit --fsize=4096 \"${0%/*}/cmd.real\" \"$@\"\n");
    writeCommandFile(work_ / "big.cmd",
                     "say lineout('big.txt', copies('x', 100000))\n"
                     "say stream('big.txt', 'S')\n"
                     "say 'after'\n");
    const CmdRun run = this->run({"/c", "big.cmd"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1\nERROR\nafter\n");
    EXPECT_EQ(run.err, "");
    EXPECT_LE(fs::file_size(work_ / "big.txt"), 4096u);
}

// Whatever cmd.exe holds open (here a pipe it got from this test), a program it starts gets
// descriptors 0-2 alone.
TEST_F(CmdExe, AProgramGetsOnlyTheStandardDescriptors) {
    const testsupport::InheritablePipe own;
    ASSERT_TRUE(own.isOpen());
    testsupport::writeScript(bin_ / "record", testsupport::recordOpenDescriptors("$OUT"));
    writeCommandFile(work_ / "record.cmd", "'record'\n");
    const CmdRun run = this->run({"/c", "record.cmd"});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(testsupport::descriptorsAboveTwo(readFile(out_)), testsupport::Descriptors{});
}

// A line read from the input, by PULL or by LINEIN, takes that line alone: the rest reaches the
// program started next, as in a shell, from a pipe and from a file alike.
TEST_F(CmdExe, ALineReadLeavesTheRestOfTheInputToTheProgramsStarted) {
    writeFile(dir_ / "input", "one\ntwo\nthree\n");
    const struct { const char* name; std::string lines, out; } readers[] = {
        {"PULL", "pull a\nsay a\n'cat'\nparse pull b\nsay '['||b||']'\n", "ONE\ntwo\nthree\n[]\n"},
        {"LINEIN", "say linein()\n'cat'\nsay '['||linein()||']'\n", "one\ntwo\nthree\n[]\n"},
    };
    const struct { const char* name; int (*open)(const fs::path& file); } inputs[] = {
        {"from a pipe", pipeHolding},
        {"from a file", openForReading},
    };
    for (const auto& reader : readers) {
        writeCommandFile(work_ / "read.cmd", reader.lines);
        for (const auto& input : inputs) {
            SCOPED_TRACE(std::string(reader.name) + " " + input.name);
            const int fd = input.open(dir_ / "input");
            ASSERT_GE(fd, 0);
            const CmdRun run = CmdProcess(bin_, work_, {"/c", "read.cmd"}, out_, std::nullopt, fd).finish();
            ::close(fd);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, reader.out);
            EXPECT_EQ(run.err, "");
        }
    }
}

// The stack-overflow exit skips stdio's own hand-over, yet a line read before it still takes that
// line alone: the next reader of the input starts at the line after it.
TEST_F(CmdExe, ALineReadBeforeTheStackOverflowsLeavesTheRestOfTheInput) {
    constexpr int kFileLines = 2000;  // more than the block a file is read ahead by
    constexpr int kPipeLines = 500;   // less than any pipe holds
    const struct {
        const char* name;
        const char* read;
        int (*open)(const fs::path& file);
        int lines;
    } rows[] = {
        {"PULL from a file", "pull a", openForReading, kFileLines},
        {"LINEIN from a file", "a = linein()", openForReading, kFileLines},
        {"PULL from a pipe", "pull a", pipeHolding, kPipeLines},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(dir_ / "input", numberLines(1, row.lines));
        writeCommandFile(work_ / "deep.cmd", row.read + std::string("\nsay a\ncall f\nexit 0\nf: call f\n"));
        const int fd = row.open(dir_ / "input");
        ASSERT_GE(fd, 0);
        const CmdRun run = CmdProcess(bin_, work_, {"/c", "deep.cmd"}, out_, std::nullopt, fd).finish();
        EXPECT_EQ(run.status, cmd::kStackOverflowStatus);
        EXPECT_EQ(run.out, "1\n");
        const std::string rest = restOf(fd);
        EXPECT_TRUE(rest == numberLines(2, row.lines))
            << "the next reader starts at: " << rest.substr(0, 16);
        ::close(fd);
    }
}
