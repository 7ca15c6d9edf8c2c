// The real kvfront on an X display, driven by real input through xdotool: started in a scratch
// work folder holding the templates, with its own user profile and TEMP; its window found by
// title; clicks given at the layout's coordinates; files waited for; pictures of the frame taken.
// Page coordinates follow the FLTK backend's notebook: tabs along the top from x 4, the page
// area from (4, 31) of the notebook.
#pragma once

#include "ocl/rgbaimage.h"
#include "tempdir.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

struct KvfrontSetup {
    std::vector<std::string> templates{"bat.def", "cmd.def", "conf.def"};
    std::vector<std::string> unreadable{};  // there, but reading them fails
    std::optional<std::string> location{"/opt/kv"};  // the profile's "Kavrun"/"Location"
    std::string temp{"/tmp"};
    bool waitForFrame = true;  // false: the test waits itself, for a message first
    std::optional<unsigned long> fileSizeLimit{};  // bytes kvfront may write into one file
    bool standardDescriptorsClosed = false;  // kvfront starts with descriptors 0, 1 and 2 closed
};

// The tab row on the frame's client canvas: nine tabs share its 570 pixels.
constexpr int kTabLeft = 4, kTabWidth = 61, kTabHeight = 27;

// Fills the work folder with the setup's templates and profile; raises when it cannot.
void prepareWorkFolder(const std::filesystem::path& folder, const KvfrontSetup& setup);
// The middle of a page's tab on the frame's client canvas, tab order, "Program" is 0.
std::pair<int, int> tabMiddle(int pageIndex);

class KvfrontSession {
public:
    // Empty when a display is there (one is started when needed), else why not.
    static std::string displayProblem();

    // Starts kvfront and, as the setup says, waits for its frame to show; raises when it does not.
    explicit KvfrontSession(const KvfrontSetup& setup = {});
    ~KvfrontSession();  // ends kvfront when it still runs
    KvfrontSession(const KvfrontSession&) = delete;
    KvfrontSession& operator=(const KvfrontSession&) = delete;

    // Waits for the frame and takes it as the window that clicks and keys go to.
    void waitForFrame();
    // Whether a window of that title (a regular expression) is showing now; waiting for it.
    bool isShowing(const std::string& title) const;
    bool waitForWindow(const std::string& title) const;
    // Keys, text and a click at (x, y) to the window of that title, such as "Return" to close a
    // message.
    void keyTo(const std::string& title, const std::string& keys) const;
    void typeTo(const std::string& title, const std::string& text) const;
    void clickIn(const std::string& title, int x, int y) const;

    // (x, y) on the frame's client canvas, or on the canvas of the page on top.
    void clickFrame(int x, int y);
    void clickPage(int x, int y);
    void turnTo(int pageIndex);  // tab order, "Program" is 0
    void type(const std::string& text);
    void key(const std::string& keys);
    // Waits for the file dialog of that title (a regular expression) and takes the file of that
    // name in the dialog's folder, or with an empty name the file the dialog offers.
    void answerFileDialog(const std::string& title, const std::string& fileName = {});

    bool waitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // The exit status once kvfront has ended, or none after the timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    RgbaImage picture() const;  // of the frame as it shows now
    RgbaImage pictureOf(const std::string& title) const;  // of the window of that title
    // The pixels of a rectangle of the page canvas, in a picture of the frame.
    static std::vector<std::uint8_t> pageRegion(const RgbaImage& frame, int x, int y, int width, int height);
    std::filesystem::path work() const { return dir_.path(); }
    pid_t pid() const { return pid_; }

private:
    void start(const KvfrontSetup& setup);
    void xdotool(const std::vector<std::string>& arguments) const;
    // xdotool on the window of that title, which it names "%1".
    void xdotoolOn(const std::string& title, const std::vector<std::string>& arguments) const;
    std::string windowTitled(const std::string& title) const;  // its id, "" when none shows
    static RgbaImage pictureOfWindow(const std::string& id);

    testsupport::TempDir dir_;
    pid_t pid_ = 0;
    std::string window_;
};
