// The "Mount" page: a form that builds one mount line, and the sorted mount list.
#include "kvgui.h"
#include "kvguiImpl.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/listbox.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"
#include "pagelayout.h"
#include "windowids.h"

#include <optional>
#include <string>

using pagelayout::kMinimumPageSize;
using pagelayout::kTabStop;
using pagelayout::kTabStopButtonNoGroup;

namespace {
// Both spins add a tab stop and read-only to the default style, so values are picked from their
// lists rather than typed.
const IWindow::Style kReadOnlySpin = IWindow::tabStop | IBaseSpinButton::readOnly;
// The text limit given to the drive spin.
constexpr unsigned long kDriveLimit = 4;
// The media spin's items, in this order. Whichever one is shown is passed to frame_ as the media
// name when a line or path is built.
const char* const kMedia[] = {"Floppy", "Drive", "CDRom", "ISO img"};
}  // namespace

// The page is made once. Every later need(..., makeMountPage) call finds it built and leaves it
// unchanged.
void kvguiImpl::makeMountPage() {
    if (mountCanvas_) return;
    CreationBracket bracket(*this);
    ICanvas& canvas = makePageCanvas(Page::mount, kvid::mountCanvas);
    mountCanvas_ = &canvas;
    auto& add = makeButton(canvas, kvid::addButton, {103, 156, 82, 29}, "Add", kTabStopButtonNoGroup);
    auto& remove =
        makeButton(canvas, kvid::deleteButton, {288, 156, 82, 29}, "Delete", kTabStopButtonNoGroup);
    // The mount list. After each add or delete, its item count is what rebuildMountSection
    // receives.
    mountList_ = &keep(
        std::make_unique<IListBox>(idOf(kvid::mountList), &canvas, &canvas, IRectangle(28, 191, 418, 216)));
    driveSpin_ = &keep(std::make_unique<ITextSpinButton>(idOf(kvid::driveSpin), &canvas, &canvas,
                                                         IRectangle(110, 57, 50, 22),
                                                         ITextSpinButton::defaultStyle() | kReadOnlySpin));
    // 'A' through 'Y' gives 25 one-letter items; setText then shows "C" first.
    for (char drive = 'A'; drive <= 'Y'; ++drive) driveSpin_->addAsLast(IString(std::string(1, drive)));
    driveSpin_->setLimit(kDriveLimit);
    driveSpin_->setText("C");
    makeLabel(canvas, kvid::kavrunLabel, {110, 5, 59, 20}, "Kavrun");
    makeLabel(canvas, kvid::mountPointLabel, {180, 5, 97, 20}, "Mount Point");
    auto& browse = makeButton(canvas, kvid::browseButton, {288, 84, 82, 29}, "Browse", kTabStopButtonNoGroup);
    pathEntry_ = &makeEntry(canvas, kvid::pathEntry, {180, 55, 284, 23}, kTabStop);
    makeLabel(canvas, kvid::driveLabel, {110, 30, 42, 20}, "Drive");
    makeLabel(canvas, kvid::pathKindLabel, {180, 30, 175, 20}, "Drive,Directory,Image");
    auto& same = makeButton(canvas, kvid::sameButton, {103, 84, 82, 29}, "Same >", kTabStopButtonNoGroup);
    makeLabel(canvas, kvid::mediaLabel, {5, 5, 46, 20}, "Media");
    makeLabel(canvas, kvid::typeLabel, {5, 30, 42, 20}, "Type");
    mediaSpin_ = &keep(std::make_unique<ITextSpinButton>(idOf(kvid::mediaSpin), &canvas, &canvas,
                                                         IRectangle(5, 55, 93, 24),
                                                         ITextSpinButton::defaultStyle() | kReadOnlySpin));
    // Only mediaSpin_ gets notifications, because its text changes drive mediaTypeChanged. The
    // drive spin has no connection.
    mediaSpin_->enableNotification();
    for (const char* media : kMedia) mediaSpin_->addAsLast(media);
    mediaSpin_->setText("Drive");
    canvas.setMinimumSize(kMinimumPageSize);

    // Delete drives two actions, connected in this order: first the selected line is removed, then
    // the mount section is rebuilt from the list's count.
    connect(remove, IButton::buttonClickId, &kvguiImpl::deleteSelectedMount);
    connect(browse, IButton::buttonClickId, &kvguiImpl::browseMountPath);
    // Add runs makeMountLine. Its result reaches addMountLine through the connection's result
    // notifier, and the connection is kept so makeMountLine can notify it.
    mountLineConn_ = &connect(add, IButton::buttonClickId, &kvguiImpl::makeMountLine);
    connect(mountLineConn_->resultNotifier(), IVBConnection::actionResultId, &kvguiImpl::addMountLine);
    // Same > asks frame_ for the chosen drive's root and hands it on, through this connection's
    // result, to setPathFromSameDrive.
    sameDriveConn_ = &connect(same, IButton::buttonClickId, &kvguiImpl::sameDrivePath);
    connect(sameDriveConn_->resultNotifier(), IVBConnection::actionResultId,
            &kvguiImpl::setPathFromSameDrive);
    // A refused line adds nothing, so nothing is rebuilt either.
    connect(mountLineConn_->resultNotifier(), IVBConnection::actionResultId,
            &kvguiImpl::rebuildMountsAfterAdd);
    connect(remove, IButton::buttonClickId, &kvguiImpl::rebuildMountsAfterDelete);
    // A media change recalls a path for the new media. The connection is kept so mediaTypeChanged
    // can notify its result to setPathFromMedia.
    mediaTypeConn_ = &connect(*mediaSpin_, IBaseSpinButton::textId, &kvguiImpl::mediaTypeChanged);
    // Focus events on the path entry go to mountPathLostFocus. Its result, carried by this kept
    // connection, lands back in the path entry.
    mountPathLostFocusConn_ = &connect(*pathEntry_, IWindow::focusId, &kvguiImpl::mountPathLostFocus);
    connect(mountPathLostFocusConn_->resultNotifier(), IVBConnection::actionResultId,
            &kvguiImpl::setPathFromEntry);
    connect(mediaTypeConn_->resultNotifier(), IVBConnection::actionResultId, &kvguiImpl::setPathFromMedia);
}

void kvguiImpl::deleteSelectedMount(const INotificationEvent&) {
    IListBox& list = mountList();
    list.remove(list.selection());
}

void kvguiImpl::browseMountPath(const INotificationEvent&) {
    showDialog(mountDialog_, &kvguiImpl::makeMountDialog);
}

void kvguiImpl::makeMountLine(const INotificationEvent&) {
    // The three controls read below are all made by makeMountPage, so this one call makes sure
    // they exist.
    need(driveSpin_, &kvguiImpl::makeMountPage);
    const std::optional<std::string> line =
        frame_->makeMountCommand(driveSpin_->text().str(), pathEntry_->text().str(), mediaSpin_->text().str());
    // Only a line that frame_ accepts is notified. For a nullopt result, the list is not added to
    // and the mount section is not rebuilt.
    if (line) mountLineConn_->notifyResult(IString(*line));
}

// The line that makeMountLine notified, added as a new list item.
void kvguiImpl::addMountLine(const INotificationEvent& event) { mountList().add(resultText(event)); }

void kvguiImpl::sameDrivePath(const INotificationEvent&) {
    // The drive letter shown in the spin goes to frame_, and the root it returns becomes the path
    // entry's new text.
    sameDriveConn_->notifyResult(
        IString(frame_->driveRoot(need(driveSpin_, &kvguiImpl::makeMountPage).text().str())));
}

void kvguiImpl::rebuildMountsAfterAdd(const INotificationEvent&) {
    // Passes the list's item count as it stands after the new line was added.
    frame_->rebuildMountSection(mountList().count());
}
void kvguiImpl::rebuildMountsAfterDelete(const INotificationEvent&) {
    // Passes the count after the selected line's removal.
    frame_->rebuildMountSection(mountList().count());
}

void kvguiImpl::mediaTypeChanged(const INotificationEvent&) {
    // Asks frame_ for the path kept for the newly shown media name. That path is then written into
    // the path entry.
    mediaTypeConn_->notifyResult(IString(frame_->recallMountPath(mediaSpin().text().str())));
}

void kvguiImpl::mountPathLostFocus(const INotificationEvent& event) {
    // The entry's focus events fire on both gaining and losing focus; only the loss goes on.
    if (!lostFocus(event)) return;
    need(pathEntry_, &kvguiImpl::makeMountPage);
    // frame_ derives a path from the typed text and the current media, and the result replaces the
    // entry's text.
    mountPathLostFocusConn_->notifyResult(
        IString(frame_->mountPathFor(pathEntry_->text().str(), mediaSpin_->text().str())));
}

// Same >, a media change and leaving the path entry each end in setPathFromEntry, so the entry is
// set in one place.
void kvguiImpl::setPathFromSameDrive(const INotificationEvent& event) { setPathFromEntry(event); }
void kvguiImpl::setPathFromMedia(const INotificationEvent& event) { setPathFromEntry(event); }
void kvguiImpl::setPathFromEntry(const INotificationEvent& event) {
    // Writes the notified text into the path entry, making the page first if the entry does not
    // exist yet.
    need(pathEntry_, &kvguiImpl::makeMountPage).setText(resultText(event));
}
