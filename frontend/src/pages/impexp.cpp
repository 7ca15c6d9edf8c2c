// The "Imp. Exp." page: settings files, the default settings file, and objects and starts that
// do without the loader.
#include "kvgui.h"
#include "kvguiImpl.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/textcontrols.h"
#include "pagelayout.h"
#include "windowids.h"

using pagelayout::kMinimumPageSize;
using pagelayout::kPathLimit;
using pagelayout::kTabStopButton;

// The page is made once; both conf dialog makers call this too, so the early return keeps its
// windows and connections single. Unlike the Program page, its bracket gets no initializer.
void kvguiImpl::makeImpExpPage() {
    if (impExpCanvas_) return;
    CreationBracket bracket(*this);
    ICanvas& canvas = makePageCanvas(Page::impExp, kvid::impExpCanvas);
    impExpCanvas_ = &canvas;
    auto& loadConf = makeButton(canvas, kvid::loadConfButton, {88, 66, 104, 29}, "Load Conf", kTabStopButton);
    auto& saveConf =
        makeButton(canvas, kvid::saveConfButton, {280, 66, 104, 29}, "Save Conf", kTabStopButton);
    auto& saveDefault =
        makeButton(canvas, kvid::saveDefaultButton, {274, 224, 124, 29}, "Save default", kTabStopButton);
    // A read-only path entry limited to kPathLimit characters. Its text changes feed both conf
    // dialogs below.
    confFileEntry_ = &makeEntry(canvas, kvid::confFileEntry, {45, 26, 383, 26}, IEntryField::readOnly);
    confFileEntry_->setLimit(kPathLimit);
    // Kept as a member, unlike the other buttons, so it can be enabled later. It starts disabled.
    createThisConfButton_ = &makeButton(canvas, kvid::createThisConfButton, {85, 115, 360, 29},
                                        "Create Desktop object/with this conf", kTabStopButton);
    createThisConfButton_->disable();
    auto& createDefault = makeButton(canvas, kvid::createDefaultConfButton, {85, 275, 361, 29},
                                     "Create object/with (default) Kavrun.conf", kTabStopButton);
    // Unlike the two buttons kept as members, this one is enabled from the start.
    createDefault.enable();
    auto& loadDefault =
        makeButton(canvas, kvid::loadDefaultButton, {75, 224, 124, 29}, "Load default", kTabStopButton);
    defaultConfEntry_ = &makeEntry(canvas, kvid::defaultConfEntry, {45, 184, 383, 26}, IEntryField::readOnly);
    // Nothing is connected to this entry's text, unlike confFileEntry_, so notifications are
    // turned off.
    defaultConfEntry_->disableNotification();
    defaultConfEntry_->setLimit(kPathLimit);
    // loadDefaultConf and saveDefaultConf read this text at each click and pass it to frame_ as
    // the file name. Since the entry is read-only, it stays "kavrun.conf" unless code sets another
    // text.
    defaultConfEntry_->setText("kavrun.conf");
    makeLabel(canvas, kvid::impExpTextLoad, {109, 341, 256, 20}, "Load (save) existing conf files,");
    makeLabel(canvas, kvid::impExpTextObjects, {56, 364, 361, 20},
              "Create objects that don't use kavrunloader.");
    runWithConfButton_ =
        &makeButton(canvas, kvid::runWithConfButton, {25, 115, 58, 29}, "Run/", kTabStopButton);
    // Disabled and kept as a member for the same reason as createThisConfButton_.
    runWithConfButton_->disable();
    auto& runProgram = makeButton(canvas, kvid::runProgramButton, {25, 275, 58, 29}, "Run/", kTabStopButton);
    canvas.setMinimumSize(kMinimumPageSize);

    connect(loadConf, IButton::buttonClickId, &kvguiImpl::showLoadConfDialog);
    connect(saveConf, IButton::buttonClickId, &kvguiImpl::showSaveConfDialog);
    // Each change of the conf file entry's text is fed to both conf dialogs, through two
    // connections kept as members.
    confToLoadDialogConn_ = &connect(*confFileEntry_, ITextControl::textId, &kvguiImpl::confFileToLoadDialog);
    confToSaveDialogConn_ = &connect(*confFileEntry_, ITextControl::textId, &kvguiImpl::confFileToSaveDialog);
    connect(loadDefault, IButton::buttonClickId, &kvguiImpl::loadDefaultConf);
    connect(saveDefault, IButton::buttonClickId, &kvguiImpl::saveDefaultConf);
    connect(createDefault, IButton::buttonClickId, &kvguiImpl::createDefaultConfObject);
    connect(*createThisConfButton_, IButton::buttonClickId, &kvguiImpl::createThisConfObject);
    connect(*runWithConfButton_, IButton::buttonClickId, &kvguiImpl::runWithConf);
    connect(runProgram, IButton::buttonClickId, &kvguiImpl::runProgram);
}

void kvguiImpl::showLoadConfDialog(const INotificationEvent&) {
    showDialog(loadConfDialog_, &kvguiImpl::makeLoadConfDialog);
}

void kvguiImpl::showSaveConfDialog(const INotificationEvent&) {
    showDialog(saveConfDialog_, &kvguiImpl::makeSaveConfDialog);
}

void kvguiImpl::loadDefaultConf(const INotificationEvent&) {
    // The text is read at click time, so it names whatever file the entry shows then.
    frame_->loadConfFile(defaultConfEntry().text().str());
}

void kvguiImpl::saveDefaultConf(const INotificationEvent&) {
    frame_->saveConfFile(defaultConfEntry().text().str());
}

// No file name is passed: frame_ chooses the conf for this object.
void kvguiImpl::createDefaultConfObject(const INotificationEvent&) { frame_->createProgramObject(); }

void kvguiImpl::createThisConfObject(const INotificationEvent&) {
    // Passes the conf file entry's text as it stands when the button is pressed.
    frame_->createConfObject(confFileEntry().text().str());
}
