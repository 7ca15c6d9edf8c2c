// The programs the front end starts without waiting: the emulator with a settings file or with a
// program to run, and the command interpreter with a command file.
#pragma once

#include <string>
#include <vector>

struct ProgramStart {
    std::string program;                 // a path, or a bare name looked up along PATH
    std::vector<std::string> arguments;  // each reaches the program whole
    std::string workingDir;              // empty: the front end's own
};

// kavrun.exe in the emulator's directory, started there. A relative directory is taken from the
// front end's current directory, so that the program and its folder stay one.
ProgramStart emulatorWithSettings(const std::string& emulatorDirectory, const std::string& settingsFile);
ProgramStart emulatorWithProgram(const std::string& emulatorDirectory, const std::string& programToRun);

// cmd.exe, found as a desktop object finds it (os2::findCommandInterpreter), else its bare name
// (which then fails to start), keeping the command file's window open after it ran.
ProgramStart commandFileRun(const std::string& commandFile);

// False when the program could not be started.
bool start(const ProgramStart& program);
