/*
 * Observers and notifiers keep matching lists of each other. Each attachment pairs an observer
 * with a notification id, and the observer records the notifier once per attachment. Adding and
 * removing change both lists together, and each side's destructor detaches itself from the other.
 * notifyObservers collects the observers for an id first, then delivers to each one still
 * attached, and stops if a shared alive flag shows that the notifier was destroyed during
 * delivery.
 */
#include "ocl/notification.h"

#include <algorithm>

// Each forget call removes one attachment, which also takes this notifier off notifiers_, so the
// list shrinks to empty.
IObserver::~IObserver() {
    while (!notifiers_.empty()) notifiers_.back()->forget(*this);
}

IObserver& IObserver::handleNotificationsFor(IStandardNotifier& notifier, INotificationId id) {
    notifier.addObserver(*this, id);
    return *this;
}

IObserver& IObserver::stopHandlingNotificationsFor(IStandardNotifier& notifier, INotificationId id) {
    notifier.removeObserver(*this, id);
    return *this;
}

// alive_ is shared so that a delivery loop can hold its own copy and still read the flag after the
// notifier is gone.
IStandardNotifier::IStandardNotifier() : alive_(std::make_shared<bool>(true)) {}

IStandardNotifier::~IStandardNotifier() {
    *alive_ = false;
    // Removes one entry for this notifier from the observer's list per attachment, matching the
    // one push per attachment in addObserver.
    for (const Attachment& attachment : attachments_) {
        auto& list = attachment.observer->notifiers_;
        list.erase(std::find(list.begin(), list.end(), this));
    }
}

IStandardNotifier& IStandardNotifier::enableNotification(bool enable) {
    enabled_ = enable;
    return *this;
}

bool IStandardNotifier::isAttached(const IObserver* observer, INotificationId id) const {
    return std::any_of(attachments_.begin(), attachments_.end(), [&](const Attachment& a) {
        return a.observer == observer && a.id == id;
    });
}

IStandardNotifier& IStandardNotifier::addObserver(IObserver& observer, INotificationId id) {
    // An observer already attached for this id is not added twice.
    if (!isAttached(&observer, id)) {
        attachments_.push_back({&observer, std::string(id)});
        observer.notifiers_.push_back(this);
    }
    return *this;
}

IStandardNotifier& IStandardNotifier::removeObserver(IObserver& observer, INotificationId id) {
    auto found = std::find_if(attachments_.begin(), attachments_.end(), [&](const Attachment& a) {
        return a.observer == &observer && a.id == id;
    });
    if (found != attachments_.end()) {
        attachments_.erase(found);
        auto& list = observer.notifiers_;
        list.erase(std::find(list.begin(), list.end(), this));
    }
    return *this;
}

void IStandardNotifier::forget(IObserver& observer) {
    auto found = std::find_if(attachments_.begin(), attachments_.end(),
                              [&](const Attachment& a) { return a.observer == &observer; });
    removeObserver(observer, found->id);
}

IStandardNotifier& IStandardNotifier::notifyObservers(const INotificationEvent& event) {
    if (!enabled_) return *this;
    std::vector<IObserver*> receivers;
    for (const Attachment& attachment : attachments_)
        if (attachment.id == event.notificationId()) receivers.push_back(attachment.observer);
    // The local copy keeps the flag readable even if an observer deletes this notifier.
    const std::shared_ptr<bool> alive = alive_;
    for (IObserver* observer : receivers) {
        if (!*alive) break;  // an observer deleted this notifier
        // An observer that an earlier receiver detached during this round is not called.
        if (isAttached(observer, event.notificationId())) observer->dispatchNotificationEvent(event);
    }
    return *this;
}

IStandardNotifier& IStandardNotifier::notifyObservers(INotificationId id, long eventData) {
    return notifyObservers(INotificationEvent(id, *this, eventData));
}
