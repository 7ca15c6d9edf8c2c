#include "processgroup.h"

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace cmd {

namespace {

constexpr const char* kProcesses = "/proc";

bool isProcessId(const char* name) {
    const std::string text(name);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The process group of the process, 0 when it is gone. Its name, in parentheses before the
// fields, may hold any byte, a ')' or a line break included.
pid_t groupOf(const std::string& process) {
    std::ifstream file(std::string(kProcesses) + "/" + process + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t nameEnd = stat.rfind(") ");
    if (nameEnd == std::string::npos) return 0;
    std::istringstream fields(stat.substr(nameEnd + 2));
    char state = 0;
    pid_t parent = 0, group = 0;
    fields >> state >> parent >> group;
    return group;
}

}  // namespace

bool leadsAGroupOfItsOwn() {
    const pid_t self = ::getpid();
    if (::getpgrp() != self) return false;
    DIR* processes = ::opendir(kProcesses);
    if (processes == nullptr) return false;
    bool alone = true;
    while (const dirent* entry = ::readdir(processes)) {
        if (!isProcessId(entry->d_name) || std::stol(entry->d_name) == self) continue;
        if (groupOf(entry->d_name) == self) {
            alone = false;
            break;
        }
    }
    ::closedir(processes);
    return alone;
}

}  // namespace cmd
