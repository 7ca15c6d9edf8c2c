// The application object: command line, the registry of live windows, the one focus owner,
// the posted-message queue with its loop, and the drawing backend (none when headless).
// Only postFromAnyThread may be called from another thread than the loop's.
#pragma once

#include "ocl/backend.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class IWindow;

class ICurrentApplication {
public:
    static ICurrentApplication& current();

    ICurrentApplication& setArgs(int argc, char** argv);
    int argc() const { return static_cast<int>(args_.size()); }
    const std::string& argv(int index) const { return args_.at(static_cast<std::size_t>(index)); }

    void setBackend(IDisplayBackend* backend);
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
    // From any thread: the message joins the queue on the loop's next turn and the backend's
    // wait is woken. It names no window; one it finds when it runs may be gone by then.
    void postFromAnyThread(std::function<void()> message);
    // For a headless loop: waits up to the timeout for a message from another thread, then
    // processes messages. False when none came.
    bool waitForMessageFromAnyThread(std::chrono::milliseconds timeout);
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
    void takeMessagesFromOtherThreads();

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
    std::mutex inboxLock_;  // guards the inbox and the backend while another thread wakes it
    std::condition_variable inboxFilled_;
    std::vector<std::function<void()>> inbox_;
};
