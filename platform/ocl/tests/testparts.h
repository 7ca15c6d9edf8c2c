// Small test parts: a connection that runs a function, and an observer that writes what it
// hears into a shared log.
#pragma once

#include "ocl/parts.h"

#include <functional>
#include <string>
#include <vector>

class FunctionConnection : public IVBConnection {
public:
    using Action = std::function<void(const INotificationEvent&)>;
    explicit FunctionConnection(Action action) : action_(std::move(action)) {}

protected:
    void dispatchAction(const INotificationEvent& event) override { action_(event); }

private:
    Action action_;
};

// Logs "name:id" or, for the focus and enable notifications, "name:id=data".
class LoggingObserver : public IObserver {
public:
    LoggingObserver(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    IObserver& dispatchNotificationEvent(const INotificationEvent& event) override {
        std::string entry = name_ + ":" + std::string(event.notificationId());
        if (event.notificationId() == "IWindow::focus" || event.notificationId() == "IWindow::enable")
            entry += "=" + std::to_string(event.eventData() != 0);
        log_.push_back(entry);
        return *this;
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};
