// Message boxes as a person sees them, on a bare X server and under a window manager: the text
// shows as it is ('@' too), whole, each line inside a box that fits the screen; what no screen
// holds is cut. Leaves a picture of each box in the build folder.
#include "pngfile.h"
#include "screenshot.h"
#include "widgetsearch.h"
#include "windowtest.h"

#include <FL/Fl_Box.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <optional>
#include <sstream>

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

}  // namespace
