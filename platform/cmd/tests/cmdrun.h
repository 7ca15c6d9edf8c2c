// Running cmd.exe for real in a test: a private bin folder holding a copy of it, a work folder,
// and a fake program that records what it got.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "tempdir.h"

namespace cmdtest {

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

// Records its arguments, its folder and two variables, one per line, in $OUT.
inline const char* const kRecorder =
    "{ for a in \"$@\"; do printf '[%s]' \"$a\"; done; echo; pwd; echo \"TEMP=$TEMP\";"
    " echo \"KAVRUNDIR=$KAVRUNDIR\"; } >> \"$OUT\"\n";

struct CmdRun {
    int status = -1;  // the exit status, -1 when a signal ended it
    int signal = 0;   // the signal that ended it
    std::string out, err;
};

// cmd.exe (the copy in bin) started in folder with PATH and OUT set, stderr captured, and stdout
// captured too unless a file for it is named ("" closes it). Its input is the descriptor given,
// else the test's own.
class CmdProcess {
public:
    CmdProcess(const fs::path& bin, const fs::path& folder, std::vector<std::string> arguments,
               const fs::path& out, const std::optional<std::string>& stdoutFile = std::nullopt,
               int input = -1) {
        std::vector<std::string> argvStrings{"cmd.exe"};
        argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& s : argvStrings) argv.push_back(s.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStrings{"PATH=/usr/bin:/bin", "OUT=" + out.string(),
                                            "HOME=/nonexistent"};
        std::vector<char*> env;
        for (auto& s : envStrings) env.push_back(s.data());
        env.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, 0);
        const std::string stdoutPath = stdoutFile.value_or((capture_ / "out").string());
        if (stdoutPath.empty()) posix_spawn_file_actions_addclose(&actions, 1);
        else posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (capture_ / "err").c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        const fs::path program = bin / "cmd.exe";
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), env.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~CmdProcess() {
        if (pid_ != 0) finish();
    }
    CmdProcess(const CmdProcess&) = delete;
    CmdProcess& operator=(const CmdProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Whether cmd.exe has ended within the time; finish then tells how.
    bool endsWithin(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        do {
            siginfo_t info{};
            const int options = WEXITED | WNOHANG | WNOWAIT;  // finish still collects it
            if (::waitid(P_PID, static_cast<id_t>(pid_), &info, options) == 0 && info.si_pid == pid_)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    CmdRun finish() {
        CmdRun run;
        int status = 0;
        if (pid_ != 0 && ::waitpid(pid_, &status, 0) == pid_) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
        pid_ = 0;
        run.out = readFile(capture_ / "out");
        run.err = readFile(capture_ / "err");
        return run;
    }

private:
    TempDir capture_;
    pid_t pid_ = 0;
};

// A private bin folder holding a copy of cmd.exe and the recorder as "kvldr", and a work folder
// whose name holds every character a shell would act on.
class CmdExe : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(bin_);
        fs::copy_file(KV_CMD_EXE, bin_ / "cmd.exe");
        testsupport::writeScript(bin_ / "kvldr", kRecorder);
        fs::create_directory(work_);
    }

    // Writes a command file as the front end does: CR LF line ends.
    void writeCommandFile(const fs::path& path, const std::string& lines, const std::string& tail = "") {
        std::string text;
        for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        writeFile(path, text + tail);
    }

    CmdRun run(std::vector<std::string> arguments) {
        return CmdProcess(bin_, work_, std::move(arguments), out_).finish();
    }

    TempDir dir_;
    fs::path bin_ = dir_ / "bin";
    fs::path work_ = dir_ / "my $HOME `id` \"q\" 100%";
    fs::path out_ = dir_ / "record";
};

}  // namespace cmdtest
