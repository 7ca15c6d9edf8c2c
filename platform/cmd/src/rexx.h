// Running a REXX command file in the interpreter, with "CMD" as its command environment.
#pragma once

#include <filesystem>
#include <string>

namespace cmd {

// Runs the source as the program at path (what "parse source" names), with one argument string
// when arguments is not empty. Returns the program's exit value; a REXX error gives its error
// number (non-zero), and one the interpreter reports itself.
int runRexx(const std::filesystem::path& path, std::string source, std::string arguments);

}  // namespace cmd
