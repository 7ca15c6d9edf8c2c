/*
 * Brings up an X display for the window tests and drives real input into it. XServer::ensure opens
 * the display named by DISPLAY or else starts a private Xvfb that lives until the process ends,
 * and every later call returns the outcome of that first attempt. Helper programs (Xvfb, openbox,
 * xdotool, xclip, xsel) start through startCommand, and the owning destructors end them with
 * SIGTERM and reap them. XInput turns argument lists into one shell script of quoted xdotool
 * calls, keeps FLTK and the application's message queue running while it waits, then settles so
 * the caused events are handled before the test checks them. WindowManager and ClipboardOwner poll
 * the server until it shows the state they promise.
 */
#include "xsession.h"

#include "ocl/application.h"
#include "ocl/fltkbackend.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so children inherit this process's environment, including a DISPLAY that
// ensure has set.
extern char** environ;

namespace {

bool screenIsManaged() {
    // Asks for at most one item of type WINDOW; when the property is missing or of another type,
    // count stays 0, so only a window manager that has announced itself makes this true.
    const Atom check = XInternAtom(fl_display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(fl_display, DefaultRootWindow(fl_display), check, 0, 1, False, XA_WINDOW, &type,
                       &format, &count, &left, &data);
    if (data) XFree(data);
    return count == 1;
}

// The window's parent, or none when it is a child of the root.
Window parentOf(Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(fl_display, window, &root, &parent, &children, &count);
    if (children) XFree(children);
    // A framed window's parent is the frame; a child of the root yields 0, so callers can loop
    // while the result is nonzero.
    return parent == root ? 0 : parent;
}

// Whether a window mapped now is taken into a frame by the window manager: it has begun its
// work, not just announced itself. A window mapped while it starts may stay unframed, so a
// fresh one is tried each half second.
bool framesNewWindows() {
    Display* display = fl_display;
    constexpr int probes = 20, waitsEach = 50;  // ten seconds in all: a fresh openbox takes a few
    for (int probe = 0; probe < probes; ++probe) {
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(display, window);
        bool framed = false;
        for (int wait = 0; wait < waitsEach && !framed; ++wait) {
            // XSync sends the map request and lets the query see a reparenting the window manager
            // has already made.
            XSync(display, False);
            framed = parentOf(window) != 0;
            if (!framed) usleep(10000);
        }
        // Each probe window is destroyed before the next one, so probes leave no windows on the
        // display.
        XDestroyWindow(display, window);
        XSync(display, False);
        if (framed) return true;
    }
    return false;
}

}  // namespace

pid_t startCommand(const std::vector<std::string>& command,
                   const posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    // posix_spawnp takes non-const pointers; they point into command and are only used during the
    // spawn call.
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

Xvfb::Xvfb(const std::string& screen) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        problem_ = "no pipe for Xvfb";
        return;
    }
    // With -displayfd, Xvfb picks a free display number and writes it, ended by a newline, to that
    // descriptor.
    pid_ = startCommand(
        {"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", screen, "-nolisten", "tcp"});
    // The child holds its own copy of the write end; closing this one lets read see end of file if
    // Xvfb exits without writing.
    close(pipeEnds[1]);
    std::string number;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    char c = 0;
    // Reading stops at the newline, at end of file, or after ten seconds without a byte; for "5\n"
    // the display becomes ":5". When the spawn failed, pid_ is 0 and the loop never reads.
    while (pid_ != 0 && poll(&readable, 1, 10000) == 1 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (number.empty()) problem_ = "no X display, and Xvfb could not be started";
    else display_ = ":" + number;
}

Xvfb::~Xvfb() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

std::string XServer::ensure() {
    static const std::string reason = [] {
        // The static lambda runs once, on the first call; the first openDisplay tries the display
        // the environment already names.
        if (FltkBackend::openDisplay()) return std::string();
        // Static, so the server outlives this call and runs until the process ends.
        static Xvfb xvfb("1280x1024x24");
        if (!xvfb.problem().empty()) return xvfb.problem();
        setenv("DISPLAY", xvfb.display().c_str(), 1);
        // DISPLAY now names the Xvfb, so this second openDisplay connects to it.
        return FltkBackend::openDisplay() ? std::string() : std::string("the started Xvfb does not answer");
    }();
    return reason;
}

// Its settings and logs go to a folder of its own, never the user's.
WindowManager::WindowManager() {
    const std::string home = home_.path().string();
    // env sets the home and XDG folders for openbox alone; this process's environment is
    // unchanged.
    pid_ = startCommand({"env", "HOME=" + home, "XDG_CONFIG_HOME=" + home, "XDG_CACHE_HOME=" + home,
                         "openbox", "--sm-disable"});
    if (pid_ == 0) {
        problem_ = "openbox cannot be started";
        return;
    }
    constexpr int waits = 500;  // five seconds
    for (int wait = 0; wait < waits && !screenIsManaged(); ++wait) {
        // A nonzero result means openbox has exited, so the wait ends early; pid_ is cleared so
        // the destructor does not signal a reaped process.
        if (waitpid(pid_, nullptr, WNOHANG) != 0) {
            pid_ = 0;
            problem_ = "openbox ended at once";
            return;
        }
        usleep(10000);
    }
    // The announcing property alone is not enough: framesNewWindows checks that the manager really
    // frames new windows.
    if (!screenIsManaged() || !framesNewWindows()) problem_ = "openbox does not manage the screen";
}

WindowManager::~WindowManager() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    // Settles after openbox ends so the events from windows losing their frames are handled before
    // the next test.
    XInput::settle();
}

std::pair<int, int> outerTopLeft(Fl_Window& window) {
    Window outer = fl_xid(&window);
    while (const Window parent = parentOf(outer)) outer = parent;
    XWindowAttributes attributes;
    XGetWindowAttributes(fl_display, outer, &attributes);
    return {attributes.x, attributes.y};
}

// The window id as a decimal string, put in place of "%w" on each command line.
XInput::XInput(Fl_Window& window) : window_(std::to_string(fl_xid(&window))) {}

void XInput::settle() {
    // Handling one round can cause more work, such as a posted message that redraws or a request
    // that brings an event back, so eight rounds with short pauses catch the follow-ups.
    for (int round = 0; round < 8; ++round) {
        XSync(fl_display, False);
        while (Fl::ready()) Fl::check();
        Fl::flush();
        ICurrentApplication::current().processMessages();
        usleep(10000);
    }
}

// A busy X server may refuse a new connection for a moment; xdotool then did nothing and is
// run again. Any other failure ends the script.
constexpr const char* retryOnRefusedDisplay =
    "run() { for attempt in 1 2 3 4 5; do "
    "out=$(\"$@\" 2>&1 >/dev/null) && return 0; "
    "case \"$out\" in *\"Can't open display\"*) sleep 0.1 ;; *) echo \"$out\" >&2; return 1 ;; esac; "
    "done; return 1; }; ";

std::string XInput::commandLine(const std::vector<std::string>& arguments) const {
    std::string line = "run xdotool";
    for (const std::string& argument : arguments) {
        std::string quoted = "'";
        // Each argument is wrapped in single quotes and each quote inside becomes '\'', so "it's"
        // becomes 'it'\''s'; "%w" is replaced only when it is the whole argument.
        for (const char c : argument == "%w" ? window_ : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += " " + quoted + "'";
    }
    return line;
}

void XInput::xdotool(const std::vector<std::string>& arguments) { xdotoolInTurn({arguments}); }

void XInput::xdotoolInTurn(const std::vector<std::vector<std::string>>& commands,
                           const std::function<void()>& meanwhile) {
    std::string script = retryOnRefusedDisplay;
    // Joined with &&, so a failing command stops the rest; each goes through the run function
    // above.
    for (std::size_t i = 0; i < commands.size(); ++i) script += (i == 0 ? "" : " && ") + commandLine(commands[i]);
    // Makes sure this process's pending requests, such as mapping a window, reach the server
    // before xdotool acts.
    XSync(fl_display, False);
    const pid_t pid = startCommand({"/bin/sh", "-c", script});
    if (pid == 0) throw std::runtime_error("xdotool cannot be started");
    if (meanwhile) meanwhile();
    int status = 0;
    // Polls instead of blocking so this process keeps answering the events xdotool's actions cause
    // while it runs.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        Fl::wait(0.01);
        ICurrentApplication::current().processMessages();
    }
    // A nonzero exit or death by a signal both count as failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("xdotool failed");
    settle();
}

void XInput::click(int x, int y) {
    // With --window, the coordinates are relative to the window, not the screen.
    xdotool({"mousemove", "--window", "%w", std::to_string(x), std::to_string(y), "click", "1"});
}

void XInput::type(const std::string& text) {
    xdotool({"windowfocus", "--sync", "%w", "type", "--delay", "30", text});
}

void XInput::key(const std::string& keys) { xdotool({"windowfocus", "--sync", "%w", "key", keys}); }

ClipboardOwner::ClipboardOwner(Program program, Selection selection, const std::string& text)
    : selection_(
          XInternAtom(fl_display, selection == Selection::clipboard ? "CLIPBOARD" : "PRIMARY", False)) {
    // First waits until no owner is left, so the later wait for an owner sees this one's and not
    // an earlier one's.
    waitForOwner(false);
    if (program == Program::silent) {
        // A second connection claims the selection but never reads its events, so conversion
        // requests to it go unanswered.
        silent_ = XOpenDisplay(nullptr);
        if (!silent_) throw std::runtime_error("no second connection to the display");
        const Window window = XCreateSimpleWindow(silent_, DefaultRootWindow(silent_), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(silent_, selection_, window, CurrentTime);
        XSync(silent_, False);
    } else {
        const std::string name = selection == Selection::clipboard ? "clipboard" : "primary";
        testsupport::writeFile(dir_ / "offered", text);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The text reaches the program on standard input from a file; output and errors go to
        // /dev/null.
        posix_spawn_file_actions_addopen(&actions, 0, (dir_ / "offered").c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // Both stay in the foreground, so that their end is this one's to bring.
        using Command = std::vector<std::string>;
        const Command command = program == Program::xclip
                                    ? Command{"xclip", "-selection", name, "-quiet"}
                                    : Command{"xsel", "--" + name, "--input", "--nodetach"};
        pid_ = startCommand(command, &actions);
        posix_spawn_file_actions_destroy(&actions);
        if (pid_ == 0) throw std::runtime_error("the clipboard owner cannot be started");
    }
    waitForOwner(true);
}

ClipboardOwner::~ClipboardOwner() {
    // Closing the connection makes the server drop that client's ownership.
    if (silent_) XCloseDisplay(silent_);
    if (pid_ != 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // Returns only once the selection has no owner, so the next test starts from none.
    waitForOwner(false);
}

// The server drops an ended client's ownership on its own time; a program reads its input first.
void ClipboardOwner::waitForOwner(bool held) const {
    constexpr int waits = 3000;  // thirty seconds
    for (int wait = 0; wait < waits; ++wait) {
        // Returns as soon as the presence of an owner matches held; otherwise it throws after the
        // wait runs out.
        if ((XGetSelectionOwner(fl_display, selection_) != None) == held) return;
        usleep(10000);
    }
    throw std::runtime_error(held ? "the selection found no owner" : "the selection keeps its owner");
}
