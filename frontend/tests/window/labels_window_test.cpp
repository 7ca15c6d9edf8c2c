// Every label shows whole where the page puts it, as a person reads it: each static text, check
// box and push button of every page holds as much ink in its rectangle as the same control
// given room to spare, and each tab's label is whole, all tabs in one size and clear of the
// focus box.
#include "livekvfront.h"
#include "ocl/application.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/notebook.h"
#include "ocl/textcontrols.h"
#include "screenshot.h"
#include "windowids.h"
#include "xsession.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>
// After the test framework: the drawing header brings the window system's macros.
#include <FL/fl_draw.H>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kPageCount = 9;
constexpr int kInkBelow = 160;   // darker than every face and background: text, marks and edges
constexpr int kSpareWidth = 400, kSpareHeight = 10;
constexpr int kBevel = 3;
constexpr unsigned long kRoomyId = 16100;

struct Area {
    int x, y, w, h;
};

int inkIn(const RgbaImage& shot, const Area& area) {
    int ink = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const std::uint8_t* p = shot.at(x, y);
            ink += (p[0] + p[1] + p[2]) / 3 < kInkBelow;
        }
    return ink;
}

// Where a control's text must be: a push button's inside its bevel, any other's in its rectangle.
Area textArea(const IWindow& control, const Fl_Widget& widget) {
    const int bevel = dynamic_cast<const IPushButton*>(&control) ? kBevel : 0;
    return {widget.x() + bevel, widget.y() + bevel, widget.w() - 2 * bevel, widget.h() - 2 * bevel};
}

// A control of a page as drawn there: enough to make the same control again elsewhere.
struct ShownLabel {
    const IWindow* control;
    std::string kind;
    int ink;
    int fontSize;
};

std::optional<std::string> kindOf(const IWindow& window) {
    if (dynamic_cast<const IStaticText*>(&window)) return "static text";
    if (dynamic_cast<const ICheckBox*>(&window)) return "check box";
    if (dynamic_cast<const IPushButton*>(&window)) return "push button";
    return std::nullopt;
}

// The same control, text and state as the one shown, with room to spare around its text.
std::unique_ptr<IWindow> roomyCopy(const IWindow& shown, ICanvas& canvas) {
    const IRectangle& rect = shown.rect();
    // A button's shading follows its height, so only its width grows.
    const int spareHeight = dynamic_cast<const IPushButton*>(&shown) ? 0 : kSpareHeight;
    const IRectangle roomy(10, 10, rect.width() + kSpareWidth, rect.height() + spareHeight);
    std::unique_ptr<IWindow> copy;
    if (const auto* text = dynamic_cast<const IStaticText*>(&shown)) {
        auto made = std::make_unique<IStaticText>(kRoomyId, &canvas, &canvas, roomy);
        made->setAlignment(text->alignment()).setText(text->text());
        copy = std::move(made);
    } else if (const auto* check = dynamic_cast<const ICheckBox*>(&shown)) {
        auto made = std::make_unique<ICheckBox>(kRoomyId, &canvas, &canvas, roomy);
        made->select(check->isSelected());
        made->setText(check->text());
        copy = std::move(made);
    } else {
        auto made = std::make_unique<IPushButton>(kRoomyId, &canvas, &canvas, roomy);
        made->setText(dynamic_cast<const IPushButton&>(shown).text());
        copy = std::move(made);
    }
    copy->enable(shown.isEnabled());
    return copy;
}

// The ink of a text drawn without bounds in that font and size, on that background.
int referenceInk(const std::string& text, Fl_Font font, int size, const std::uint8_t* background) {
    constexpr int width = 4 * kTabWidth;
    Fl_Offscreen sheet = fl_create_offscreen(width, kTabHeight);
    fl_begin_offscreen(sheet);
    fl_color(background[0], background[1], background[2]);
    fl_rectf(0, 0, width, kTabHeight);
    fl_color(FL_BLACK);
    fl_font(font, size);
    fl_draw(text.c_str(), 0, 0, width, kTabHeight, FL_ALIGN_CENTER, nullptr, 0);
    const std::unique_ptr<uchar[]> rgb(fl_read_image(nullptr, 0, 0, width, kTabHeight));
    fl_end_offscreen();
    fl_delete_offscreen(sheet);
    RgbaImage image(width, kTabHeight);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * kTabHeight; ++i)
        std::copy_n(&rgb[i * 3], 3, &image.pixels[i * 4]);
    return inkIn(image, {0, 0, width, kTabHeight});
}

class LabelsWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

TEST_F(LabelsWindow, EveryLabelOfEveryPageShowsWhole) {
    LiveKvfront kvfront;
    std::map<unsigned long, ShownLabel> shown;
    for (int page = 0; page < kPageCount; ++page) {
        kvfront.turnTo(page);
        const RgbaImage shot = kvfront.screenshot();
        for (const IWindow* window : ICurrentApplication::current().windows()) {
            const auto kind = kindOf(*window);
            if (!kind || shown.contains(window->id())) continue;
            const Fl_Widget& widget = kvfront.widget(*window);
            if (!widget.visible_r()) continue;
            shown[window->id()] = {window, *kind, inkIn(shot, textArea(*window, widget)), widget.labelsize()};
        }
    }
    ASSERT_GT(shown.size(), 50u);

    IFrameWindow roomy(kRoomyId - 2, nullptr, nullptr, IRectangle(0, 640, 1280, 120),
                       IFrameWindow::defaultStyle(), "Roomy");
    ICanvas canvas(kRoomyId - 1, &roomy, &roomy);
    roomy.setClient(&canvas);
    roomy.show();
    Fl_Window& roomyWindow = *kvfront.widget(roomy).as_window();
    while (!roomyWindow.visible()) Fl::wait(0.01);
    std::map<std::string, std::set<int>> sizes;
    for (const auto& [id, label] : shown) {
        const std::unique_ptr<IWindow> copy = roomyCopy(*label.control, canvas);
        XInput::settle();
        const int roomyInk = inkIn(captureWindow(roomyWindow), textArea(*copy, kvfront.widget(*copy)));
        const std::string text = dynamic_cast<const ITextControl&>(*label.control).text().str();
        EXPECT_EQ(label.ink, roomyInk) << label.kind << " " << id << " \"" << text << "\"";
        sizes[label.kind].insert(label.fontSize);
    }
    for (const auto& [kind, kindSizes] : sizes) EXPECT_EQ(kindSizes.size(), 1u) << kind;
}

// The tab on top, its edges and corners left out, once the focus has moved off the notebook.
TEST_F(LabelsWindow, EveryTabLabelShowsWholeInOneSize) {
    constexpr int edge = 2, corner = 5;
    constexpr int sizes[] = {8, 9, 10, 11, 12, 13, 14};
    LiveKvfront kvfront;
    const auto& book = dynamic_cast<const INotebook&>(kvfront.window(kvid::notebook));
    const Fl_Widget& notebook = kvfront.widget(book);
    std::set<int> sharedSizes(std::begin(sizes), std::end(sizes));  // that every tab's ink matches
    for (int page = 0; page < kPageCount; ++page) {
        kvfront.turnTo(page);
        kvfront.key("Tab");
        const RgbaImage shot = kvfront.screenshot();
        const int left = kTabLeft + page * kTabWidth;
        const Area inside{left + edge, corner, kTabWidth - 2 * edge - 1, kTabHeight - corner - 1};
        const int ink = inkIn(shot, inside);
        const std::uint8_t* background = shot.at(left + edge, kTabHeight - 2);
        const std::string text = book.pages()[static_cast<std::size_t>(page)]->tabText().str();
        kvfront.frameWindow().make_current();
        // Two sizes may give a short text the same ink; a size that none of them matches goes.
        std::set<int> matching;
        for (const int candidate : sizes)
            if (referenceInk(text, notebook.labelfont(), candidate, background) == ink)
                matching.insert(candidate);
        EXPECT_FALSE(matching.empty()) << text << " shows clipped or in another font";
        std::erase_if(sharedSizes, [&](int size) { return !matching.contains(size); });
    }
    EXPECT_FALSE(sharedSizes.empty()) << "the tabs show in different sizes";
}

// The columns of the focus box's dotted sides on a tab: the outermost ink just below the box's
// top line, under the tab's rounded corners and above its label.
std::pair<int, int> focusBoxSides(const RgbaImage& shot, int tabLeft, int y) {
    std::vector<int> inked;
    for (int x = tabLeft + 1; x < tabLeft + kTabWidth - 2; ++x)  // the tab's own edges left out
        if (inkIn(shot, {x, y, 1, 2}) > 0) inked.push_back(x);
    return inked.empty() ? std::pair{0, 0} : std::pair{inked.front(), inked.back()};
}

// The notebook with the focus boxes the tab on top; its label leaves a column free inside each
// side of the box.
TEST_F(LabelsWindow, TheTabOnTopKeepsItsLabelClearOfTheFocusBox) {
    constexpr int topLine = 4, bottomLine = kTabHeight - 6;  // the box's dotted top and bottom
    LiveKvfront kvfront;
    const auto& book = dynamic_cast<const INotebook&>(kvfront.window(kvid::notebook));
    const Fl_Widget& notebook = kvfront.widget(book);
    for (int page = 0; page < kPageCount; ++page) {
        SCOPED_TRACE(book.pages()[static_cast<std::size_t>(page)]->tabText().str());
        kvfront.turnTo(page);
        const RgbaImage shot = kvfront.screenshot();
        const int top = notebook.y();
        const auto [left, right] =
            focusBoxSides(shot, notebook.x() + kTabLeft + page * kTabWidth, top + topLine + 2);
        ASSERT_LT(left + 10, right) << "no focus box";
        for (const int column : {left + 1, right - 1})
            EXPECT_EQ(inkIn(shot, {column, top + topLine + 1, 1, bottomLine - topLine - 1}), 0)
                << "column " << column - left;
    }
}

}  // namespace
