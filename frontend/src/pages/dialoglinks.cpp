// What the file dialogs' OK does, the guarded links between four dialogs and their entry
// fields, and the initial runs of those links.
#include "kvgui.h"
#include "kvguiImpl.h"
#include "ocl/buttons.h"
#include "ocl/iexception.h"
#include "ocl/imagecontrols.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"

void kvguiImpl::programFromDialog(const INotificationEvent&) {
    guardedCopy(programPathGuard_, [this] {
        programEntry().setText(IString(chosenName(setProgramDialog_, &kvguiImpl::makeSetProgramDialog)));
    });
}

void kvguiImpl::programSectionFromDialog(const INotificationEvent&) {
    frame_->writeProgramSection(chosenName(setProgramDialog_, &kvguiImpl::makeSetProgramDialog));
}

void kvguiImpl::programPathToDialog(const INotificationEvent&) {
    guardedCopy(programPathGuard_, [this] {
        need(setProgramDialog_, &kvguiImpl::makeSetProgramDialog).setFileName(programEntry().text());
    });
}

void kvguiImpl::iconFromDialog(const INotificationEvent&) {
    setIconConn_->notifyResult(
        frame_->setIconFile(chosenName(loadIconDialog_, &kvguiImpl::makeLoadIconDialog)));
}

// A file without an icon keeps the icon shown.
void kvguiImpl::iconToControl(const INotificationEvent& event) {
    const auto* icon = dynamic_cast<const INotificationEventFor<IPointerHandle>*>(&event);
    if (!icon) throw IException("Unexpected event data type in connection");
    if (icon->value().isValid()) programIcon().setIcon(icon->value());
}

// The load sets the current file itself, and only when the file was loaded.
void kvguiImpl::loadCmdFromDialog(const INotificationEvent&) {
    frame_->loadCommandFile(chosenName(loadCmdDialog_, &kvguiImpl::makeLoadCmdDialog));
}

void kvguiImpl::currentFileToDialog(const INotificationEvent&) {
    guardedCopy(currentFileGuard_, [this] { loadCmdDialog().setFileName(currentFileEntry().text()); });
}

void kvguiImpl::saveCmdFromDialog(const INotificationEvent&) {
    frame_->saveCommandFile(chosenName(saveCmdDialog_, &kvguiImpl::makeSaveCmdDialog));
}

void kvguiImpl::mountPathFromDialog(const INotificationEvent&) {
    const std::string chosen = chosenName(mountDialog_, &kvguiImpl::makeMountDialog);
    mountDialogPathConn_->notifyResult(IString(frame_->mountPathFor(chosen, mediaSpin().text().str())));
}

void kvguiImpl::locationFromDialog(const INotificationEvent&) {
    frame_->setEmulatorLocation(chosenName(locateDialog_, &kvguiImpl::makeLocateDialog));
}

void kvguiImpl::confFileToLoadDialog(const INotificationEvent&) {
    guardedCopy(loadDialogGuard_, [this] {
        need(loadConfDialog_, &kvguiImpl::makeLoadConfDialog).setFileName(confFileEntry().text());
    });
}

void kvguiImpl::confFileToSaveDialog(const INotificationEvent&) {
    guardedCopy(saveDialogGuard_, [this] {
        need(saveConfDialog_, &kvguiImpl::makeSaveConfDialog).setFileName(confFileEntry().text());
    });
}

// The chosen settings file and the buttons that use it change only with a file loaded or saved.
void kvguiImpl::loadConfFromDialog(const INotificationEvent&) {
    const std::string chosen = chosenName(loadConfDialog_, &kvguiImpl::makeLoadConfDialog);
    if (frame_->loadConfFile(chosen)) chooseConfFile(loadDialogGuard_, chosen);
}

void kvguiImpl::saveConfFromDialog(const INotificationEvent&) {
    const auto written = frame_->saveConfFile(chosenName(saveConfDialog_, &kvguiImpl::makeSaveConfDialog));
    if (written) chooseConfFile(saveDialogGuard_, *written);
}

// The dialog's own guard keeps the name from coming back to it; the other dialog takes it.
void kvguiImpl::chooseConfFile(bool& guard, const std::string& path) {
    guardedCopy(guard, [&] { confFileEntry().setText(IString(path)); });
    need(createThisConfButton_, &kvguiImpl::makeImpExpPage).enable();
    need(runWithConfButton_, &kvguiImpl::makeImpExpPage).enable();
}

// A dialog never shown has no chosen name: these runs fail in the connection and change nothing.
void kvguiImpl::initProgramPageLinks() {
    programToEntryConn_->initialRun(*setProgramDialog_);
    loadCmdToEntryConn_->initialRun(*loadCmdDialog_);
}

void kvguiImpl::initLoadConfLink() { confToLoadDialogConn_->initialRun(confFileEntry()); }
void kvguiImpl::initSaveConfLink() { confToSaveDialogConn_->initialRun(confFileEntry()); }
