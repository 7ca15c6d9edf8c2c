// The settings text engine and the settings table's resource refresh.
#include "kvgui.h"
#include "kvguiImpl.h"

void kvgui::readConfText(std::string) {}  // built by the settings pages
void kvgui::setConfValue(const std::string&, const std::string&, const std::string&) {
}  // built by the settings pages
void kvgui::setConfFlag(const std::string&, const std::string&, bool) {}  // built by the settings pages
void kvguiImpl::refreshResources() {}                                     // built by the settings pages
