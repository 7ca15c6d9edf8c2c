// The notebook: a row of major tabs along the top, the top page below them with two back
// pages showing at its upper right, a solid binding. A click on a tab gives the notebook the
// focus, then turns to the page; Left and Right turn pages while the notebook has the focus.
#include "views.h"

#include "ocl/notebook.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace {

constexpr int defaultTabWidth = 83;
constexpr int defaultTabHeight = 27;
constexpr int margin = 4;
constexpr int backPages = 6;  // room for the back pages at the right
constexpr int corner = 5;
constexpr int focusInset = 2;              // the focus box's dotted lines inside the tab's edges
constexpr int textInset = focusInset + 2;  // the text, a pixel clear of the dotted lines

class NotebookView : public Fl_Group, public View {
public:
    NotebookView(INotebook& notebook, const IRectangle& place)
        : Fl_Group(place.topLeft().x, place.topLeft().y, place.width(), place.height()),
          View(notebook), notebook_(notebook) {
        end();
        clip_children(1);
    }
    Fl_Widget& widget() override { return *this; }
    Fl_Group* childGroup() override { return this; }
    IRectangle placeOfChild(const IWindow&) override { return pageArea(); }
    void update(IWindowAspect aspect) override {
        if (aspect == IWindowAspect::items || aspect == IWindowAspect::text ||
            aspect == IWindowAspect::selection)
            showChildrenAsTold(notebook_);
        if (aspect == IWindowAspect::appearance) placePages();
        redraw();
    }
    int handle(int event) override {
        switch (event) {
        case FL_PUSH:
            if (Fl::event_y() < y() + tabHeight()) {
                if (IVBNotebookPage* page = pageAt(Fl::event_x())) {
                    focusFromUser(notebook_);
                    notebook_.turnToPage(*page);
                }
                return 1;
            }
            return Fl_Group::handle(event);
        case FL_FOCUS:
            focusFromUser(notebook_);
            redraw();
            return 1;
        case FL_UNFOCUS:
            redraw();
            return 1;
        case FL_KEYBOARD:
            if (Fl::focus() == this && (Fl::event_key() == FL_Left || Fl::event_key() == FL_Right)) {
                turnNotebookPage(notebook_, Fl::event_key() == FL_Left ? -1 : 1);
                return 1;
            }
            return 0;  // Tab belongs to the frame
        default:
            return Fl_Group::handle(event);
        }
    }
    // A change to a control alone redraws just that control: painting the body over it would
    // cover the page in view wherever a control of a hidden page changed.
    void draw() override {
        fl_push_clip(x(), y(), w(), h());
        if (damage() & ~FL_DAMAGE_CHILD) {
            fl_color(parent() ? parent()->color() : color());
            fl_rectf(x(), y(), w(), h());
            drawBody();
            drawTabs();
        }
        draw_children();
        fl_pop_clip();
    }

private:
    IRectangle pageArea() const {
        const int top = y() + tabHeight() + margin;
        return {x() + margin, top, shownWidth() - 2 * margin - backPages, y() + h() - margin - top};
    }
    // A notebook wider than its parent is cut at the parent's edge; its back pages stay in view.
    int shownWidth() const {
        if (!parent()) return w();
        const int parentRight = parent()->as_window() ? parent()->w() : parent()->x() + parent()->w();
        return std::min(w(), parentRight - x());
    }
    int tabHeight() const {
        return notebook_.majorTabSize().height > 0 ? static_cast<int>(notebook_.majorTabSize().height)
                                                   : defaultTabHeight;
    }
    // Tabs keep their width while they fit and share the row when they do not.
    int tabWidth() const {
        const int count = static_cast<int>(notebook_.pages().size());
        const int wanted = notebook_.majorTabSize().width > 0 ? static_cast<int>(notebook_.majorTabSize().width)
                                                              : defaultTabWidth;
        return count == 0 ? 0 : std::min(wanted, (shownWidth() - 2 * margin - backPages) / count);
    }
    IVBNotebookPage* pageAt(int eventX) const {
        const int width = tabWidth();
        if (width == 0 || eventX < x() + margin) return nullptr;
        const auto index = static_cast<std::size_t>((eventX - x() - margin) / width);
        return index < notebook_.pages().size() ? notebook_.pages()[index] : nullptr;
    }
    // The tab row's height decides where the pages start.
    void placePages() {
        const IRectangle area = pageArea();
        for (int i = 0; i < children(); ++i)
            child(i)->resize(area.topLeft().x, area.topLeft().y, area.width(), area.height());
    }

    void drawBody() {
        const int top = y() + tabHeight();
        const int width = shownWidth() - backPages;
        const int height = h() - tabHeight();
        if (notebook_.orientation() == INotebook::backpagesRightTabsTop) {
            for (int sheet = 2; sheet >= 1; --sheet) {
                const int shift = sheet * backPages / 2;
                fl_draw_box(FL_BORDER_FRAME, x() + shift, top - shift + 2, width, height - 2, FL_DARK3);
            }
        }
        fl_draw_box(FL_UP_BOX, x(), top, width, height, color());
    }

    void drawTabs() {
        const int width = tabWidth();
        const auto& pages = notebook_.pages();
        const Fl_Align alignment = notebook_.tabTextAlignment() == INotebook::left    ? FL_ALIGN_LEFT
                                   : notebook_.tabTextAlignment() == INotebook::right ? FL_ALIGN_RIGHT
                                                                                      : FL_ALIGN_CENTER;
        const int shapeWidth = width - 1;
        const int textRoom = shapeWidth - 2 * textInset;
        fl_font(labelfont(), tabFontSize(textRoom));
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const bool top = pages[i] == notebook_.topPage();
            const int tabX = x() + margin + static_cast<int>(i) * width;
            const int tabY = top ? y() : y() + 2;
            drawTabShape(tabX, tabY, shapeWidth, y() + tabHeight() - tabY + (top ? 2 : 0), top);
            fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
            fl_draw(pages[i]->tabText().c_str(), tabX + textInset, tabY, textRoom, tabHeight() - 2,
                    alignment | FL_ALIGN_CLIP, nullptr, 0);
            if (top && Fl::focus() == this)
                // FLTK draws the box's right line on its second-last column.
                draw_focus(FL_FLAT_BOX, tabX + focusInset, tabY + 4, shapeWidth - 2 * focusInset + 1,
                           tabHeight() - 8);
        }
    }

    // Narrow tabs take their texts a little smaller rather than cut them, all in one size: the
    // largest at which the widest text fits.
    int tabFontSize(int room) const {
        constexpr int smallestSize = 9;
        const auto& pages = notebook_.pages();
        const auto fits = [&](const IVBNotebookPage* page) {
            return fl_width(page->tabText().c_str()) <= room;
        };
        int size = labelsize();
        for (; size > smallestSize; --size) {
            fl_font(labelfont(), size);
            if (std::all_of(pages.begin(), pages.end(), fits)) break;
        }
        return size;
    }

    void drawTabShape(int tabX, int tabY, int width, int height, bool top) {
        const int radius = notebook_.tabShape() == INotebook::rounded ? corner : 0;
        fl_color(top ? color() : fl_darker(color()));
        fl_rectf(tabX, tabY + radius, width, height - radius);
        fl_rectf(tabX + radius, tabY, width - 2 * radius, radius);
        if (radius > 0) {
            fl_pie(tabX, tabY, 2 * radius, 2 * radius, 90, 180);
            fl_pie(tabX + width - 2 * radius - 1, tabY, 2 * radius, 2 * radius, 0, 90);
        }
        fl_color(FL_WHITE);
        fl_line(tabX, tabY + height - 1, tabX, tabY + radius);
        fl_line(tabX + radius, tabY, tabX + width - radius - 1, tabY);
        fl_color(FL_DARK3);
        fl_line(tabX + width - 1, tabY + radius, tabX + width - 1, tabY + height - (top ? 3 : 1));
        if (radius > 0) {
            fl_color(FL_WHITE);
            fl_arc(tabX, tabY, 2 * radius, 2 * radius, 90, 180);
            fl_color(FL_DARK3);
            fl_arc(tabX + width - 2 * radius - 1, tabY, 2 * radius, 2 * radius, 0, 90);
        }
    }

    INotebook& notebook_;
};

}  // namespace

void turnNotebookPage(INotebook& notebook, int step) {
    const auto& pages = notebook.pages();
    const auto current = std::find(pages.begin(), pages.end(), notebook.topPage());
    if (current == pages.end()) return;
    const long index = (current - pages.begin()) + step;
    if (index >= 0 && index < static_cast<long>(pages.size()))
        notebook.turnToPage(*pages[static_cast<std::size_t>(index)]);
}

std::unique_ptr<View> makeNotebookView(INotebook& notebook, const IRectangle& place) {
    return std::make_unique<NotebookView>(notebook, place);
}
