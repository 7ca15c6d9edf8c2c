// Desktop objects: program objects on the desktop that start the emulator with a settings file or
// with a program to run, or run a command file. Values in set-up strings are escaped and the
// arguments quoted one by one, so a ';' or a blank in a path never splits an item or an argument.
#pragma once

#include <optional>
#include <string>

#include "starts.h"

// The object that makes this start, with the icon file as its icon.
std::string programObjectSetup(const ProgramStart& start, const std::string& iconFile);

// The object that runs the command file; its icon lies beside the file under its base name.
std::string commandFileObjectSetup(const std::string& commandFile);

// A program object titled with the object name, updating the one made for the same start. Nothing
// when it was made; else the message that tells why not.
std::optional<std::string> createDesktopObject(const std::string& title, const std::string& setup);
