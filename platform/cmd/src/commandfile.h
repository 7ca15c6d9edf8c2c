// Finding and reading the REXX command file that "cmd.exe /c FILE" runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace cmd {

// FILE when it is a file, else FILE.cmd, made absolute; nothing when neither is a file. Only the
// name given is tried: PATH is not searched and no other extension is.
std::optional<std::filesystem::path> resolveCommandFile(const std::string& name);

// The file's text with a carriage return before each line feed and one final Ctrl-Z dropped, as
// a text-mode read gives it; nothing when it cannot be read.
std::optional<std::string> readCommandFile(const std::filesystem::path& path);

}  // namespace cmd
