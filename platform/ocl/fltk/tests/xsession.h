// An X server for window tests and real input through xdotool.
//
// XServer::ensure() uses the display named by DISPLAY when it opens, else starts its own Xvfb
// for the rest of the process; when neither works it says why, and the test skips.
// XInput runs xdotool and keeps FLTK and the core's message queue going while it acts, then
// until the events it caused have all been handled.
// WindowManager starts openbox for a while; Xvfb starts a server of its own for a while.
// ClipboardOwner offers a text as the clipboard's or the primary selection's owner.
#pragma once

#include "tempdir.h"

#include <functional>
#include <string>
#include <spawn.h>
#include <sys/types.h>
#include <utility>
#include <vector>

class Fl_Window;

// Starts the command, looked up along PATH, with this process's environment and the given
// descriptor actions (none: this process's descriptors); 0 when it cannot.
pid_t startCommand(const std::vector<std::string>& command,
                   const posix_spawn_file_actions_t* actions = nullptr);

// An X server of its own (Xvfb) with one screen, such as "1280x1024x24", while this lives.
class Xvfb {
public:
    explicit Xvfb(const std::string& screen);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return display_; }  // such as ":5", once it answers
    const std::string& problem() const { return problem_; }  // empty when it answers, else why not

private:
    std::string display_, problem_;
    pid_t pid_ = 0;
};

class XServer {
public:
    // Empty when a display is ready, else the reason there is none.
    static std::string ensure();
};

// A window manager (openbox) on the display while this lives, for tests of how the frames
// stand under one; the other window tests run without.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // Empty once it manages the screen, else why not.
    const std::string& problem() const { return problem_; }

private:
    testsupport::TempDir home_;
    std::string problem_;
    int pid_ = 0;
};

// While it lives, a text is offered by xclip or xsel as the owner of a selection, or the
// selection is held by a client that never answers. It is made once the owner holds the
// selection, and on its end the owner is gone and the selection has none.
class ClipboardOwner {
public:
    enum class Program { xclip, xsel, silent };
    enum class Selection { clipboard, primary };
    ClipboardOwner(Program program, Selection selection, const std::string& text);  // raises
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

private:
    void waitForOwner(bool held) const;

    testsupport::TempDir dir_;
    unsigned long selection_;  // its atom
    int pid_ = 0;
    struct _XDisplay* silent_ = nullptr;  // the silent owner's own connection
};

// The upper-left corner on the screen of a shown window with the window manager's frame
// around it, title bar and border included.
std::pair<int, int> outerTopLeft(Fl_Window& window);

class XInput {
public:
    explicit XInput(Fl_Window& window);  // shown
    // Runs xdotool with these arguments; "%w" stands for the window given above.
    void xdotool(const std::vector<std::string>& arguments);
    // Runs xdotool once for each list, one after the other, while this process answers; so
    // keys after a search go to the focused window instead of the window found. With
    // "meanwhile", that runs first (such as the application's message loop), then the rest.
    void xdotoolInTurn(const std::vector<std::vector<std::string>>& commands,
                       const std::function<void()>& meanwhile = {});
    void click(int x, int y);        // within the window
    void type(const std::string& text);
    void key(const std::string& keys);  // such as "Tab" or "shift+Tab"
    // Handles everything pending: X events, FLTK's work and posted messages.
    static void settle();

private:
    std::string commandLine(const std::vector<std::string>& arguments) const;
    std::string window_;
};
