// Why a program could not be started, in words.
#pragma once

#include <filesystem>
#include <string>

namespace os2 {

// The system's reason for error (an errno value from starting program), except where it misleads:
// a script whose "#!" interpreter is missing gives ENOENT though the script is there, so then the
// text names that interpreter.
std::string startErrorText(const std::filesystem::path& program, int error);

}  // namespace os2
