/*
 * Drives a separately spawned kvfront through shell commands. The constructor fills a scratch
 * folder, spawns the program there with its own environment and, if asked, waits for the frame's
 * window id, which frame-directed calls then put in place of "%w". Calls aimed at other windows
 * look up a window by title each time and put its id in place of "%1". Every xdotool call goes
 * through run, which retries while the X server refuses the connection. Waits poll a condition
 * every 20 ms; waitForExit reaps the child, and the destructor ends one still running.
 */
#include "kvfrontsession.h"

#include "os2/profile.h"
#include "screenshot.h"
#include "xsession.h"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The process's own environment, copied by environmentWith as the base for the child's.
extern char** environ;

namespace {

// Offset of the page canvas within the frame's client canvas; clickPage and pageRegion add it.
constexpr int kPageLeft = 4;
constexpr int kPageTop = 31;
const std::chrono::milliseconds kPoll(20);

// Wraps text in single quotes for the shell, turning each ' into '\'' so it stays literal: it's
// becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a shell command line and gives its output; a busy X server that refuses xdotool's
// connection gets a few more tries.
std::string run(const std::string& command) {
    // Up to five tries, 100 ms apart, and only while the output names an unopenable display; any
    // other failure raises at once.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Standard error is merged into the output so the display message can be searched for.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
        if (!pipe) throw std::runtime_error("cannot run: " + command);
        std::string output;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
        // The pointer is released so pclose runs only once, here, where its exit status is needed.
        const int status = pclose(pipe.release());
        if (status == 0) return output;
        if (output.find("Can't open display") == std::string::npos)
            throw std::runtime_error(command + " failed: " + output);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    throw std::runtime_error("the X server refuses " + command);
}

// Builds the child's environment: every inherited entry except those whose name is in own, TMP or
// TMPDIR (a prefix match on "NAME="), then own's entries appended. An inherited TEMP=/var/x is
// dropped and TEMP=/tmp added.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& own) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        bool replaced = false;
        for (const auto& [name, value] : own) replaced = replaced || line.rfind(name + "=", 0) == 0;
        for (const char* cleared : {"TMP=", "TMPDIR="}) replaced = replaced || line.rfind(cleared, 0) == 0;
        if (!replaced) env.push_back(line);
    }
    for (const auto& [name, value] : own) env.push_back(name + "=" + value);
    return env;
}

}  // namespace

std::string KvfrontSession::displayProblem() { return XServer::ensure(); }

// copy_file raises when a template is missing or already present in the folder.
void prepareWorkFolder(const std::filesystem::path& folder, const KvfrontSetup& setup) {
    for (const std::string& name : setup.templates)
        std::filesystem::copy_file(std::filesystem::path(KV_TEMPLATE_DIR) / name, folder / name);
    // Each unreadable name becomes a symlink to /proc/self/mem, so the name exists while reading
    // it from the start fails.
    for (const std::string& name : setup.unreadable)
        std::filesystem::create_symlink("/proc/self/mem", folder / name);
    // With no location set, no user.ini is written here.
    if (setup.location && !os2::ProfileFile(folder / "user.ini").write("Kavrun", "Location", *setup.location))
        throw std::runtime_error("cannot prepare the profile");
}

// For page 2 this gives x = 4 + 2·61 + 30 = 156 and y = 27/2 = 13.
std::pair<int, int> tabMiddle(int pageIndex) {
    return {kTabLeft + pageIndex * kTabWidth + kTabWidth / 2, kTabHeight / 2};
}

KvfrontSession::KvfrontSession(const KvfrontSetup& setup) {
    // The folder is filled before the spawn, so kvfront starts in a folder that already holds its
    // templates and profile.
    prepareWorkFolder(dir_.path(), setup);
    start(setup);
    if (setup.waitForFrame) waitForFrame();
}

void KvfrontSession::waitForFrame() {
    // timeout bounds the --sync wait to 20 s; the pipeline's status is head's, so a timeout yields
    // empty output rather than a raise, caught below.
    window_ = run("timeout 20 xdotool search --sync --onlyvisible --name '^Kavrun Gui$' | head -n 1");
    while (!window_.empty() && window_.back() == '\n') window_.pop_back();
    if (window_.empty()) throw std::runtime_error("kvfront showed no window");
}

bool KvfrontSession::isShowing(const std::string& title) const {
    // || true keeps "no match" from counting as failure, so empty output means no such window.
    return !run("xdotool search --onlyvisible --name " + quoted(title) + " || true").empty();
}

bool KvfrontSession::waitForWindow(const std::string& title) const {
    return waitUntil([&] { return isShowing(title); });
}

void KvfrontSession::keyTo(const std::string& title, const std::string& keys) const {
    xdotoolOn(title, {"windowfocus", "--sync", "%1", "key", keys});
}

void KvfrontSession::typeTo(const std::string& title, const std::string& text) const {
    xdotoolOn(title, {"windowfocus", "--sync", "%1", "sleep", "0.3", "type", "--delay", "30", text});
}

void KvfrontSession::clickIn(const std::string& title, int x, int y) const {
    xdotoolOn(title, {"mousemove", "--window", "%1", std::to_string(x), std::to_string(y), "click", "1"});
}

// Keys chained after a search go to the window found through XSendEvent, which these windows
// refuse; so the window is found first and named by its id.
std::string KvfrontSession::windowTitled(const std::string& title) const {
    // Empty output when nothing matches gives an empty id, since substr up to npos keeps the whole
    // empty string.
    const std::string found = run("xdotool search --onlyvisible --name " + quoted(title) + " | head -n 1");
    return found.substr(0, found.find('\n'));
}

void KvfrontSession::xdotoolOn(const std::string& title, const std::vector<std::string>& arguments) const {
    const std::string window = windowTitled(title);
    std::vector<std::string> command;
    // Only arguments that are exactly "%1" are replaced.
    for (const std::string& argument : arguments) command.push_back(argument == "%1" ? window : argument);
    xdotool(command);
}

KvfrontSession::~KvfrontSession() {
    // pid_ is 0 when the spawn failed or waitForExit already reaped the child.
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    // Blocks until the child has ended, so no zombie is left behind.
    waitpid(pid_, nullptr, 0);
}

void KvfrontSession::start(const KvfrontSetup& setup) {
    const std::string program = std::string(KV_BIN_DIR) + "/kvfront";
    const std::vector<std::string> env =
        environmentWith({{"USER_INI", (dir_ / "user.ini").string()}, {"TEMP", setup.temp}});
    std::vector<char*> envp;
    // The pointers point into env, which must outlive the spawn call below.
    for (const std::string& line : env) envp.push_back(const_cast<char*>(line.c_str()));
    envp.push_back(nullptr);
    // prlimit sets the limit on itself and then becomes kvfront.
    std::vector<std::string> command{program};
    if (setup.fileSizeLimit)
        command.insert(command.begin(), {"prlimit", "--fsize=" + std::to_string(*setup.fileSizeLimit)});
    std::vector<char*> argv;
    for (std::string& argument : command) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child starts in the work folder, where user.ini and the templates are.
    posix_spawn_file_actions_addchdir_np(&actions, dir_.path().c_str());
    if (setup.standardDescriptorsClosed)
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_addclose(&actions, fd);
    // posix_spawnp returns an error number rather than setting errno.
    const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        // Cleared so the destructor sends no signal to an unset pid.
        pid_ = 0;
        throw std::runtime_error("cannot start " + program);
    }
}

void KvfrontSession::xdotool(const std::vector<std::string>& arguments) const {
    std::string line = "xdotool";
    // Each argument is shell-quoted; "%w" becomes the frame's id, empty before waitForFrame.
    for (const std::string& argument : arguments) line += " " + quoted(argument == "%w" ? window_ : argument);
    run(line);
}

void KvfrontSession::clickFrame(int x, int y) {
    xdotool({"mousemove", "--window", "%w", std::to_string(x), std::to_string(y), "click", "1"});
}

// clickPage(10, 10) clicks the frame at (14, 41).
void KvfrontSession::clickPage(int x, int y) { clickFrame(x + kPageLeft, y + kPageTop); }

void KvfrontSession::turnTo(int pageIndex) {
    const auto [x, y] = tabMiddle(pageIndex);
    clickFrame(x, y);
}

void KvfrontSession::type(const std::string& text) {
    xdotool({"windowfocus", "--sync", "%w", "type", "--delay", "30", text});
}

void KvfrontSession::key(const std::string& keys) { xdotool({"windowfocus", "--sync", "%w", "key", keys}); }

void KvfrontSession::answerFileDialog(const std::string& title, const std::string& fileName) {
    // Here "%1" is left for xdotool's own chain, naming the first window the --sync search found.
    xdotool({"search", "--sync", "--name", title, "windowfocus", "--sync", "%1"});
    // An empty name leaves the dialog's offered file in place.
    if (!fileName.empty()) xdotool({"sleep", "0.3", "type", "--delay", "50", fileName});
    xdotool({"sleep", "0.3", "key", "Return"});
}

bool KvfrontSession::waitUntil(const std::function<bool()>& condition,
                               std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition runs at least once, and the deadline is checked only after a miss, so a true
    // result can arrive up to one 20 ms poll late.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

std::optional<int> KvfrontSession::waitForExit(std::chrono::milliseconds timeout) {
    int status = 0;
    const bool ended =
        waitUntil([&] { return pid_ == 0 || waitpid(pid_, &status, WNOHANG) == pid_; }, timeout);
    if (!ended) return std::nullopt;
    // Cleared so the destructor neither signals nor waits for a reaped child.
    pid_ = 0;
    // A child ended by a signal gives -1; if pid_ was already 0, status stays 0 and reads as exit
    // code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::uint8_t> KvfrontSession::pageRegion(const RgbaImage& frame, int x, int y, int width,
                                                     int height) {
    std::vector<std::uint8_t> region;
    // Copies height rows of width RGBA pixels (4 bytes each), offset by the page origin; the
    // rectangle must lie inside frame.
    for (int row = kPageTop + y; row < kPageTop + y + height; ++row) {
        const std::uint8_t* from = frame.at(kPageLeft + x, row);
        region.insert(region.end(), from, from + static_cast<std::size_t>(width) * 4);
    }
    return region;
}

// Needs waitForFrame to have set window_.
RgbaImage KvfrontSession::picture() const { return pictureOfWindow(window_); }

RgbaImage KvfrontSession::pictureOf(const std::string& title) const {
    const std::string window = windowTitled(title);
    if (window.empty()) throw std::runtime_error("no window titled " + title);
    return pictureOfWindow(window);
}

// A display connection is opened per picture and closed on return; stoul raises on a non-numeric
// id.
RgbaImage KvfrontSession::pictureOfWindow(const std::string& id) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) throw std::runtime_error("no display for the screenshot");
    return captureXWindow(display.get(), std::stoul(id));
}
