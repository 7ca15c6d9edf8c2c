// cmd.exe: runs a REXX command file as the desktop's command interpreter would.
//   cmd.exe /c FILE [ARGUMENTS...]   and   cmd.exe /k FILE [ARGUMENTS...]
// Both end when the file's program ends: there is no terminal to keep open.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "commandfile.h"
#include "input.h"
#include "os2/commandfilelimit.h"
#include "os2/standardfiles.h"
#include "output.h"
#include "rexx.h"
#include "stackguard.h"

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
    const std::string path = file.path.string();
    switch (file.outcome) {
    case cmd::ReadOutcome::read:
        return false;
    case cmd::ReadOutcome::notFound:
        cmd::report(name.empty() ? "no command file given" : name + " not found");
        return true;
    case cmd::ReadOutcome::cannotRead:
        cmd::report("cannot read " + path + ": " + file.reason);
        return true;
    case cmd::ReadOutcome::tooLarge:
        cmd::report(path + " is larger than " + std::to_string(kMaxCommandFileBytes) +
                    " bytes, the largest command file cmd.exe runs");
        return true;
    case cmd::ReadOutcome::holdsNul:
        cmd::report(path + " line " + std::to_string(file.nulLine) +
                    " holds a NUL byte, which a command file cannot hold");
        return true;
    }
    return true;
}

// What the program said must have reached its output: a lost line ends the run non-zero.
int withOutputChecked(int status) {
    const auto reason = cmd::lostOutput();
    if (!reason) return status;
    cmd::report("cannot write the output" + (reason->empty() ? "" : ": " + *reason));
    return status != 0 ? status : kOutputLostStatus;
}

}  // namespace

int main(int argc, char** argv) {
    os2::fillClosedStandardDescriptors();
    // A file-size limit then fails the write (EFBIG), which the command file sees, instead of
    // ending the interpreter.
    std::signal(SIGXFSZ, SIG_IGN);
    cmd::shareInput();
    if (argc < 3 || !isRunSwitch(argv[1])) {
        std::cerr << "usage: cmd.exe /c FILE [ARGUMENTS...]  or  cmd.exe /k FILE [ARGUMENTS...]\n";
        return kUsageStatus;
    }
    const std::string name = argv[2];
    cmd::CommandFile file = cmd::readCommandFile(name);
    if (reportedUnread(name, file)) return kNotReadStatus;
    putOwnFolderFirstOnPath();
    const std::string arguments = joinedArguments(argc, argv, 3);
    const int status =
        cmd::runWithStackGuard([&] { return cmd::runRexx(file.path, std::move(file.text), arguments); });
    return withOutputChecked(status);
}
