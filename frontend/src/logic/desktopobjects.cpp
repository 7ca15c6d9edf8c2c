/*
 * Builds set-up strings for program objects and creates the objects on the desktop, turning a
 * failure into a message.
 */
#include "desktopobjects.h"

#include "os2/desktop.h"
#include "os2/setupstring.h"

namespace {

constexpr const char* kProgramClass = "WPProgram";
constexpr const char* kDesktop = "<WP_DESKTOP>";
constexpr const char* kMinimized = "MINIMIZED=YES;";
constexpr const char* kObjectNotCreated = "Desktop object not created: ";

std::string exeNameItem(const std::string& program) { return "EXENAME=" + os2::setupValue(program) + ";"; }

}  // namespace

// The items come in this order: EXENAME, PARAMETERS and ICONFILE, each ending in ";", then
// MINIMIZED=YES.
std::string programObjectSetup(const ProgramStart& start, const std::string& iconFile) {
    return exeNameItem(start.program) + "PARAMETERS=" + os2::setupParameters(start.arguments) + ";ICONFILE=" +
           os2::setupValue(iconFile) + ";" + kMinimized;
}

std::string commandFileObjectSetup(const std::string& commandFile) {
    return exeNameItem(commandFile) + kMinimized;
}

std::optional<std::string> createDesktopObject(const std::string& title, const std::string& setup) {
    // A nonzero result means the object was made, or updated if one already exists; only on zero
    // is the last object error read.
    if (WinCreateObject(kProgramClass, title, setup, kDesktop, CO_UPDATEIFEXISTS) != 0) return std::nullopt;
    return kObjectNotCreated + os2::lastObjectError();
}
