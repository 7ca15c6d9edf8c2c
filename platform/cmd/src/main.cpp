// cmd.exe: runs a REXX command file as the desktop's command interpreter would.
//   cmd.exe /c FILE [ARGUMENTS...]   and   cmd.exe /k FILE [ARGUMENTS...]
// Both end when the file's program ends: there is no terminal to keep open.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "commandfile.h"
#include "haltsignals.h"
#include "os2/commandfilelimit.h"
#include "rexx.h"

namespace {

constexpr int kUsageStatus = 1;
constexpr int kNotReadStatus = 1;
constexpr int kOutputLostStatus = 1;

bool isRunSwitch(std::string_view option) {
    return option.size() == 2 && option[0] == '/' && (option[1] == 'c' || option[1] == 'C' ||
                                                      option[1] == 'k' || option[1] == 'K');
}

std::string joinedArguments(int argc, char** argv, int first) {
    std::string joined;
    for (int i = first; i < argc; ++i) joined += (i > first ? " " : "") + std::string(argv[i]);
    return joined;
}

// A desktop start has no build folder on PATH: what the command file starts is looked for
// beside this program first.
void putOwnFolderFirstOnPath() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    const char* path = std::getenv("PATH");
    std::string value = self.parent_path().string();
    if (path && *path) value += std::string(":") + path;
    ::setenv("PATH", value.c_str(), 1);
}

bool reportedUnread(const std::string& name, const cmd::CommandFile& file) {
    switch (file.outcome) {
    case cmd::ReadOutcome::read:
        return false;
    case cmd::ReadOutcome::notFound:
        std::cerr << "cmd.exe: " << name << " not found\n";
        return true;
    case cmd::ReadOutcome::cannotRead:
        std::cerr << "cmd.exe: cannot read " << file.path.string() << ": " << file.reason << "\n";
        return true;
    case cmd::ReadOutcome::tooLarge:
        std::cerr << "cmd.exe: " << file.path.string() << " is larger than " << kMaxCommandFileBytes
                  << " bytes, the largest command file cmd.exe runs\n";
        return true;
    }
    return true;
}

// What the program said must have reached its output: a lost line ends the run non-zero. After
// a halt, what a full pipe cannot take is dropped, not waited for.
int withOutputChecked(int status) {
    if (cmd::droppedOutputAHaltLeft()) {
        std::cerr << "cmd.exe: cannot write the output: the run was halted while the output waited\n";
        return status != 0 ? status : kOutputLostStatus;
    }
    errno = 0;
    const bool lost = std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!lost) return status;
    const std::string reason = errno != 0 ? std::string(": ") + std::strerror(errno) : "";
    std::cerr << "cmd.exe: cannot write the output" << reason << "\n";
    return status != 0 ? status : kOutputLostStatus;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit then fails the write (EFBIG), which the command file sees, instead of
    // ending the interpreter.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 3 || !isRunSwitch(argv[1])) {
        std::cerr << "usage: cmd.exe /c FILE [ARGUMENTS...]\n";
        return kUsageStatus;
    }
    const std::string name = argv[2];
    cmd::CommandFile file = cmd::readCommandFile(name);
    if (reportedUnread(name, file)) return kNotReadStatus;
    putOwnFolderFirstOnPath();
    const int status = cmd::runRexx(file.path, std::move(file.text), joinedArguments(argc, argv, 3));
    return withOutputChecked(status);
}
