// The application object: command line, the registry of live windows, the one focus owner,
// the posted-message queue with its loop, and the drawing backend (none when headless).
#pragma once

#include "ocl/backend.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class IWindow;

class ICurrentApplication {
public:
    static ICurrentApplication& current();

    ICurrentApplication& setArgs(int argc, char** argv);
    int argc() const { return static_cast<int>(args_.size()); }
    const std::string& argv(int index) const { return args_.at(static_cast<std::size_t>(index)); }

    void setBackend(IDisplayBackend* backend) { backend_ = backend; }
    IDisplayBackend* backend() const { return backend_; }

    const std::vector<IWindow*>& windows() const { return windows_; }
    IWindow* windowWithId(unsigned long id) const;  // the one created first, if several

    IWindow* focusWindow() const { return focus_; }

    // Runs a modal dialog: disables its owner (when enabled) and takes the focus away while
    // the dialog runs, then enables the owner again and gives the focus back, also when the
    // dialog fails.
    void runModal(IWindow* owner, const std::function<void()>& dialog);

    // Messages run in the order posted; a message whose window is gone is dropped.
    void postMessage(IWindow& target, std::function<void()> message);
    void processMessages();  // until the queue is empty, messages posted meanwhile included
    bool hasMessages() const { return !queue_.empty(); }
    // Processes messages until the loop is ended, waiting for input through the backend;
    // headless it returns once the queue is empty.
    void run();
    void endLoop() { loopEnded_ = true; }
    bool isLoopEnded() const { return loopEnded_; }
    // Forgets queued messages and the loop's end, for a fresh run of a test.
    void reset();

private:
    ICurrentApplication() = default;
    friend class IWindow;
    void registerWindow(IWindow& window);
    void unregisterWindow(IWindow& window);
    void changeFocus(IWindow* newOwner);
    bool isLive(const IWindow* window) const;

    struct Message {
        IWindow* target;
        std::function<void()> run;
    };
    std::vector<std::string> args_;
    std::vector<IWindow*> windows_;
    IWindow* focus_ = nullptr;
    IWindow* announcedFocus_ = nullptr;
    unsigned long focusChanges_ = 0;
    std::deque<Message> queue_;
    bool loopEnded_ = false;
    IDisplayBackend* backend_ = nullptr;
};
