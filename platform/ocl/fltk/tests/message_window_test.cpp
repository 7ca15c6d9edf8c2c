// Message boxes as a person sees them, on a bare X server and under a window manager: the text
// shows as it is ('@' too), whole, each line inside a box that fits the screen; what no screen
// holds is cut; a screen narrower than the box still shows it. Leaves a picture of each box in the
// build folder.
#include "pngfile.h"
#include "screenshot.h"
#include "widgetsearch.h"
#include "windowtest.h"

#include <FL/Fl_Box.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace {

struct Box {
    int x, y, w, h;
    bool holds(const Box& inner) const {
        return inner.x >= x && inner.y >= y && inner.x + inner.w <= x + w && inner.y + inner.h <= y + h;
    }
};

// What the shown box held once it stood still on the screen.
struct Seen {
    std::string label;  // of the text's widget
    int lineHeight = 0, widestLine = 0;
    Box form{}, text{}, workArea{};  // the text's widget within the form
    std::pair<int, int> frameCorner;  // the window manager's frame, title bar included
    RgbaImage picture{1, 1};
    std::pair<int, int> place{-1, -1};
    int looks = 0, still = 0;
};

constexpr double kLookEvery = 0.05;       // seconds
constexpr int kStillFor = 8;              // looks at one place
constexpr int kLooksBeforeGivingUp = 600;  // 30 s

// The text as drawn: "@@" shows one '@'; nothing when a lone '@' would be taken as markup.
std::optional<std::string> drawnText(const std::string& label) {
    std::string shown;
    for (std::size_t at = 0; at < label.size(); ++at) {
        if (label[at] == '@' && (at + 1 == label.size() || label[++at] != '@')) return std::nullopt;
        shown += label[at];
    }
    return shown;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void takeIn(Seen& seen, Fl_Window& form) {
    const Fl_Box* text = firstOf<Fl_Box>(form);  // the box's first label is its text
    if (!text) return;
    seen.label = text->label() ? text->label() : "";
    fl_font(text->labelfont(), text->labelsize());
    seen.lineHeight = fl_height();
    for (const std::string& line : linesOf(drawnText(seen.label).value_or("")))
        seen.widestLine = std::max(seen.widestLine, static_cast<int>(fl_width(line.c_str())));
    seen.form = {form.x(), form.y(), form.w(), form.h()};
    seen.text = {text->x(), text->y(), text->w(), text->h()};
    Box& area = seen.workArea;
    Fl::screen_work_area(area.x, area.y, area.w, area.h, form.x(), form.y());
    seen.frameCorner = outerTopLeft(form);
    if (seen.workArea.holds(seen.form)) seen.picture = captureWindow(form);
}

void look(void* data) {
    Seen& seen = *static_cast<Seen*>(data);
    Fl_Window* form = Fl::modal();
    if (form && form->visible()) {
        const std::pair<int, int> place = outerTopLeft(*form);
        seen.still = place == seen.place ? seen.still + 1 : 0;
        seen.place = place;
        if (seen.still >= kStillFor || ++seen.looks > kLooksBeforeGivingUp) {
            takeIn(seen, *form);
            form->hide();
            return;
        }
    }
    Fl::repeat_timeout(kLookEvery, look, data);
}

// Whether a line, from a third of its height down (where small letters and dots stand, and no
// other line's letters reach), holds text-dark pixels across the text's widget.
bool inked(const RgbaImage& picture, const Box& text, int lineTop, int lineHeight) {
    constexpr std::uint8_t kDark = 64;
    for (int y = lineTop + lineHeight / 3; y < lineTop + lineHeight; ++y)
        for (int x = text.x; x < std::min(picture.width, text.x + text.w); ++x) {
            const std::uint8_t* pixel = y >= 0 && y < picture.height ? picture.at(x, y) : nullptr;
            if (pixel && pixel[0] < kDark && pixel[1] < kDark && pixel[2] < kDark) return true;
        }
    return false;
}

std::string withBlanksForBreaks(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string longLines(int count, const std::string& mark) {
    std::string text = "cmd.exe ended with status 3:";
    for (int line = 1; line <= count; ++line) {
        text += "\nline " + std::to_string(line) + (line == 5 ? mark : "");
        for (int word = 0; word < 40; ++word) text += " output" + std::to_string(word);
    }
    return text + "\nthe last line";
}

void expectShownInFull(const Seen& seen, const std::string& text, bool whole) {
    const std::optional<std::string> drawnOrNot = drawnText(seen.label);
    EXPECT_TRUE(drawnOrNot) << "a lone '@' is markup";
    const std::string drawn = drawnOrNot.value_or(seen.label);
    if (whole) EXPECT_EQ(withBlanksForBreaks(drawn), withBlanksForBreaks(text));
    else EXPECT_TRUE(drawn.starts_with(text.substr(0, text.find('\n'))) && drawn.ends_with("\n..."));
    EXPECT_TRUE(seen.workArea.holds(seen.form));
    EXPECT_GE(seen.frameCorner.first, seen.workArea.x);
    EXPECT_GE(seen.frameCorner.second, seen.workArea.y);
    EXPECT_TRUE((Box{0, 0, seen.form.w, seen.form.h}).holds(seen.text));
    EXPECT_LE(seen.widestLine, seen.text.w);
    const int lines = static_cast<int>(linesOf(drawn).size());
    EXPECT_LE(lines * seen.lineHeight, seen.text.h);  // centred, the first line stands inside
    const int firstTop = seen.text.y + (seen.text.h - lines * seen.lineHeight) / 2;
    std::vector<int> blank;
    for (int line = 0; line < lines; ++line) {
        const int top = firstTop + line * seen.lineHeight;
        if (!inked(seen.picture, seen.text, top, seen.lineHeight)) blank.push_back(line);
    }
    EXPECT_EQ(blank, std::vector<int>{}) << "lines not drawn where they stand";
}

TEST(MessageBox, ShowsItsTextAsItIsWholeAndOnTheScreen) {
    const std::string missing = XServer::ensure();
    if (!missing.empty()) GTEST_SKIP() << "window tests skipped: " << missing;
    const struct { const char* name; bool managed; std::string text; bool whole; } cases[] = {
        {"bare, '@' and long lines", false, longLines(10, ": mail me at user@example.org, me@home"), true},
        {"managed, '@' and long lines", true, longLines(10, " for @me@home@"), true},
        {"managed, more lines than a screen holds", true, longLines(60, ""), false},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<WindowManager> manager;
        if (c.managed) manager.emplace();
        ASSERT_EQ(manager ? manager->problem() : "", "");
        ICurrentApplication::current().reset();
        {
            FltkBackend backend;
            TestFrame ui;
            Seen seen;
            Fl::add_timeout(kLookEvery, look, &seen);
            ui.messageBox.show(IString(c.text), IMessageBox::information);
            Fl::remove_timeout(look, &seen);
            writePng(KV_TEST_OUTPUT_DIR "/message" + std::to_string(++row) + ".png", seen.picture);
            expectShownInFull(seen, c.text, c.whole);
        }
        ICurrentApplication::current().reset();
    }
}

// Whether the condition held within 30 seconds, looked at every 50 ms.
bool within30Seconds(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

int notThatWindow(Display*, XErrorEvent*) { return 0; }

// A window of that title that shows on the display; 0 when none does. With no window manager
// each shown window is a child of the root. A window that goes away while it is looked at (one of
// the program before) is not the one: the error that says so is let pass.
Window shownWindowTitled(Display* display, const std::string& title) {
    const auto previousHandler = XSetErrorHandler(notThatWindow);
    Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned int count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            XFetchName(display, children[i], &name) && name && title == name)
            found = children[i];
        if (name) XFree(name);
    }
    if (children) XFree(children);
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    return found;
}

// Pixels of the message box's own grey, which a bare screen lacks: how much of the box shows.
int boxPixels(const RgbaImage& screen) {
    int count = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            count += screen.at(x, y)[0] == 204 && screen.at(x, y)[1] == 204 && screen.at(x, y)[2] == 204;
    return count;
}

// A program started on a display, ended when it still runs at the end of the test.
class OnDisplay {
public:
    OnDisplay(const std::string& display, std::vector<std::string> command) {
        command.insert(command.begin(), {"env", "DISPLAY=" + display});
        pid_ = startCommand(command);
    }
    ~OnDisplay() {
        if (pid_ == 0 || ended()) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    OnDisplay(const OnDisplay&) = delete;
    OnDisplay& operator=(const OnDisplay&) = delete;

    bool started() const { return pid_ != 0; }
    bool ended() { return ended_ || (ended_ = waitpid(pid_, &status_, WNOHANG) == pid_); }
    // Once ended: its exit status, or what ended it.
    std::string outcome() const {
        if (WIFSIGNALED(status_)) return "signal " + std::to_string(WTERMSIG(status_));
        return "status " + std::to_string(WEXITSTATUS(status_));
    }

private:
    pid_t pid_ = 0;
    int status_ = 0;
    bool ended_ = false;
};

// A screen narrower than what stands beside a message's text (the icon's column, the margins, a
// frame), with empty lines and lines that end in a blank: the box shows, and the program that
// shows it lives on until it is answered. Leaves a picture of the screen in the build folder.
TEST(MessageBox, ShowsOnAScreenNarrowerThanWhatStandsBesideItsText) {
    const Xvfb narrow("100x300x24");
    if (!narrow.problem().empty()) GTEST_SKIP() << "window tests skipped: " << narrow.problem();
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(narrow.display().c_str()),
                                                               XCloseDisplay);
    ASSERT_TRUE(display);
    const struct { const char* name; std::string text; } cases[] = {
        {"a start's output", "cmd.exe ended with status 1:\nkvldr: no command file given \n\nbye "},
        {"empty lines only", "\n\n"},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string title = "Narrow " + std::to_string(++row);
        OnDisplay probe(narrow.display(), {KV_MESSAGE_PROBE, title, c.text});
        ASSERT_TRUE(probe.started());
        Window box = 0;
        const auto boxOrEnd = [&] {
            return probe.ended() || (box = shownWindowTitled(display.get(), title));
        };
        ASSERT_TRUE(within30Seconds(boxOrEnd));
        ASSERT_NE(box, 0u) << "it ended before its box showed, by " << probe.outcome();
        RgbaImage screen;
        EXPECT_TRUE(within30Seconds([&] {
            screen = captureXWindow(display.get(), DefaultRootWindow(display.get()));
            return boxPixels(screen) > screen.width * screen.height / 10;
        })) << "the box is not drawn";
        writePng(KV_TEST_OUTPUT_DIR "/narrow-message" + std::to_string(row) + ".png", screen);
        OnDisplay answer(narrow.display(),
                         {"xdotool", "windowfocus", "--sync", std::to_string(box), "key", "Return"});
        ASSERT_TRUE(within30Seconds([&] { return probe.ended(); })) << "the answer did not end it";
        EXPECT_EQ(probe.outcome(), "status 0");
        EXPECT_TRUE(within30Seconds([&] { return answer.ended(); }));
    }
}

}  // namespace
