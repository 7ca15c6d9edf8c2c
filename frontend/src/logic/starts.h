// The programs the front end starts without waiting: the emulator with a settings file or with a
// program to run, and the command interpreter with a command file.
#pragma once

#include <functional>
#include <optional>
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

// False when the program could not be started, errno then saying why.
bool start(const ProgramStart& program);

// How a watched program ended: its exit status and the last lines that it, and the programs it
// started, wrote until then (see OutputTail).
struct StartEnd {
    int status = 0;
    std::string lastLines;
};

// Starts the program as start() does, with its output watched until every writer has closed it;
// `ended` gets how it ended, once, on the watching thread, not on the message loop's. False
// when it could not be started, errno then saying why.
bool startWatched(const ProgramStart& program, std::function<void(const StartEnd&)> ended);

// What the window tells of a start: nothing for a command file that ran to a zero status.
std::optional<std::string> commandFileEndMessage(const StartEnd& end);
std::string startRefusedMessage(const ProgramStart& program, int error);
