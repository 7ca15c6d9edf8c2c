// The icon file beside a command file: the same base name with ".ico".
#pragma once

#include <string>

class Dialogue;

std::string iconBeside(const std::string& commandFile);

// What copying the icon file beside the command file would do to the file there.
enum class IconCopy {
    none,     // nothing to copy, the same file or bytes there already, or one the user may not write
    create,   // nothing there yet
    replace,  // another file there: replaced only once the user agreed
};
IconCopy iconCopyBeside(const std::string& iconFile, const std::string& commandFile);

// Copies the icon file there, replacing what is there. A copy that fails is told: "Icon not copied",
// then the target and the system's reason. It leaves the object without its picture only.
void copyIconBeside(const std::string& iconFile, const std::string& commandFile, Dialogue& dialogue);

// Copies the icon file beside the command file where iconCopyBeside allows, asking first before it
// replaces another file.
void placeIconBeside(const std::string& iconFile, const std::string& commandFile, Dialogue& dialogue);
