/*
 * Takes the emulator's directory from a program path and cuts a stored profile value at its first
 * zero byte.
 */
#include "logic/startup.h"

std::string emulatorDirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    // For example, "/kavrun" gives "/", and "/usr/bin/kavrun" gives "/usr/bin".
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::optional<std::string> storedLocation(const std::optional<std::string>& profileValue) {
    if (!profileValue) return std::nullopt;
    std::string location = profileValue->substr(0, profileValue->find('\0'));
    if (location.empty()) return std::nullopt;
    return location;
}
