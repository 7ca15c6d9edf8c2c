// Views of frames and canvases. A frame is a top-level window whose client area is the
// frame's rectangle less a dialog border and a title bar, placed by its upper-left corner.
// It refuses input while disabled, moves the focus on Tab through the core, turns a notebook's
// page on Alt+PgDn and Alt+PgUp whichever control has the focus, and closes through the core.
#include "frameviews.h"

#include "imagesource.h"
#include "views.h"

#include "ocl/frame.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/x.H>
#include <X11/Xutil.h>

namespace {

constexpr int borderWidth = 4;
constexpr int titleBarHeight = 23;

bool isInput(int event) {
    switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOUSEWHEEL:
    case FL_KEYBOARD:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_PASTE:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
        return true;
    default:
        return false;
    }
}

// 1 for Alt+PgDn, -1 for Alt+PgUp, 0 for any other key.
int pageStep() {
    if (!Fl::event_state(FL_ALT)) return 0;
    switch (Fl::event_key()) {
    case FL_Page_Down: return 1;
    case FL_Page_Up: return -1;
    default: return 0;
    }
}

class FrameView : public Fl_Double_Window, public View {
public:
    FrameView(IFrameWindow& frame, const IRectangle& place, FrameKeys keys)
        : Fl_Double_Window(place.topLeft().x, place.topLeft().y, place.width(), place.height()),
          View(frame), frame_(frame), keys_(std::move(keys)) {
        end();
        size_range(w(), h(), w(), h());  // no sizing border, so no maximize button
        callback([](Fl_Widget*, void* self) { static_cast<FrameView*>(self)->closeAsked(); }, this);
    }
    Fl_Widget& widget() override { return *this; }
    // FLTK keeps room for a title bar above a new window and asks the window manager to keep
    // the client area where it is placed; the frame stands where it is told, title bar included.
    void show() override {
        const bool first = !shown();
        Fl_Double_Window::show();
        if (first) placeOuterCorner(x(), y());
    }
    Fl_Group* childGroup() override { return this; }
    IRectangle placeOfChild(const IWindow& child) override {
        if (dynamic_cast<const ICanvas*>(&child)) return {0, 0, w(), h()};
        return View::placeOfChild(child);
    }
    void updateEnabled() override {}  // a disabled frame refuses input but is not greyed
    void update(IWindowAspect aspect) override {
        if (aspect == IWindowAspect::text) copy_label(frame_.title().c_str());
        if (aspect == IWindowAspect::appearance)
            border(frame_.style().contains(IFrameWindow::titleBar) ? 1 : 0);
        if (aspect == IWindowAspect::image) {
            const auto picture = flImage(iconImage(frame_.icon()));
            const Fl_RGB_Image* pictures[] = {picture.get()};
            icons(pictures, picture ? 1 : 0);  // the window keeps a copy
        }
    }
    int handle(int event) override {
        if (isInput(event) && !frame_.isEnabled()) return 1;
        if (event == FL_FOCUS) {
            keys_.restoreFocus();
            return 1;
        }
        if (event == FL_KEYBOARD && Fl::event_key() == FL_Tab) {
            keys_.tab(frame_, Fl::event_state(FL_SHIFT) != 0);
            return 1;
        }
        return Fl_Double_Window::handle(event);
    }
    int turnPage(int step) {
        if (frame_.isEnabled()) keys_.turnPage(frame_, step);
        return 1;
    }

private:
    // The window manager's frame goes at the corner: the client area below its title bar.
    void placeOuterCorner(int cornerX, int cornerY) {
        XSizeHints hints{};
        long supplied = 0;
        XGetWMNormalHints(fl_display, fl_xid(this), &hints, &supplied);
        hints.flags |= PWinGravity;
        hints.win_gravity = NorthWestGravity;
        XSetWMNormalHints(fl_display, fl_xid(this), &hints);
        XMoveWindow(fl_display, fl_xid(this), cornerX, cornerY);
    }
    // The window system asked to close the frame; Escape does not close a frame.
    void closeAsked() {
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
        if (frame_.isEnabled()) frame_.close();
    }
    IFrameWindow& frame_;
    FrameKeys keys_;
};

// A canvas draws its background and leaves keys and focus to its controls and the frame.
class CanvasView : public Fl_Group, public View {
public:
    CanvasView(ICanvas& canvas, const IRectangle& place)
        : Fl_Group(place.topLeft().x, place.topLeft().y, place.width(), place.height()), View(canvas) {
        end();
        box(FL_FLAT_BOX);
        clip_children(1);
        resizable(nullptr);  // a moved canvas takes its controls along, unchanged in size
    }
    Fl_Widget& widget() override { return *this; }
    Fl_Group* childGroup() override { return this; }
    void update(IWindowAspect) override {}
    int handle(int event) override {
        if (event == FL_FOCUS || event == FL_KEYBOARD) return 0;
        return Fl_Group::handle(event);
    }
};

int dispatchPageKeys(int event, Fl_Window* window) {
    if (event == FL_KEYBOARD && pageStep() != 0)
        if (auto* frame = dynamic_cast<FrameView*>(window)) return frame->turnPage(pageStep());
    return Fl::handle_(event, window);
}

}  // namespace

void sendPageKeysToFrames(bool on) { Fl::event_dispatch(on ? dispatchPageKeys : nullptr); }

IRectangle frameClientArea(const IRectangle& frame) {
    return {frame.topLeft().x, frame.topLeft().y, frame.width() - 2 * borderWidth,
            frame.height() - 2 * borderWidth - titleBarHeight};
}

std::unique_ptr<View> makeFrameView(IFrameWindow& frame, const IRectangle& place, FrameKeys keys) {
    return std::make_unique<FrameView>(frame, place, std::move(keys));
}

std::unique_ptr<View> makeCanvasView(ICanvas& canvas, const IRectangle& place) {
    return std::make_unique<CanvasView>(canvas, place);
}
