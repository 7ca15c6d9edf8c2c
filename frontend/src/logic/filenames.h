// Names of the files the front end writes beside the one the user chose.
#pragma once

#include <string>

// The path without its extension: cut at the last '.' of the file name; a '.' in a folder name
// or at the start of the file name is not an extension.
std::string baseName(const std::string& path);

// The path as a file of the kind with that extension (".cmd"): kept as typed when its file name
// ends in the extension in any letter case (GAME.CMD), else its base name with the extension.
std::string withExtension(const std::string& path, const std::string& extension);

// The current-file entry names a file only from two characters on.
bool namesCurrentFile(const std::string& currentFile);

// A command file's header hands its own path on to the loader between double quotes, which
// cmd.exe only groups by: a path holding one could not be run.
inline constexpr char kCommandFilePathRefused[] = "Command file path can't hold a double quote";
bool fitsCommandLine(const std::string& commandFile);

// Both paths name one existing file (same device and inode), through links too.
bool isSameFile(const std::string& first, const std::string& second);
