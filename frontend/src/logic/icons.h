// The icon file beside a command file: the same base name with ".ico".
#pragma once

#include <string>

std::string iconBeside(const std::string& commandFile);

// Copies the icon file there, replacing what is there, unless it is that very file. The result
// is not looked at: an icon that cannot be copied leaves the object without its picture only.
void copyIconBeside(const std::string& iconFile, const std::string& commandFile);
