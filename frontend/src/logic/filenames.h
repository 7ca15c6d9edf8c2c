// Names of the files the front end writes beside the one the user chose.
#pragma once

#include <string>

// The path without its extension: cut at the last '.' of the file name; a '.' in a folder name
// or at the start of the file name is not an extension.
std::string baseName(const std::string& path);

// The current-file entry names a file only from two characters on.
bool namesCurrentFile(const std::string& currentFile);

// Both paths name one existing file (same device and inode), through links too.
bool isSameFile(const std::string& first, const std::string& second);
