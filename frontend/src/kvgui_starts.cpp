// Starting the emulator or a command file, and the desktop objects that do the same later.
// A start the system refuses is told with its reason, and a command file whose interpreter ends
// with a non-zero status with the interpreter's last lines; a command file that could not run,
// or a temporary folder that may not be used, is refused with a message, and an object not made
// says why. The window never waits for a start: the end of a run comes as a posted message.
#include "filecontext.h"
#include "kvgui.h"
#include "kvguiImpl.h"
#include "logic/desktopobjects.h"
#include "logic/filenames.h"
#include "logic/starts.h"
#include "ocl/application.h"
#include "ocl/textcontrols.h"

#include <cerrno>

namespace {

std::string textOf(const ITextControl& control) { return control.text().str(); }

}  // namespace

// Without a current file the three texts run as they stand, saved to kv.cmd in the page's folder
// first; a current file runs as it is on disk, with the folder its own header sets. Either way the
// loader writes into the temporary folder, so a refused one stops the start with its reason.
void kvgui::runCommandFile(const std::string& path) {
    std::string toRun = path;
    MessageBoxDialogue dialogue(*impl_);
    if (!namesCurrentFile(path)) {
        FrameEditors editors(*impl_);
        const auto saved = saveTempCommandFile(textOf(impl_->tempDirText()), editors.texts(), dialogue);
        if (!saved) return;
        toRun = *saved;
    } else if (!fitsCommandLine(path)) {
        showMessage(kCommandFilePathRefused);
        return;
    } else if (!checkTemporaryFolder(runTemporaryDirectory(path), dialogue)) {
        return;
    }
    startCommandFile(commandFileRun(toRun));
}

void kvgui::startEmulator(const ProgramStart& emulator) {
    if (!start(emulator)) showMessage(startRefusedMessage(emulator, errno));
}

void kvgui::startCommandFile(const ProgramStart& commandFile) {
    const std::weak_ptr<kvgui* const> frame = self_;
    const auto tellEnd = [frame](const StartEnd& end) {
        ICurrentApplication::current().postFromAnyThread([frame, end] {
            if (const auto live = frame.lock()) (*live)->commandFileEnded(end);
        });
    };
    if (!startWatched(commandFile, tellEnd)) showMessage(startRefusedMessage(commandFile, errno));
}

void kvgui::commandFileEnded(const StartEnd& end) {
    if (const auto message = commandFileEndMessage(end)) showMessage(*message);
}

void kvgui::createProgramObject() {
    const ProgramStart emulator =
        emulatorWithProgram(textOf(impl_->emulatorDirText()), textOf(impl_->programEntry()));
    makeDesktopObject(programObjectSetup(emulator, iconFile_));
}

void kvgui::createConfObject(const std::string& confFile) {
    const ProgramStart emulator = emulatorWithSettings(textOf(impl_->emulatorDirText()), confFile);
    makeDesktopObject(programObjectSetup(emulator, iconFile_));
}

void kvguiImpl::createCommandFileObject(const INotificationEvent&) {
    const std::string commandFile = textOf(currentFileEntry());
    if (!fitsCommandLine(commandFile)) {
        frame_->showMessage(kCommandFilePathRefused);
        return;
    }
    frame_->makeDesktopObject(commandFileObjectSetup(commandFile));
}

void kvgui::makeDesktopObject(const std::string& setup) {
    if (const auto failure = createDesktopObject(textOf(impl_->nameEntry()), setup)) showMessage(*failure);
}

void kvguiImpl::runWithConf(const INotificationEvent&) {
    frame_->startEmulator(emulatorWithSettings(textOf(emulatorDirText()), textOf(confFileEntry())));
}

void kvguiImpl::runProgram(const INotificationEvent&) {
    frame_->startEmulator(emulatorWithProgram(textOf(emulatorDirText()), textOf(programEntry())));
}
