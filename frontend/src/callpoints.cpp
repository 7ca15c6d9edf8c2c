// Operations the window side calls whose logic lands separately, each in one place here.
#include "kvgui.h"
#include "kvguiImpl.h"

// Mount section, program section and REXX header.
void kvgui::parseMountSection(std::string) {}  // mount list from the autoexec text's mount section
void kvgui::parseProgramSection(std::string) {}  // program controls from the program section
void kvgui::writeProgramSection(const std::string&) {}  // program section from the program path
void kvgui::parseRexxHeader(const std::string&) {}  // object name and "set temp=" from the header
void kvgui::setTempDirectory(const std::string&) {}  // header's temp line, Settings text, hide entry
void kvgui::writeEmulatorDirectoryLine(const std::string&) {}  // header's "'set kavrundir=" line
std::string kvgui::makeMountCommand(const std::string&, const std::string&, const std::string&) {
    return {};  // the mount line of drive, path and media
}
std::string kvgui::driveRoot(const std::string&) { return {}; }  // the host drive's root, remembered
std::string kvgui::recallMountPath(const std::string&) { return {}; }  // last image or directory
std::string kvgui::mountPathFor(const std::string&, const std::string&) { return {}; }  // path for media
void kvgui::rebuildMountSection(unsigned long) {}  // mount section from the mount list
void kvguiImpl::setNameLine(const INotificationEvent&) {}  // on focus loss: header's name line

// Command files, settings files, program starts, desktop objects and icons.
void kvgui::loadCommandFile(const std::string&) {}  // the three texts from a command file
void kvgui::saveCommandFile(const std::string&) {}  // the three texts as a command file
void kvgui::loadConfFile(const std::string&) {}  // settings and autoexec texts from a settings file
void kvgui::saveConfFile(const std::string&) {}  // settings and autoexec texts as a settings file
IPointerHandle kvgui::setIconFile(const std::string&) { return {}; }  // remember, copy and load an icon
void kvgui::runCommandFile(const std::string&) {}  // "cmd.exe /k" with the file, or the temporary one
void kvgui::createProgramObject() {}  // object: the emulator with "-c" and the program
void kvgui::createConfObject(const std::string&) {}  // object: the emulator with "-conf" and a file
void kvguiImpl::createCommandFileObject(const INotificationEvent&) {}  // object: the current file
void kvguiImpl::runWithConf(const INotificationEvent&) {}  // the emulator with "-conf" and the file
void kvguiImpl::runProgram(const INotificationEvent&) {}  // the emulator with "-c" and the program
