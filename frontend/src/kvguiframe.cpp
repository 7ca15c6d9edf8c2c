// The frame's contents: client canvas, notebook with its nine pages and page handler, the
// four buttons, the dialogs, the message box, the icon and the frame's own connections.
#include "kvgui.h"
#include "kvguiImpl.h"
#include "ocl/buttons.h"
#include "pages/pagelayout.h"
#include "windowids.h"

#include <cstdlib>

namespace {

// One notebook page: the slot in pages_ it fills, its tab text, and the member that builds its
// contents, which makeNotebook hands to the page handler.
struct PageRow {
    kvguiImpl::Page page;
    const char* tab;
    void (kvguiImpl::*maker)();
};
// Rows in notebook order: makeNotebook inserts the pages and registers them with the handler in
// the order listed here.
const PageRow kPages[] = {
    {kvguiImpl::Page::program, "Program", &kvguiImpl::makeProgramPage},
    {kvguiImpl::Page::impExp, "Imp. Exp.", &kvguiImpl::makeImpExpPage},
    {kvguiImpl::Page::mount, "Mount", &kvguiImpl::makeMountPage},
    {kvguiImpl::Page::system, "System", &kvguiImpl::makeSystemPage},
    {kvguiImpl::Page::sound, "Sound", &kvguiImpl::makeSoundPage},
    {kvguiImpl::Page::config, "Config", &kvguiImpl::makeConfigPage},
    {kvguiImpl::Page::autoexec, "Autoexec", &kvguiImpl::makeAutoexecPage},
    {kvguiImpl::Page::rexx, "Rexx", &kvguiImpl::makeRexxPage},
    {kvguiImpl::Page::settings, "Settings", &kvguiImpl::makeSettingsPage},
};

// Position and size of the notebook on the client canvas.
const IRectangle kNotebookRect(0, 0, 583, 510);
const IColor kPaleGrey{204, 204, 204};

// Created in this order; they read "Load", "Save", "Run", "Exit" from left to right.
struct ButtonRow {
    // Passed to idOf to get the button's window id.
    unsigned long offset;
    IRectangle rect;
    const char* text;
};
// Paired by index with the field array in makeFrameButtons, so a row moved here must move there
// too; the rectangles, not this order, set the buttons' places from left to right.
const ButtonRow kFrameButtons[] = {
    {kvid::loadButton, {68, 523, 61, 29}, "Load"},
    {kvid::saveButton, {197, 523, 61, 29}, "Save"},
    {kvid::exitButton, {455, 523, 61, 29}, "Exit"},
    {kvid::runButton, {326, 523, 61, 29}, "Run"},
};

using Action = kvguiConn::Action;
// On the frame's enable: each dialog takes its mode, the save dialogs save as.
const Action kModeSetters[] = {
    &kvguiImpl::setOpenModeSetProgram,
    &kvguiImpl::setOpenModeLoadIcon,
    &kvguiImpl::setOpenModeLoadCmd,
    &kvguiImpl::setSaveAsModeSaveCmd,
};
// These are connected to the frame's enable after the Run button's click handler; the setters
// above are connected before it.
const Action kLaterModeSetters[] = {
    &kvguiImpl::setOpenModeMount,
    &kvguiImpl::setOpenModeLocate,
    &kvguiImpl::setOpenModeLoadConf,
    &kvguiImpl::setSaveAsModeSaveConf,
};

}  // namespace

// A second call returns at once, so the frame's contents are built only once.
void kvguiImpl::buildFrame(kvgui* frame) {
    if (frame_) return;
    CreationBracket bracket(*this);
    frame_ = frame;
    // The canvas comes first because the notebook and all four buttons take it as parent and
    // owner.
    canvas_ = &keep(std::make_unique<ICanvas>(kvid::clientCanvas, frame, frame));
    makeNotebook();
    makeFrameButtons();
    // Makes each dialog and the message box through its member pointer, in the listed order.
    for (Maker maker :
         {&kvguiImpl::makeSetProgramDialog, &kvguiImpl::makeLoadIconDialog, &kvguiImpl::makeLoadCmdDialog,
          &kvguiImpl::makeSaveCmdDialog, &kvguiImpl::makeMountDialog, &kvguiImpl::makeLocateDialog,
          &kvguiImpl::makeMessageBox, &kvguiImpl::makeLoadConfDialog, &kvguiImpl::makeSaveConfDialog})
        (this->*maker)();
    frame_->enableNotification();
    frame_->setClient(canvas_);
    frame_->setIcon(frame_->resourceLibrary().loadIcon(kvid::frameIcon));
    frame_->setFocus();
    // Runs last because it dereferences the button fields that makeFrameButtons sets and connects
    // to the frame set above.
    connectFrame();
}

// The Program page's contents come with its page object; the other pages wait for their turn.
void kvguiImpl::makeNotebook() {
    // The notebook sits on the client canvas, which is both its parent and its owner.
    notebook_ = &keep(std::make_unique<INotebook>(idOf(kvid::notebook), canvas_, canvas_, kNotebookRect));
    pageHandler_ = std::make_unique<IVBPageHandler<kvguiImpl>>(this);
    pageHandler_->handleEventsFor(notebook_);
    // Each row's page object is stored at the index of its enum value, so pages_ needs a slot for
    // every Page value listed in kPages.
    for (const PageRow& row : kPages) {
        pages_[static_cast<std::size_t>(row.page)] = std::make_unique<IVBNotebookPage>(notebook_);
        // Only the Program page gets its contents now, and not when programCanvas_ already exists.
        if (row.page == Page::program && !programCanvas_) makeProgramPage();
        page(row.page).setTabText(row.tab);
    }
    // Registered in a second pass, after every page object exists, each with the maker the handler
    // calls for it.
    for (const PageRow& row : kPages) pageHandler_->addPage(&page(row.page), row.maker);
    notebook_->setOrientation(INotebook::backpagesRightTabsTop)
        .setTabTextAlignment(INotebook::center)
        .setMajorTabSize({83, 27})
        .setMinorTabSize({80, 25})
        .setTabShape(INotebook::rounded)
        .setBinding(INotebook::solid)
        .setShadowColor(kPaleGrey);
}

// "Exit" first asks the frame to close, then ends the process, so the close is never processed.
void kvguiImpl::connectFrame() {
    // The Exit button gets two handlers: this close request, and exitProgram, which is connected
    // last.
    connect(*exitButton_, IButton::buttonClickId, &kvguiImpl::closeFrame);
    connect(*loadButton_, IButton::buttonClickId, &kvguiImpl::showLoadCmdDialog);
    connect(*saveButton_, IButton::buttonClickId, &kvguiImpl::showSaveCmdDialog);
    // Each mode setter runs on the frame's enable notification.
    for (Action setter : kModeSetters) connect(*frame_, IWindow::enableId, setter);
    connect(*runButton_, IButton::buttonClickId, &kvguiImpl::runCurrentFile);
    for (Action setter : kLaterModeSetters) connect(*frame_, IWindow::enableId, setter);
    connect(*exitButton_, IButton::buttonClickId, &kvguiImpl::exitProgram);
}

void kvguiImpl::makeFrameButtons() {
    // Pointers to the button fields, in the same order as kFrameButtons, so row i fills field i.
    IPushButton** fields[] = {&loadButton_, &saveButton_, &exitButton_, &runButton_};
    for (std::size_t i = 0; i < std::size(kFrameButtons); ++i) {
        const ButtonRow& row = kFrameButtons[i];
        // The window id comes from the row's offset; the canvas is parent and owner; the style is
        // a tab stop with no group.
        auto& button = keep(std::make_unique<IPushButton>(idOf(row.offset), canvas_, canvas_, row.rect,
                                                          pagelayout::kTabStopButtonNoGroup));
        button.enableNotification();
        button.setText(row.text);
        *fields[i] = &button;
    }
    runButton_->enable();
}

void kvguiImpl::closeFrame(const INotificationEvent&) { frame_->close(); }

// Passes the dialog field together with its maker to showDialog.
void kvguiImpl::showLoadCmdDialog(const INotificationEvent&) {
    showDialog(loadCmdDialog_, &kvguiImpl::makeLoadCmdDialog);
}
void kvguiImpl::showSaveCmdDialog(const INotificationEvent&) {
    showDialog(saveCmdDialog_, &kvguiImpl::makeSaveCmdDialog);
}

// need receives the dialog field and its maker and returns the dialog, whose mode is then set.
void kvguiImpl::setOpenModeSetProgram(const INotificationEvent&) {
    need(setProgramDialog_, &kvguiImpl::makeSetProgramDialog).setOpenDialog();
}
void kvguiImpl::setOpenModeLoadIcon(const INotificationEvent&) {
    need(loadIconDialog_, &kvguiImpl::makeLoadIconDialog).setOpenDialog();
}
void kvguiImpl::setOpenModeLoadCmd(const INotificationEvent&) {
    need(loadCmdDialog_, &kvguiImpl::makeLoadCmdDialog).setOpenDialog();
}
void kvguiImpl::setSaveAsModeSaveCmd(const INotificationEvent&) {
    need(saveCmdDialog_, &kvguiImpl::makeSaveCmdDialog).setSaveAsDialog();
}
void kvguiImpl::setOpenModeMount(const INotificationEvent&) {
    need(mountDialog_, &kvguiImpl::makeMountDialog).setOpenFileOrFolderDialog();
}
void kvguiImpl::setOpenModeLocate(const INotificationEvent&) {
    need(locateDialog_, &kvguiImpl::makeLocateDialog).setOpenDialog();
}
void kvguiImpl::setOpenModeLoadConf(const INotificationEvent&) {
    need(loadConfDialog_, &kvguiImpl::makeLoadConfDialog).setOpenDialog();
}
void kvguiImpl::setSaveAsModeSaveConf(const INotificationEvent&) {
    need(saveConfDialog_, &kvguiImpl::makeSaveConfDialog).setSaveAsDialog();
}

// Hands the text of the current-file entry to the frame as the command file to run.
void kvguiImpl::runCurrentFile(const INotificationEvent&) {
    frame_->runCommandFile(currentFileEntry().text().str());
}

// The run time's normal exit: exit functions and static objects run, no part is deleted, and
// the close posted just before is never processed.
void kvguiImpl::exitProgram(const INotificationEvent&) { std::exit(0); }
