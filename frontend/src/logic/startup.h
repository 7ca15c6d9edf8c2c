// Start-up facts taken from outside the front end: the emulator's directory and the
// temporary directory.
#pragma once

#include <optional>
#include <string>

// The directory of a program's path: everything before its last '/'; "/" for a program in the
// root; a path without '/' is taken whole.
std::string emulatorDirectoryOf(const std::string& path);

// The profile's value up to its first zero byte; an empty value counts as no entry.
std::optional<std::string> storedLocation(const std::optional<std::string>& profileValue);

// The host's temporary folder when the environment names none, as the loader takes it too.
inline constexpr const char* kSystemTemporaryDirectory = "/tmp";

// TEMP, else TMP, else TMPDIR, else the system's folder; an empty value counts as unset.
std::string temporaryDirectoryFromEnvironment();
