#include "starts.h"

#include <filesystem>

#include "os2/process.h"

namespace {

constexpr const char* kEmulator = "kavrun.exe";
constexpr const char* kCommandInterpreter = "cmd.exe";
constexpr const char* kKeepOpen = "/k";
constexpr const char* kSettingsOption = "-conf";
constexpr const char* kProgramOption = "-c";

ProgramStart emulator(const std::string& emulatorDirectory, const char* option, const std::string& value) {
    const std::string given = emulatorDirectory.empty() ? "." : emulatorDirectory;
    const std::string directory = std::filesystem::absolute(given).lexically_normal().string();
    return {os2::joinPath(directory, kEmulator), {option, value}, directory};
}

}  // namespace

ProgramStart emulatorWithSettings(const std::string& emulatorDirectory, const std::string& settingsFile) {
    return emulator(emulatorDirectory, kSettingsOption, settingsFile);
}

ProgramStart emulatorWithProgram(const std::string& emulatorDirectory, const std::string& programToRun) {
    return emulator(emulatorDirectory, kProgramOption, programToRun);
}

ProgramStart commandFileRun(const std::string& commandFile) {
    const auto interpreter = os2::findCommandInterpreter();
    return {interpreter ? interpreter->string() : kCommandInterpreter, {kKeepOpen, commandFile}, {}};
}

bool start(const ProgramStart& program) {
    return os2::startProgram(program.program, program.arguments, program.workingDir).has_value();
}
