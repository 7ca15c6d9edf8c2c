// What the file dialogs' OK does, the guarded links between four dialogs and their entry
// fields, and the initial runs of those links.
#include "kvgui.h"
#include "kvguiImpl.h"
#include "ocl/buttons.h"
#include "ocl/iexception.h"
#include "ocl/imagecontrols.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"

void kvguiImpl::nameToEntry(bool& guard, std::unique_ptr<IVBFileDialog>& dialog, Maker maker, EntryOf entry) {
    guardedCopy(guard, [&] { (this->*entry)().setText(IString(chosenName(dialog, maker))); });
}

void kvguiImpl::entryToDialog(bool& guard, EntryOf entry, std::unique_ptr<IVBFileDialog>& dialog,
                              Maker maker) {
    guardedCopy(guard, [&] { need(dialog, maker).setFileName((this->*entry)().text()); });
}

void kvguiImpl::programFromDialog(const INotificationEvent&) {
    nameToEntry(programPathGuard_, setProgramDialog_, &kvguiImpl::makeSetProgramDialog,
                &kvguiImpl::programEntry);
}

void kvguiImpl::programSectionFromDialog(const INotificationEvent&) {
    frame_->writeProgramSection(chosenName(setProgramDialog_, &kvguiImpl::makeSetProgramDialog));
}

void kvguiImpl::programPathToDialog(const INotificationEvent&) {
    entryToDialog(programPathGuard_, &kvguiImpl::programEntry, setProgramDialog_,
                  &kvguiImpl::makeSetProgramDialog);
}

void kvguiImpl::iconFromDialog(const INotificationEvent&) {
    setIconConn_->notifyResult(
        frame_->setIconFile(chosenName(loadIconDialog_, &kvguiImpl::makeLoadIconDialog)));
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
    nameToEntry(currentFileGuard_, loadCmdDialog_, &kvguiImpl::makeLoadCmdDialog,
                &kvguiImpl::currentFileEntry);
}

void kvguiImpl::currentFileToDialog(const INotificationEvent&) {
    entryToDialog(currentFileGuard_, &kvguiImpl::currentFileEntry, loadCmdDialog_,
                  &kvguiImpl::makeLoadCmdDialog);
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
    nameToEntry(loadDialogGuard_, loadConfDialog_, &kvguiImpl::makeLoadConfDialog, &kvguiImpl::confFileEntry);
}

void kvguiImpl::confFileFromSaveDialog(const INotificationEvent&) {
    nameToEntry(saveDialogGuard_, saveConfDialog_, &kvguiImpl::makeSaveConfDialog, &kvguiImpl::confFileEntry);
}

void kvguiImpl::confFileToLoadDialog(const INotificationEvent&) {
    entryToDialog(loadDialogGuard_, &kvguiImpl::confFileEntry, loadConfDialog_,
                  &kvguiImpl::makeLoadConfDialog);
}

void kvguiImpl::confFileToSaveDialog(const INotificationEvent&) {
    entryToDialog(saveDialogGuard_, &kvguiImpl::confFileEntry, saveConfDialog_,
                  &kvguiImpl::makeSaveConfDialog);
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
