/*
 * Holds the one application state: arguments, the list of live windows, the focus, a same-thread
 * message queue and a locked inbox for messages posted by other threads. registerWindow and
 * unregisterWindow keep the window list; unregistering also clears pointers to the window, drops
 * its queued messages and its focus. changeFocus tells the old owner of its loss before the new
 * one of its gain and counts changes to notice nested ones. run and processMessages first move the
 * inbox behind the queue, then run messages in posting order.
 */
#include "ocl/application.h"

#include "ocl/window.h"

#include <algorithm>
#include <utility>

// Never torn down by static destruction: a thread may still post while the process ends.
ICurrentApplication& ICurrentApplication::current() {
    // Allocated once and never deleted, so current() stays usable while the process ends; the
    // static local is initialised once even with several threads.
    static ICurrentApplication* const application = new ICurrentApplication;
    return *application;
}

ICurrentApplication& ICurrentApplication::setArgs(int argc, char** argv) {
    args_.assign(argv, argv + argc);
    return *this;
}

void ICurrentApplication::setBackend(IDisplayBackend* backend) {
    // Taken because postFromAnyThread reads backend_ under the same lock to wake it.
    const std::lock_guard lock(inboxLock_);
    backend_ = backend;
}

IWindow* ICurrentApplication::windowWithId(unsigned long id) const {
    auto found = std::find_if(windows_.begin(), windows_.end(),
                              [id](const IWindow* window) { return window->id() == id; });
    // The first registered window with the id wins when ids repeat; nullptr when none matches.
    return found == windows_.end() ? nullptr : *found;
}

void ICurrentApplication::registerWindow(IWindow& window) { windows_.push_back(&window); }

void ICurrentApplication::unregisterWindow(IWindow& window) {
    std::erase(windows_, &window);
    // Children and owned windows of the removed window fall back to null, which means the desktop,
    // so none keeps a pointer to it.
    for (IWindow* other : windows_) {
        if (other->parent_ == &window) other->parent_ = nullptr;
        if (other->owner_ == &window) other->owner_ = nullptr;
    }
    // Messages from other threads have a null target, so they are never dropped here.
    std::erase_if(queue_, [&](const Message& message) { return message.target == &window; });
    if (focus_ == &window) {
        focus_ = nullptr;
        // Bumping the counter makes a changeFocus that is still notifying skip its gain
        // announcement.
        ++focusChanges_;
    }
    if (announcedFocus_ == &window) announcedFocus_ = nullptr;
}

void ICurrentApplication::changeFocus(IWindow* newOwner) {
    if (newOwner == focus_) return;
    focus_ = newOwner;
    // Tags this change: if a loss observer moves the focus again, e.g. A to B while A's loss
    // action moves it to C, the nested call raises the counter, so B is not announced and C is.
    const unsigned long thisChange = ++focusChanges_;
    // Only a window that was told of its gain hears of its loss.
    if (IWindow* oldOwner = std::exchange(announcedFocus_, nullptr)) {
        oldOwner->changed(IWindowAspect::focus);
        oldOwner->notifyObservers(IWindow::focusId, 0);
    }
    // A loss action that moved the focus on has told its own story already.
    if (newOwner && focusChanges_ == thisChange) {
        announcedFocus_ = newOwner;
        newOwner->changed(IWindowAspect::focus);
        newOwner->notifyObservers(IWindow::focusId, 1);
    }
}

bool ICurrentApplication::isLive(const IWindow* window) const {
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

void ICurrentApplication::runModal(IWindow* owner, const std::function<void()>& dialog) {
    IWindow* const focusBefore = focus_;
    // The owner is re-enabled only if it was enabled before; focus returns to its earlier owner if
    // that still lives, also when the dialog throws.
    const bool disableOwner = owner && owner->isEnabled();
    if (disableOwner) owner->disable();
    changeFocus(nullptr);
    auto restore = [&] {
        if (disableOwner && isLive(owner)) owner->enable();
        if (isLive(focusBefore)) changeFocus(focusBefore);
    };
    try {
        dialog();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void ICurrentApplication::postMessage(IWindow& target, std::function<void()> message) {
    queue_.push_back({&target, std::move(message)});
}

void ICurrentApplication::postFromAnyThread(std::function<void()> message) {
    const std::lock_guard lock(inboxLock_);
    inbox_.push_back(std::move(message));
    inboxFilled_.notify_all();
    if (backend_) backend_->wake();
}

bool ICurrentApplication::waitForMessageFromAnyThread(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(inboxLock_);
        if (!inboxFilled_.wait_for(lock, timeout, [this] { return !inbox_.empty(); })) return false;
    }
    // Runs all queued messages, own-thread ones too, not only those that arrived.
    processMessages();
    return true;
}

void ICurrentApplication::takeMessagesFromOtherThreads() {
    std::vector<std::function<void()>> arrived;
    {
        const std::lock_guard lock(inboxLock_);
        arrived.swap(inbox_);
    }
    // Arrived messages go behind those already queued.
    for (auto& message : arrived) queue_.push_back({nullptr, std::move(message)});
}

void ICurrentApplication::processMessages() {
    takeMessagesFromOtherThreads();
    // Messages posted while running are run in the same call, until none is left.
    while (!queue_.empty()) {
        Message message = std::move(queue_.front());
        queue_.pop_front();
        message.run();
    }
}

void ICurrentApplication::run() {
    loopEnded_ = false;
    while (!loopEnded_) {
        takeMessagesFromOtherThreads();
        if (!queue_.empty()) {
            Message message = std::move(queue_.front());
            queue_.pop_front();
            message.run();
        } else if (!backend_ || !backend_->waitForInput()) {
            return;
        }
    }
}

void ICurrentApplication::reset() {
    // Queued messages are dropped without being run.
    queue_.clear();
    {
        const std::lock_guard lock(inboxLock_);
        inbox_.clear();
    }
    loopEnded_ = false;
}
