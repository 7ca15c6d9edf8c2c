// The "Program" page: program to run, icon, object name and the current file.
#include "kvgui.h"
#include "kvguiImpl.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/imagecontrols.h"
#include "ocl/textcontrols.h"
#include "pagelayout.h"
#include "windowids.h"

using pagelayout::kButton;
using pagelayout::kMinimumPageSize;
using pagelayout::kPathLimit;
using pagelayout::kTabStop;
using pagelayout::kTabStopButton;

// The page is made once. Unlike the other pages, its bracket gets an init link,
// initProgramPageLinks.
void kvguiImpl::makeProgramPage() {
    if (programCanvas_) return;
    CreationBracket bracket(*this, member(&kvguiImpl::initProgramPageLinks));
    ICanvas& canvas = makePageCanvas(Page::program, kvid::programCanvas);
    programCanvas_ = &canvas;
    loadIconButton_ =
        &makeButton(canvas, kvid::loadIconButton, {23, 281, 98, 29}, "Load Icon", kTabStopButton);
    loadProgramButton_ =
        &makeButton(canvas, kvid::loadProgramButton, {315, 227, 135, 29}, "Load Program", kTabStopButton);
    programEntry_ = &makeEntry(canvas, kvid::programEntry, {23, 197, 427, 22}, kTabStop);
    // The picture is kept with the page's windows but not stored in a member. The Settings page
    // loads the same pictureBitmap.
    keep(std::make_unique<IBitmapControl>(idOf(kvid::programBitmap), &canvas, &canvas,
                                          IRectangle(101, 15, 272, 58)))
        .setBitmap(frame_->resourceLibrary().loadBitmap(kvid::pictureBitmap));
    makeLabel(canvas, kvid::programLabel, {174, 172, 125, 20}, "Program to run");
    // Read-only and limited to kPathLimit characters. Each change of its text goes to
    // currentFileToDialog.
    currentFileEntry_ = &makeEntry(canvas, kvid::currentFileEntry, {23, 375, 427, 22}, IEntryField::readOnly);
    currentFileEntry_->setLimit(kPathLimit);
    makeLabel(canvas, kvid::nameLabel, {215, 96, 44, 20}, "Name");
    // Kept as a member and disabled, so the Create Desktop Object press is only possible once code
    // enables it.
    createObjectButton_ =
        &makeButton(canvas, kvid::createObjectButton, {246, 281, 204, 29}, "Create Desktop Object", kButton);
    createObjectButton_->disable();
    nameEntry_ = &makeEntry(canvas, kvid::nameEntry, {95, 120, 283, 25}, kTabStop);
    // The initial object name.
    nameEntry_->setText("Game");
    makeLabel(canvas, kvid::currentFileLabel, {188, 349, 97, 20}, "Current File");
    programIcon_ = &keep(std::make_unique<IIconControl>(idOf(kvid::programIcon), &canvas, &canvas,
                                                        IRectangle(23, 233, 40, 40)));
    programIcon_->setIcon(frame_->resourceLibrary().loadIcon(kvid::programPageIcon));
    canvas.setMinimumSize(kMinimumPageSize);

    connect(*loadProgramButton_, IButton::buttonClickId, &kvguiImpl::showSetProgramDialog);
    connect(*loadIconButton_, IButton::buttonClickId, &kvguiImpl::showLoadIconDialog);
    connect(*programEntry_, ITextControl::textId, &kvguiImpl::programPathToDialog);
    connect(*currentFileEntry_, ITextControl::textId, &kvguiImpl::currentFileToDialog);
    connect(*createObjectButton_, IButton::buttonClickId, &kvguiImpl::createCommandFileObject);
    // Both entries report focus events. The program entry's handler writes only after a change,
    // while setNameLine gets every focus event.
    connect(*nameEntry_, IWindow::focusId, &kvguiImpl::setNameLine);
    connect(*programEntry_, IWindow::focusId, &kvguiImpl::programEntryLeft);
    // The Set Program and Load cmd dialogs are made with the page. Load Icon waits for its first
    // showing.
    makeSetProgramDialog();
    makeLoadCmdDialog();
}

void kvguiImpl::showSetProgramDialog(const INotificationEvent&) {
    showDialog(setProgramDialog_, &kvguiImpl::makeSetProgramDialog);
}

void kvguiImpl::showLoadIconDialog(const INotificationEvent&) {
    showDialog(loadIconDialog_, &kvguiImpl::makeLoadIconDialog);
}

void kvguiImpl::programEntryLeft(const INotificationEvent& event) {
    const std::string path = programEntry().text().str();
    // Compares the path with the one stored in programPathAtFocus_ when the entry took focus. Only
    // a changed path is written to the program section, so tabbing through writes nothing.
    if (changedWhileFocused(event, programPathAtFocus_, path)) frame_->writeProgramSection(path);
}
