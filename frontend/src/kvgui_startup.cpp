// Start-up loading: the templates, the emulator location from the user profile and the
// temporary directory from the environment, all before the frame is first shown.
#include "kvgui.h"
#include "kvguiImpl.h"
#include "logic/rexxheader.h"
#include "logic/startup.h"
#include "logic/templates.h"
#include "ocl/multilineedit.h"
#include "ocl/profile.h"
#include "ocl/textcontrols.h"
#include "os2/process.h"
#include "os2/tempfolder.h"

#include <filesystem>

namespace {
const char* const kAutoexecTemplate = "bat.def";
const char* const kHeaderTemplate = "cmd.def";
const char* const kSettingsTemplate = "conf.def";
const char* const kProfileApp = "Kavrun";
const char* const kProfileKey = "Location";
const char* const kDefaultSettingsFile = "kavrun.conf";
const char* const kCannotWriteProfile = "Can't write profile";  // then the file and why
const char* const kSetLocation = "\nset location in settings";
const std::string kLocationNotFound = std::string("Kavrunlocation not found,") + kSetLocation;

// Only a regular file is a template: anything else (a FIFO that would make the start-up wait, a
// folder) counts as missing.
bool isTemplateThere(const std::string& fileName) {
    std::error_code error;
    return std::filesystem::is_regular_file(fileName, error);
}

// A missing template has been reported already; its text stays empty. A template there that
// cannot be read raises, and the start fails.
void importTemplate(IMultiLineEdit& editor, const char* fileName) {
    if (isTemplateThere(fileName)) editor.importFromFile(fileName);
}

std::optional<std::string> profileLocation(const IProfile& profile) {
    if (!profile.containsApplication(kProfileApp)) return std::nullopt;
    try {
        return profile.elementWithKey(kProfileKey, kProfileApp).str();
    } catch (const IException&) {
        return std::nullopt;  // the application without the key
    }
}
}  // namespace

void kvgui::loadDefaults() {
    for (const char* name : {kAutoexecTemplate, kHeaderTemplate, kSettingsTemplate}) checkDefaultFile(name);
    importTemplate(impl_->autoexecEditor(), kAutoexecTemplate);
    importTemplate(impl_->rexxEditor(), kHeaderTemplate);
    importTemplate(impl_->configEditor(), kSettingsTemplate);
    loadEmulatorLocation();
    loadTempDirectory();
    kvguiImpl::ParseGuard parsing(*impl_);
    parseMountSection(impl_->autoexecEditor().text().str());
    parseProgramSection(impl_->autoexecEditor().text().str());
    parseRexxHeader(impl_->rexxEditor().text().str());
    readConfText(impl_->configEditor().text().str());
}

void kvgui::checkDefaultFile(const std::string& fileName) {
    if (!isTemplateThere(fileName)) showMessage(missingTemplateMessage(fileName));
}

// A stored folder that the header cannot hold is named with the reason, not taken for a missing one.
void kvgui::loadEmulatorLocation() {
    const std::optional<std::string> location = storedLocation(profileLocation(IProfile::userProfile()));
    if (!location)
        showMessage(kLocationNotFound);
    else if (const std::optional<std::string> refusal = directoryRefusal(*location))
        showMessage(*refusal + ":\n" + *location + kSetLocation);
    else
        setEmulatorLocation(*location + "/");
}

// Shown as configured: the private subfolder of a shared folder is made only where a run writes.
void kvgui::loadTempDirectory() {
    const IString directory(os2::temporaryFolderFromEnvironment());
    impl_->tempDirEntry().setText(directory);
    impl_->tempDirText().setText(directory);
}

void kvgui::setEmulatorLocation(const std::string& path) {
    const std::string directory = emulatorDirectoryOf(path);
    if (const std::optional<std::string> refusal = directoryRefusal(directory)) {
        showMessage(*refusal);
        return;
    }
    try {
        IProfile::userProfile().addOrReplaceElementWithKey(kProfileKey, IString(directory), kProfileApp);
    } catch (const IException& failure) {
        showMessage(std::string(kCannotWriteProfile) + "\n" + failure.text().str());
    }
    impl_->emulatorDirText().setText(IString(directory));
    impl_->defaultConfEntry().setText(IString(os2::joinPath(directory, kDefaultSettingsFile)));
    writeEmulatorDirectoryLine(directory);
}

void kvgui::showMessage(const std::string& text) { impl_->showInformation(text); }
