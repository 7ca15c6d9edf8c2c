/*
 * The main part creates its implementation, which connects to the part's ready notification.
 * initializePart sends that notification, and the handler makes the frame once and shows it. A
 * failure while the frame is made is kept rather than passed on, and main reads it back through
 * startFailure.
 */
#include "kvmain.h"

#include "kvgui.h"
#include "kvmainImpl.h"
#include "windowids.h"

#include <exception>

kvmain::kvmain() : impl_(std::make_unique<kvmainImpl>()) { impl_->initializeWithOwner(this); }

kvmain::~kvmain() = default;

kvmain& kvmain::initializePart() {
    notifyObservers(IVBMiscellaneousIds::readyId);
    return *this;
}

const std::optional<std::string>& kvmain::startFailure() const { return impl_->startFailure(); }

kvmainImpl::kvmainImpl() = default;

// Ready handling for the owner stops first; after that the frame is deleted, and then the
// connection.
kvmainImpl::~kvmainImpl() {
    if (owner_ && readyConn_) readyConn_->stopHandlingNotificationsFor(*owner_, IVBMiscellaneousIds::readyId);
    frame_.reset();
    readyConn_.reset();
}

void kvmainImpl::initializeWithOwner(kvmain* owner) {
    windowId_ = kvid::mainPart;
    attachToOwner(owner);
}

void kvmainImpl::attachToOwner(kvmain* owner) {
    if (owner_) return;
    CreationBracket bracket(*this);
    owner_ = owner;
    owner_->enableNotification();
    // The connection is made only once, with showFrame as its handler.
    if (!readyConn_) readyConn_ = std::make_unique<kvmainConn>(this, &kvmainImpl::showFrame);
    readyConn_->handleNotificationsFor(*owner_, IVBMiscellaneousIds::readyId);
}

// The ready connection would contain an error of the frame's making unseen, so it is caught
// here and kept for main to report.
void kvmainImpl::makeFrame() {
    // After a failure nothing is retried, so the first failure's message stays.
    if (frame_ || startFailure_) return;
    CreationBracket bracket(*this);
    try {
        // The frame's window id is one above the main part's, and the desktop is both its parent
        // and its owner.
        frame_ = std::make_unique<kvgui>(windowId_ + 1, IWindow::desktopWindow(), IWindow::desktopWindow(),
                                         IRectangle(75, 8, 578, 601), kvgui::defaultStyle(),
                                         kvgui::defaultTitle().c_str());
    } catch (const std::exception& error) {
        startFailure_ = error.what();
    }
    if (!frame_) return;
    frame_->setFocus();
    frame_->initializePart();
}

void kvmainImpl::showFrame(const INotificationEvent&) {
    if (!frame_) makeFrame();
    if (frame_) frame_->show();
}
