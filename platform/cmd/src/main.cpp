// cmd.exe: runs a REXX command file as the desktop's command interpreter would.
//   cmd.exe /c FILE [ARGUMENTS...]   and   cmd.exe /k FILE [ARGUMENTS...]
// Both end when the file's program ends: there is no terminal to keep open.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "commandfile.h"
#include "rexx.h"

namespace {

constexpr int kUsageStatus = 1;
constexpr int kNotFoundStatus = 1;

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
    auto path = cmd::resolveCommandFile(name);
    auto source = path ? cmd::readCommandFile(*path) : std::nullopt;
    if (!source) {
        std::cerr << "cmd.exe: " << name << " not found\n";
        return kNotFoundStatus;
    }
    putOwnFolderFirstOnPath();
    return cmd::runRexx(*path, std::move(*source), joinedArguments(argc, argv, 3));
}
