// Start-up facts taken from outside the front end: the emulator's directory.
#pragma once

#include <optional>
#include <string>

// The directory of a program's path: everything before its last '/'; "/" for a program in the
// root; a path without '/' is taken whole.
std::string emulatorDirectoryOf(const std::string& path);

// The profile's value up to its first zero byte; an empty value counts as no entry.
std::optional<std::string> storedLocation(const std::optional<std::string>& profileValue);
