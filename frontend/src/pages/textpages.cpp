// The three text pages "Config", "Autoexec" and "Rexx": an editor each, with "Save as default"
// writing the page's template and a parse of the text whenever the editor loses the focus.
#include "kvgui.h"
#include "kvguiImpl.h"
#include "logic/dialogue.h"
#include "logic/templates.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/multilineedit.h"
#include "os2/textstream.h"
#include "pagelayout.h"
#include "windowids.h"

using pagelayout::kButton;
using pagelayout::kMinimumPageSize;

namespace {
// fileFailure adds the template's file name and the system's error text below this heading.
const char* const kCannotWrite = "Can't write file";  // then the template and why
const IRectangle kEditorRect(18, 13, 437, 358);
// Word wrap is removed and horizontal scrolling added, so a long line scrolls sideways instead of
// being wrapped onto a second editor line.
const IWindow::Style kEditorStyle =
    (IMultiLineEdit::defaultStyle() & ~IMultiLineEdit::wordWrap) | IMultiLineEdit::horizontalScroll;
}  // namespace

void kvguiImpl::makeTextPage(TextPage& page, const TextPageForm& form) {
    // The canvas pointer tells whether the page is made. The editor and button pointers are set
    // only after it.
    if (page.canvas) return;
    CreationBracket bracket(*this);
    ICanvas& canvas = makePageCanvas(form.page, form.canvas);
    page.canvas = &canvas;
    // The editor's unique_ptr goes to keep, and the reference that keep returns is what
    // page.editor holds.
    page.editor = &keep(
        std::make_unique<IMultiLineEdit>(idOf(form.editor), &canvas, &canvas, kEditorRect, kEditorStyle));
    // Notification is switched on so that the focus handlers each page connects below receive
    // their events.
    page.editor->enableNotification();
    page.saveButton = &makeButton(canvas, form.saveButton, form.saveRect, "Save as default", kButton);
    canvas.setMinimumSize(kMinimumPageSize);
    connect(*page.saveButton, IButton::buttonClickId, form.save);
}

void kvguiImpl::makeConfigPage() {
    // This check is needed on top of makeTextPage's own, because without it a second call would
    // connect the focus handler below a second time.
    if (config_.canvas) return;
    makeTextPage(config_, {Page::config,
                           kvid::configCanvas,
                           kvid::configEditor,
                           kvid::configSaveButton,
                           {163, 376, 148, 29},
                           &kvguiImpl::saveConfAsDefault});
    connect(*config_.editor, IWindow::focusId, &kvguiImpl::confTextLostFocus);
}

void kvguiImpl::makeAutoexecPage() {
    if (autoexec_.canvas) return;
    makeTextPage(autoexec_, {Page::autoexec,
                             kvid::autoexecCanvas,
                             kvid::autoexecEditor,
                             kvid::autoexecSaveButton,
                             {166, 377, 148, 29},
                             &kvguiImpl::saveAutoexecAsDefault});
    // Both handlers take the same focus event: the first parses the mount section, the second the
    // program section of the same text.
    connect(*autoexec_.editor, IWindow::focusId, &kvguiImpl::autoexecTextLostFocusMount);
    connect(*autoexec_.editor, IWindow::focusId, &kvguiImpl::autoexecTextLostFocusProgram);
}

void kvguiImpl::makeRexxPage() {
    if (rexx_.canvas) return;
    makeTextPage(rexx_, {Page::rexx,
                         kvid::rexxCanvas,
                         kvid::rexxEditor,
                         kvid::rexxSaveButton,
                         {163, 376, 148, 29},
                         &kvguiImpl::saveRexxAsDefault});
    connect(*rexx_.editor, IWindow::focusId, &kvguiImpl::rexxTextLostFocus);
}

// Written beside the template and renamed over it, so a failed write leaves the old one whole.
void kvguiImpl::saveAsDefault(IMultiLineEdit& editor, IEntryField*& field, Maker makeField) {
    // The template's file name comes from a hidden entry field, which is made on first need by the
    // given maker.
    const std::string fileName = need(field, makeField).text().str();
    // If saveTemplate fails, the user is told the file name and the system's reason, and the
    // editor's text is left as it is.
    if (const os2::WriteResult saved = saveTemplate(fileName, editor.text().str()); !saved)
        showInformation(fileFailure(kCannotWrite, fileName, os2::errorText(saved.error)));
}

void kvguiImpl::saveConfAsDefault(const INotificationEvent&) {
    saveAsDefault(configEditor(), confNameField_, &kvguiImpl::makeConfFileNameField);
}
void kvguiImpl::saveAutoexecAsDefault(const INotificationEvent&) {
    saveAsDefault(autoexecEditor(), batNameField_, &kvguiImpl::makeBatFileNameField);
}
void kvguiImpl::saveRexxAsDefault(const INotificationEvent&) {
    saveAsDefault(rexxEditor(), cmdNameField_, &kvguiImpl::makeCmdFileNameField);
}

void kvguiImpl::confTextLostFocus(const INotificationEvent& event) {
    // lostFocus keeps the focus-gained half of the event from parsing; the whole editor text is
    // read on each loss of focus.
    if (lostFocus(event)) frame_->readConfText(configEditor().text().str());
}
void kvguiImpl::autoexecTextLostFocusMount(const INotificationEvent& event) {
    if (lostFocus(event)) frame_->parseMountSection(autoexecEditor().text().str());
}
void kvguiImpl::autoexecTextLostFocusProgram(const INotificationEvent& event) {
    if (lostFocus(event)) frame_->parseProgramSection(autoexecEditor().text().str());
}
void kvguiImpl::rexxTextLostFocus(const INotificationEvent& event) {
    if (lostFocus(event)) frame_->parseRexxHeader(rexxEditor().text().str());
}
