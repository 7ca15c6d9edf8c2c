// Operations the window side calls whose logic lands separately, each in one place here.
#include "kvgui.h"
#include "kvguiImpl.h"

// Command files, settings files, program starts, desktop objects and icons.
void kvgui::loadCommandFile(const std::string&) {}  // the three texts from a command file
void kvgui::saveCommandFile(const std::string&) {}  // the three texts as a command file
void kvgui::loadConfFile(const std::string&) {}     // settings and autoexec texts from a settings file
void kvgui::saveConfFile(const std::string&) {}     // settings and autoexec texts as a settings file
IPointerHandle kvgui::setIconFile(const std::string&) { return {}; }  // remember, copy and load an icon
void kvgui::runCommandFile(const std::string&) {}    // "cmd.exe /k" with the file, or the temporary one
void kvgui::createProgramObject() {}                 // object: the emulator with "-c" and the program
void kvgui::createConfObject(const std::string&) {}  // object: the emulator with "-conf" and a file
void kvguiImpl::createCommandFileObject(const INotificationEvent&) {}  // object: the current file
void kvguiImpl::runWithConf(const INotificationEvent&) {}  // the emulator with "-conf" and the file
void kvguiImpl::runProgram(const INotificationEvent&) {}   // the emulator with "-c" and the program
