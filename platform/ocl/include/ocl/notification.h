// Notifiers and observers. A notifier delivers each notification synchronously to the
// observers attached for its id, in order of attachment. Delivery works on a snapshot of the
// list, so observers may attach, detach or send further notifications while it runs: an
// observer detached meanwhile is skipped, one attached meanwhile waits for the next send.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

using INotificationId = std::string_view;

class IStandardNotifier;

class INotificationEvent {
public:
    INotificationEvent(INotificationId id, IStandardNotifier& notifier, long eventData = 0)
        : id_(id), notifier_(&notifier), eventData_(eventData) {}
    virtual ~INotificationEvent() = default;

    INotificationId notificationId() const { return id_; }
    IStandardNotifier& notifier() const { return *notifier_; }
    // Plain data of the class library's own notifications ("IWindow::focus": nonzero when
    // the focus was gained, 0 when lost).
    long eventData() const { return eventData_; }

private:
    INotificationId id_;
    IStandardNotifier* notifier_;
    long eventData_;
};

template <class T>
class INotificationEventFor : public INotificationEvent {
public:
    INotificationEventFor(INotificationId id, IStandardNotifier& notifier, T value)
        : INotificationEvent(id, notifier), value_(std::move(value)) {}
    const T& value() const { return value_; }

private:
    T value_;
};

class IObserver {
public:
    IObserver() = default;
    IObserver(const IObserver&) = delete;
    IObserver& operator=(const IObserver&) = delete;
    virtual ~IObserver();

    IObserver& handleNotificationsFor(IStandardNotifier& notifier, INotificationId id);
    IObserver& stopHandlingNotificationsFor(IStandardNotifier& notifier, INotificationId id);
    virtual IObserver& dispatchNotificationEvent(const INotificationEvent& event) = 0;

private:
    friend class IStandardNotifier;
    std::vector<IStandardNotifier*> notifiers_;  // one entry per attachment
};

class IStandardNotifier {
public:
    IStandardNotifier();
    IStandardNotifier(const IStandardNotifier&) = delete;
    IStandardNotifier& operator=(const IStandardNotifier&) = delete;
    virtual ~IStandardNotifier();

    IStandardNotifier& enableNotification(bool enable = true);
    IStandardNotifier& disableNotification() { return enableNotification(false); }
    bool isEnabledForNotification() const { return enabled_; }

    // An observer is in the list of one id at most once.
    IStandardNotifier& addObserver(IObserver& observer, INotificationId id);
    IStandardNotifier& removeObserver(IObserver& observer, INotificationId id);

    // Sends nothing while notification is disabled.
    IStandardNotifier& notifyObservers(const INotificationEvent& event);
    IStandardNotifier& notifyObservers(INotificationId id, long eventData = 0);

private:
    struct Attachment {
        IObserver* observer;
        std::string id;
    };
    bool isAttached(const IObserver* observer, INotificationId id) const;
    void forget(IObserver& observer);

    friend class IObserver;
    std::vector<Attachment> attachments_;
    bool enabled_ = false;
    std::shared_ptr<bool> alive_;
};
