// The "Settings" page: the emulator directory and the temporary directory, kept in its two
// texts, and the ways to change them.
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

// The page is made once, with a bracket that gets no initializer.
void kvguiImpl::makeSettingsPage() {
    if (settingsCanvas_) return;
    CreationBracket bracket(*this);
    ICanvas& canvas = makePageCanvas(Page::settings, kvid::settingsCanvas);
    settingsCanvas_ = &canvas;
    auto& locate = makeButton(canvas, kvid::locateButton, {147, 151, 179, 29}, "Locate Kavrun.exe", kButton);
    // Builds a kept static text with the given id, alignment and text, and returns its address for
    // the member fields.
    auto directoryText = [&](unsigned long offset, IRectangle rect, IStaticText::Alignment alignment,
                             const char* text) {
        auto& made = keep(std::make_unique<IStaticText>(idOf(offset), &canvas, &canvas, rect));
        made.setAlignment(alignment);
        made.setText(text);
        return &made;
    };
    // The initial texts of the two directory fields. They are kept in members so later code can
    // replace them.
    emulatorDirText_ =
        directoryText(kvid::emulatorDirText, {8, 193, 457, 27}, IStaticText::centerCenter, "KavrunDir");
    tempDirText_ = directoryText(kvid::tempDirText, {6, 298, 461, 26}, IStaticText::topCenter, "TempDir");
    keep(std::make_unique<IBitmapControl>(idOf(kvid::settingsBitmap), &canvas, &canvas,
                                          IRectangle(101, 31, 272, 58)))
        .setBitmap(frame_->resourceLibrary().loadBitmap(kvid::pictureBitmap));
    auto& tempDirButton =
        makeButton(canvas, kvid::tempDirButton, {129, 261, 214, 29}, "Set or change Temp Dir", kButton);
    // The entry starts hidden, using the default style without visible. Only the Temp Dir button
    // shows it.
    tempDirEntry_ = &keep(std::make_unique<IEntryField>(idOf(kvid::tempDirEntry), &canvas, &canvas,
                                                        IRectangle(95, 233, 283, 25),
                                                        IEntryField::defaultStyle() & ~IWindow::visible));
    tempDirEntry_->enableNotification();
    canvas.setMinimumSize(kMinimumPageSize);

    connect(locate, IButton::buttonClickId, &kvguiImpl::showLocateDialog);
    // The Temp Dir button drives two actions, connected in this order: first the hidden entry is
    // shown, then it is given the focus.
    connect(tempDirButton, IButton::buttonClickId, &kvguiImpl::showTempDirEntry);
    // Focus events on the entry go to tempDirEntryLeft, which acts only when the entry loses the
    // focus.
    connect(*tempDirEntry_, IWindow::focusId, &kvguiImpl::tempDirEntryLeft);
    connect(tempDirButton, IButton::buttonClickId, &kvguiImpl::focusTempDirEntry);
}

void kvguiImpl::showLocateDialog(const INotificationEvent&) {
    showDialog(locateDialog_, &kvguiImpl::makeLocateDialog);
}
void kvguiImpl::showTempDirEntry(const INotificationEvent&) { tempDirEntry().show(); }
void kvguiImpl::focusTempDirEntry(const INotificationEvent&) { tempDirEntry().setFocus(); }

void kvguiImpl::tempDirEntryLeft(const INotificationEvent& event) {
    // There is no changed-since-focus check, unlike programEntryLeft. Every loss of focus sends
    // the entry's text to frame_ as the temp directory.
    if (lostFocus(event)) frame_->setTempDirectory(tempDirEntry().text().str());
}
