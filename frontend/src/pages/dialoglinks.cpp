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
    setIconConn_->notifyResult(frame_->setIconFile(chosenName(loadIconDialog_, &kvguiImpl::makeLoadIconDialog)));
}

void kvguiImpl::iconToControl(const INotificationEvent& event) {
    const auto* icon = dynamic_cast<const INotificationEventFor<IPointerHandle>*>(&event);
    if (!icon) throw IException("Unexpected event data type in connection");
    programIcon().setIcon(icon->value());
}

void kvguiImpl::loadCmdFromDialog(const INotificationEvent&) {
    frame_->loadCommandFile(chosenName(loadCmdDialog_, &kvguiImpl::makeLoadCmdDialog));
}

void kvguiImpl::currentFileFromDialog(const INotificationEvent&) {
    guardedCopy(currentFileGuard_, [this] {
        currentFileEntry().setText(IString(chosenName(loadCmdDialog_, &kvguiImpl::makeLoadCmdDialog)));
    });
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

void kvguiImpl::confFileFromLoadDialog(const INotificationEvent&) {
    guardedCopy(loadDialogGuard_, [this] {
        confFileEntry().setText(IString(chosenName(loadConfDialog_, &kvguiImpl::makeLoadConfDialog)));
    });
}

void kvguiImpl::confFileFromSaveDialog(const INotificationEvent&) {
    guardedCopy(saveDialogGuard_, [this] {
        confFileEntry().setText(IString(chosenName(saveConfDialog_, &kvguiImpl::makeSaveConfDialog)));
    });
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

void kvguiImpl::enableCreateThisConf(const INotificationEvent&) {
    need(createThisConfButton_, &kvguiImpl::makeImpExpPage).enable();
}

void kvguiImpl::enableRunWithConf(const INotificationEvent&) {
    need(runWithConfButton_, &kvguiImpl::makeImpExpPage).enable();
}

void kvguiImpl::loadConfFromDialog(const INotificationEvent&) {
    frame_->loadConfFile(chosenName(loadConfDialog_, &kvguiImpl::makeLoadConfDialog));
}

void kvguiImpl::saveConfFromDialog(const INotificationEvent&) {
    frame_->saveConfFile(chosenName(saveConfDialog_, &kvguiImpl::makeSaveConfDialog));
}

// A dialog never shown has no chosen name: these runs fail in the connection and change nothing.
void kvguiImpl::initProgramPageLinks() {
    programToEntryConn_->initialRun(*setProgramDialog_);
    loadCmdToEntryConn_->initialRun(*loadCmdDialog_);
}

void kvguiImpl::initLoadConfLink() { confToLoadDialogConn_->initialRun(confFileEntry()); }
void kvguiImpl::initSaveConfLink() { confToSaveDialogConn_->initialRun(confFileEntry()); }
