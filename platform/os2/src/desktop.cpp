#include "os2/desktop.h"

#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "caseless.h"
#include "desktopentry.h"
#include "os2/process.h"
#include "os2/record.h"
#include "os2/setupstring.h"
#include "privatefile.h"

namespace os2 {

namespace {

constexpr std::string_view kProgramClass = "WPProgram";
constexpr std::string_view kDesktop = "<WP_DESKTOP>";
constexpr std::string_view kCommandFileExtension = ".cmd";
constexpr mode_t kEntryMode = 0755;  // launchers on a desktop are trusted only when executable

bool isCommandFile(const std::string& path) {
    return path.size() >= kCommandFileExtension.size() &&
           equalIgnoringCase(std::string_view(path).substr(path.size() - kCommandFileExtension.size()),
                             kCommandFileExtension);
}

std::string absolute(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).string();
}

std::optional<DesktopEntry> entryFor(std::string_view title, const ProgramSetup& setup) {
    if (setup.exeName.empty()) return std::nullopt;
    DesktopEntry entry{std::string(title), {absolute(setup.exeName)}, {}};
    if (isCommandFile(setup.exeName)) {
        auto interpreter = findCommandInterpreter();
        if (!interpreter) return std::nullopt;
        entry.command.insert(entry.command.begin(), {interpreter->string(), "/c"});
    }
    entry.command.insert(entry.command.end(), setup.parameters.begin(), setup.parameters.end());
    if (!setup.iconFile.empty()) entry.icon = absolute(setup.iconFile);
    return entry;
}

bool writeEntry(const std::filesystem::path& path, const std::string& text, unsigned long flags) {
    std::error_code ignored;
    if (flags == CO_FAILIFEXISTS && std::filesystem::exists(path, ignored)) return false;
    std::filesystem::create_directories(path.parent_path(), ignored);
    PrivateFile file(path);
    file.write(text);
    file.setMode(kEntryMode);
    return file.commit();
}

HOBJECT nextHandle() {
    static HOBJECT handles = 0;
    return ++handles;
}

}  // namespace

}  // namespace os2

HOBJECT WinCreateObject(std::string_view className, std::string_view title, std::string_view setupString,
                        std::string_view location, unsigned long flags) {
    using namespace os2;
    if (recordingStarts())
        return recordObject({std::string(className), std::string(title), std::string(setupString),
                             std::string(location), flags});
    if (className != kProgramClass || location != kDesktop) return 0;
    auto entry = entryFor(title, parseProgramSetup(setupString));
    auto text = entry ? desktopEntryText(*entry) : std::nullopt;
    auto fileName = desktopFileName(title);
    if (!text || !fileName || !writeEntry(desktopFolder() / *fileName, *text, flags)) return 0;
    return nextHandle();
}
