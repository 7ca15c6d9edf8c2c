/*
 * Builds ProgramStart records for the emulator and for cmd.exe, then hands them to the os2 start
 * calls. start() only reports whether the program started. startWatched() also collects the
 * program's output in an OutputTail that both watch callbacks share, and passes the exit status
 * and the last lines to `ended`. The two message builders turn a finished command file or a
 * refused start into text for the window.
 */
#include "starts.h"

#include <filesystem>
#include <memory>

#include "outputtail.h"
#include "os2/process.h"
#include "os2/starterror.h"
#include "os2/watchedstart.h"

namespace {

constexpr const char* kEmulator = "kavrun.exe";
constexpr const char* kCommandInterpreter = "cmd.exe";
constexpr const char* kKeepOpen = "/k";
constexpr const char* kSettingsOption = "-conf";
constexpr const char* kProgramOption = "-c";

ProgramStart emulator(const std::string& emulatorDirectory, const char* option, const std::string& value) {
    // An empty directory means the current one. absolute() resolves a relative path against the
    // current directory, and lexically_normal drops "." parts; for example "emu/./bin" run from
    // "/x" gives "/x/emu/bin".
    const std::string given = emulatorDirectory.empty() ? "." : emulatorDirectory;
    const std::string directory = std::filesystem::absolute(given).lexically_normal().string();
    // The option and its value are two separate arguments, and the emulator starts in its own
    // directory.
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
    // An empty working directory leaves the child in the front end's own directory.
    return {interpreter ? interpreter->string() : kCommandInterpreter, {kKeepOpen, commandFile}, {}};
}

bool start(const ProgramStart& program) {
    return os2::startProgram(program.program, program.arguments, program.workingDir).has_value();
}

bool startWatched(const ProgramStart& program, std::function<void(const StartEnd&)> ended) {
    // Both callbacks run on the one watching thread, which alone touches the tail.
    auto tail = std::make_shared<OutputTail>();
    // The shared_ptr keeps the tail alive in both callbacks after startWatched returns and its
    // local goes out of scope.
    os2::ProgramWatch watch{[tail](std::string_view piece) { tail->add(piece); },
                            [tail, ended = std::move(ended)](int status) { ended({status, tail->text()}); }};
    return os2::startWatchedProgram(program.program, program.arguments, program.workingDir, std::move(watch))
        .has_value();
}

std::optional<std::string> commandFileEndMessage(const StartEnd& end) {
    if (end.status == 0) return std::nullopt;
    // Status 3 with lastLines "a\nb\n" gives "cmd.exe ended with status 3:\na\nb". The name is
    // always the bare kCommandInterpreter, even when a full path was found.
    std::string message =
        std::string(kCommandInterpreter) + " ended with status " + std::to_string(end.status);
    if (end.lastLines.empty()) return message;
    message += ":\n" + end.lastLines;
    message.pop_back();  // the last line's break
    return message;
}

std::string startRefusedMessage(const ProgramStart& program, int error) {
    return "Can't start " + program.program + ": " + os2::startErrorText(program.program, error);
}
