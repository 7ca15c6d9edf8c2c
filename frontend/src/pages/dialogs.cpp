// The eight file dialogs, their OK connections and the three hidden template-name fields.
#include "kvgui.h"
#include "kvguiImpl.h"
#include "ocl/textcontrols.h"
#include "windowids.h"

namespace {
// A null Member that every maker in this file hands to CreationBracket, except the two conf
// dialogs, which pass their own init link instead.
const kvguiImpl::Member kNoInitializer = nullptr;
}  // namespace

// Builds a new dialog with frame_ as its argument and stores it in the caller's unique_ptr. It
// returns a reference, so the caller can add connections without dereferencing the pointer. A null
// okText or title skips that setter, so the dialog keeps its own text for it.
IVBFileDialog& kvguiImpl::makeDialog(std::unique_ptr<IVBFileDialog>& dialog, const DialogForm& form) {
    // Any dialog already held would be replaced here, together with its connections' source. Each
    // caller therefore returns early when its dialog exists, which makes this run once per dialog.
    dialog = std::make_unique<IVBFileDialog>(frame_);
    dialog->enableNotification();
    dialog->setFileName(form.fileName);
    if (form.okText) dialog->setOKButtonText(form.okText);
    if (form.title) dialog->setTitle(form.title);
    return *dialog;
}

// The early return matters on repeat calls, from showSetProgramDialog and from makeProgramPage.
// Without it, OK would gain a second pair of handlers.
void kvguiImpl::makeSetProgramDialog() {
    if (setProgramDialog_) return;
    CreationBracket bracket(*this, kNoInitializer);
    auto& dialog = makeDialog(setProgramDialog_, {"Set Program", "*.exe;*.com;*.bat", nullptr});
    // OK drives two handlers. Only the first connection is kept, in programToEntryConn_; the
    // second needs no later access.
    programToEntryConn_ = &connect(dialog, IVBFileDialog::pressedOkId, &kvguiImpl::programFromDialog);
    connect(dialog, IVBFileDialog::pressedOkId, &kvguiImpl::programSectionFromDialog);
}

void kvguiImpl::makeLoadIconDialog() {
    if (loadIconDialog_) return;
    CreationBracket bracket(*this, kNoInitializer);
    auto& dialog = makeDialog(loadIconDialog_, {"Load Icon", "*.ico", "Load"});
    // The connection is kept because its result notifier carries iconFromDialog's result on to
    // iconToControl.
    setIconConn_ = &connect(dialog, IVBFileDialog::pressedOkId, &kvguiImpl::iconFromDialog);
    connect(setIconConn_->resultNotifier(), IVBConnection::actionResultId, &kvguiImpl::iconToControl);
}

void kvguiImpl::makeLoadCmdDialog() {
    if (loadCmdDialog_) return;
    CreationBracket bracket(*this, kNoInitializer);
    auto& dialog = makeDialog(loadCmdDialog_, {"Load cmd file", "*.cmd", "Load"});
    // OK goes to loadCmdFromDialog, and the connection stays reachable through
    // loadCmdToEntryConn_.
    loadCmdToEntryConn_ = &connect(dialog, IVBFileDialog::pressedOkId, &kvguiImpl::loadCmdFromDialog);
}

void kvguiImpl::makeSaveCmdDialog() {
    if (saveCmdDialog_) return;
    CreationBracket bracket(*this, kNoInitializer);
    auto& dialog = makeDialog(saveCmdDialog_, {"Save cmd file", "*.cmd", "Save"});
    dialog.setSaveAsDialog();  // from its first showing, not only after the frame's first disabling
    connect(dialog, IVBFileDialog::pressedOkId, &kvguiImpl::saveCmdFromDialog);
}

void kvguiImpl::makeMountDialog() {
    if (mountDialog_) return;
    CreationBracket bracket(*this, kNoInitializer);
    auto& dialog = makeDialog(mountDialog_, {"Set mount location/file", "*.*", nullptr});
    dialog.setOpenFileOrFolderDialog();  // a folder to mount, or an image file
    // mountPathFromDialog's result travels through this connection's result notifier to
    // setPathFromEntry. That handler writes it into the Mount page's path entry.
    mountDialogPathConn_ = &connect(dialog, IVBFileDialog::pressedOkId, &kvguiImpl::mountPathFromDialog);
    connect(mountDialogPathConn_->resultNotifier(), IVBConnection::actionResultId,
            &kvguiImpl::setPathFromEntry);
}

void kvguiImpl::makeLocateDialog() {
    if (locateDialog_) return;
    CreationBracket bracket(*this, kNoInitializer);
    auto& dialog = makeDialog(locateDialog_, {"Locate Kavrun", "*.exe", nullptr});
    connect(dialog, IVBFileDialog::pressedOkId, &kvguiImpl::locationFromDialog);
}

void kvguiImpl::makeLoadConfDialog() {
    // This conf dialog and the save one are the only dialogs whose bracket gets an init link, here
    // initLoadConfLink.
    makeConfDialog(loadConfDialog_, member(&kvguiImpl::initLoadConfLink), &kvguiImpl::loadConfFromDialog);
}

void kvguiImpl::makeSaveConfDialog() {
    makeConfDialog(saveConfDialog_, member(&kvguiImpl::initSaveConfLink), &kvguiImpl::saveConfFromDialog);
    // makeConfDialog has just made saveConfDialog_ or found it already there, so the pointer is
    // set at this point. This call runs on every makeSaveConfDialog call, even when the dialog
    // already existed.
    saveConfDialog_->setSaveAsDialog();  // from its first showing, like the Save cmd file dialog
}

// Either conf dialog's OK loads or saves the file, which names the settings file and enables its
// row's buttons once it succeeded; making one also makes the page it serves.
void kvguiImpl::makeConfDialog(std::unique_ptr<IVBFileDialog>& dialog, Member initializer, Action useFile) {
    // A second call makes nothing and connects nothing, so the OK handler runs once per press.
    if (dialog) return;
    CreationBracket bracket(*this, initializer);
    makeDialog(dialog, {nullptr, "*.conf", nullptr});
    connect(*dialog, IVBFileDialog::pressedOkId, useFile);
    makeImpExpPage();
}

// Parent and owner the desktop, never visible: they only hold the templates' names.
void kvguiImpl::makeFileNameField(IEntryField*& field, unsigned long offset, const char* text) {
    if (field) return;
    CreationBracket bracket(*this, kNoInitializer);
    // The entry field's default style with only the visible bit cleared, so the field never shows.
    const IWindow::Style hidden = IEntryField::defaultStyle() & ~IWindow::visible;
    // The field has no rectangle and no parent or owner window. It is still kept with the other
    // windows, and field points at the kept object.
    field = &keep(std::make_unique<IEntryField>(idOf(offset), nullptr, nullptr, IRectangle(), hidden));
    field->setText(text);
    // Read-only and disabled on top of hidden, so the text set here changes only when code sets
    // it.
    field->setReadOnly();
    field->disable();
}

// Each field gets its own offset and template name. A second call leaves the field and its text
// untouched.
void kvguiImpl::makeBatFileNameField() { makeFileNameField(batNameField_, kvid::batNameField, "bat.def"); }
void kvguiImpl::makeCmdFileNameField() { makeFileNameField(cmdNameField_, kvid::cmdNameField, "cmd.def"); }
void kvguiImpl::makeConfFileNameField() {
    makeFileNameField(confNameField_, kvid::confNameField, "conf.def");
}

// need receives both the dialog and its maker. Because every maker returns at once for an existing
// dialog, passing it on each show is harmless. The dialog is shown modally with no owner and the
// default file-dialog style.
void kvguiImpl::showDialog(std::unique_ptr<IVBFileDialog>& dialog, Maker maker) {
    need(dialog, maker).showModally(nullptr, IFileDialog::defaultStyle(), nullptr);
}

// Returns the first chosen file's name as a std::string, making the dialog through maker when it
// is absent.
std::string kvguiImpl::chosenName(std::unique_ptr<IVBFileDialog>& dialog, Maker maker) {
    return need(dialog, maker).fileName(0).str();
}
