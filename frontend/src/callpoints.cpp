// Operations the window side calls whose logic lands separately, each in one place here.
#include "kvgui.h"
#include "kvguiImpl.h"

// Mount section, program section and REXX header.
void kvgui::parseMountSection(std::string) {}           // mount list from the autoexec text's mount section
void kvgui::parseProgramSection(std::string) {}         // program controls from the program section
void kvgui::writeProgramSection(const std::string&) {}  // program section from the program path
void kvgui::parseRexxHeader(const std::string&) {}      // object name and "set temp=" from the header
void kvgui::setTempDirectory(const std::string&) {}     // header's temp line, Settings text, hide entry
void kvgui::writeEmulatorDirectoryLine(const std::string&) {}  // header's "'set kavrundir=" line
std::string kvgui::makeMountCommand(const std::string&, const std::string&, const std::string&) {
    return {};  // the mount line of drive, path and media
}
std::string kvgui::driveRoot(const std::string&) { return {}; }        // the host drive's root, remembered
std::string kvgui::recallMountPath(const std::string&) { return {}; }  // last image or directory
std::string kvgui::mountPathFor(const std::string&, const std::string&) { return {}; }  // path for media
void kvgui::rebuildMountSection(unsigned long) {}          // mount section from the mount list
void kvgui::buildMountSection() {}                         // a section for an autoexec text without one
void kvgui::buildProgramSection() {}                       // a section for an autoexec text without one
void kvguiImpl::setNameLine(const INotificationEvent&) {}  // on focus loss: header's name line
