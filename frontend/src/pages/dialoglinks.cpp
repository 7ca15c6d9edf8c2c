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

void kvguiImpl::confFileToLoadDialog(const INotificationEvent&) {
    entryToDialog(loadDialogGuard_, &kvguiImpl::confFileEntry, loadConfDialog_,
                  &kvguiImpl::makeLoadConfDialog);
}

void kvguiImpl::confFileToSaveDialog(const INotificationEvent&) {
    entryToDialog(saveDialogGuard_, &kvguiImpl::confFileEntry, saveConfDialog_,
                  &kvguiImpl::makeSaveConfDialog);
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
