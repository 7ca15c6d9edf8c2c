/*
 * Links the core's window objects to FLTK widgets. The backend installs itself as the
 * application's backend and keeps one View per window in views_, keyed by window. It builds each
 * View in makeView by trying the window's dynamic type, then mirrors later changes, visibility and
 * focus into it. Focus flows one way at a time: followFocus moves FLTK's focus after the core's
 * and raises followingFocus so that focusFromUser does not echo the move back. openDisplay must
 * succeed before a backend is constructed. waitForInput drives the event loop, and other threads
 * call wake to interrupt it.
 */
#include "ocl/fltkbackend.h"

#include "frameviews.h"
#include "views.h"

#include "ocl/application.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/imagecontrols.h"
#include "ocl/listbox.h"
#include "ocl/multilineedit.h"
#include "ocl/notebook.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// This lets the free function showChildrenAsTold reach the backend. Only the backend that set it
// clears it.
FltkBackend* activeBackend = nullptr;
bool followingFocus = false;  // FLTK's focus is being moved after the core's

ICurrentApplication& app() { return ICurrentApplication::current(); }

// Only strict ancestors count, so a window is not within itself.
bool isWithin(const IWindow& window, const IWindow& ancestor) {
    for (const IWindow* w = window.parent(); w; w = w->parent())
        if (w == &ancestor) return true;
    return false;
}

template <class Kind>
Kind* as(IWindow& window) {
    return dynamic_cast<Kind*>(&window);
}

// The notebook that holds the focus, else the frame's first one that shows.
INotebook* notebookFor(IWindow& frame) {
    // The notebook must lie below the frame, so a notebook of another frame is never picked.
    const auto inFrame = [&](IWindow* window) {
        auto* notebook = window ? as<INotebook>(*window) : nullptr;
        return notebook && isWithin(*notebook, frame) ? notebook : nullptr;
    };
    // The climb from the focus stops at the frame. The fallback takes the first showing notebook
    // in the order app().windows() lists them.
    for (IWindow* window = app().focusWindow(); window && window != &frame; window = window->parent())
        if (INotebook* notebook = inFrame(window)) return notebook;
    for (IWindow* window : app().windows())
        if (INotebook* notebook = inFrame(window); notebook && notebook->isShowing()) return notebook;
    return nullptr;
}

}  // namespace

void focusFromUser(IWindow& window) {
    // While followFocus is moving FLTK's focus, the resulting widget focus is not passed back to
    // the core.
    if (!followingFocus) window.setFocus();
}

void showChildrenAsTold(IWindow& parent) {
    if (activeBackend) activeBackend->showChildrenAsTold(parent);
}

bool FltkBackend::openDisplay() {
    // A display FLTK already holds is kept. With no DISPLAY set, no connection is tried.
    if (fl_display) return true;
    if (displayName().empty()) return false;
    constexpr int attempts = 5;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) {
            fl_open_display(display);
            return true;
        }
        // The waits double each time, 20, 40, 80, 160 and 320 ms, including after the last
        // attempt.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 << attempt));
    }
    return false;
}

std::string FltkBackend::displayName() {
    const char* name = std::getenv("DISPLAY");
    return name ? name : "";
}

// previous_ is the backend the destructor restores.
FltkBackend::FltkBackend() : previous_(app().backend()) {
    fl_open_display();  // keeps the connection openDisplay() made
    Fl::scheme("gtk+");
    Fl::background(204, 204, 204);
    Fl::visible_focus(1);
    FL_NORMAL_SIZE = 12;
    fl_close = "OK";
    // Without this lock, Fl::awake from other threads would not wake Fl::wait.
    Fl::lock();  // sets up Fl::awake, by which other threads wake the loop
    activeBackend = this;
    app().setBackend(this);
    sendPageKeysToFrames(true);
}

FltkBackend::~FltkBackend() {
    // The previous backend is restored only if no other backend replaced this one meanwhile.
    if (app().backend() == this) app().setBackend(previous_);
    for (auto& [window, view] : views_)
        if (Fl_Group* parent = view->widget().parent()) parent->remove(view->widget());
    views_.clear();
    if (activeBackend == this) {
        activeBackend = nullptr;
        sendPageKeysToFrames(false);
    }
    Fl::unlock();
}

View* FltkBackend::viewOf(const IWindow* window) const {
    const auto found = views_.find(window);
    return found == views_.end() ? nullptr : found->second.get();
}

Fl_Widget* FltkBackend::widgetOf(const IWindow& window) const {
    View* view = viewOf(&window);
    return view ? &view->widget() : nullptr;
}

std::unique_ptr<View> FltkBackend::makeView(IWindow& window) {
    // FLTK widgets add themselves to the current group on construction. Clearing it keeps new
    // widgets unattached until windowCreated adds them to the parent's group.
    Fl_Group::current(nullptr);
    if (auto* frame = as<IFrameWindow>(window)) {
        FrameKeys keys{[this](IFrameWindow& f, bool backwards) { moveFocusByTab(f, backwards); },
                       [this] { followFocus(); }, turnPageByKey};
        // The top-level window takes the client area placed at the frame's corner, not the frame's
        // full rectangle.
        return makeFrameView(*frame, frameClientArea(frame->rect()), std::move(keys));
    }
    View* parent = viewOf(window.parent());
    // A window whose parent has no view or no child group gets no view. The same happens to a kind
    // not listed below, and windowCreated then ignores it.
    if (!parent || !parent->childGroup()) return nullptr;  // not on the screen
    const IRectangle place = parent->placeOfChild(window);
    // The first matching kind wins, so the order decides for a window that is more than one kind.
    if (auto* canvas = as<ICanvas>(window)) return makeCanvasView(*canvas, place);
    if (auto* notebook = as<INotebook>(window)) return makeNotebookView(*notebook, place);
    if (auto* button = as<IPushButton>(window)) return makePushButtonView(*button, place);
    if (auto* checkBox = as<ICheckBox>(window)) return makeCheckBoxView(*checkBox, place);
    if (auto* field = as<IEntryField>(window)) return makeEntryFieldView(*field, place);
    if (auto* text = as<IStaticText>(window)) return makeStaticTextView(*text, place);
    if (auto* groupBox = as<IGroupBox>(window)) return makeGroupBoxView(*groupBox, place);
    if (auto* icon = as<IIconControl>(window)) return makeIconView(*icon, place);
    if (auto* bitmap = as<IBitmapControl>(window)) return makeBitmapView(*bitmap, place);
    if (auto* list = as<IListBox>(window)) return makeListBoxView(*list, place);
    if (auto* spinButton = as<ITextSpinButton>(window)) return makeSpinButtonView(*spinButton, place);
    if (auto* editor = as<IMultiLineEdit>(window)) return makeEditorView(*editor, place);
    return nullptr;
}

void FltkBackend::windowCreated(IWindow& window) {
    std::unique_ptr<View> made = makeView(window);
    if (!made) return;
    View& view = *made;
    // The view is stored before anything else, so viewOf finds it while it is brought up to date.
    views_[&window] = std::move(made);
    if (View* parent = viewOf(window.parent()); parent && parent->childGroup())
        parent->childGroup()->add(view.widget());
    // A new view starts from every aspect of its window, then its enabled state and visibility.
    for (const IWindowAspect aspect : allAspects) view.update(aspect);
    view.updateEnabled();
    updateVisible(view);
    // The focus may already sit on this window, which FLTK can only show now that its widget
    // exists.
    if (window.hasFocus()) followFocus();
}

void FltkBackend::windowDestroyed(IWindow& window) {
    const auto found = views_.find(&window);
    if (found == views_.end()) return;
    View& view = *found->second;
    // Children that outlive their parent keep their widgets, off the screen.
    if (Fl_Group* group = view.childGroup())
        for (auto& [other, otherView] : views_)
            if (otherView->widget().parent() == group) group->remove(otherView->widget());
    if (Fl_Group* parent = view.widget().parent()) parent->remove(view.widget());
    views_.erase(found);
}

void FltkBackend::windowChanged(IWindow& window, IWindowAspect aspect) {
    View* view = viewOf(&window);
    if (!view) return;
    // Enabled state, visibility and focus are handled here. Every other aspect goes to the view.
    switch (aspect) {
    case IWindowAspect::enabled: view->updateEnabled(); break;
    case IWindowAspect::visible: updateVisible(*view); break;
    case IWindowAspect::focus: followFocus(); break;
    default: view->update(aspect); break;
    }
}

void FltkBackend::updateVisible(View& view) {
    const IWindow& window = view.window();
    const IWindow* parent = window.parent();
    // A visible window still hides when its parent does not show it.
    const bool shown = window.isVisible() && (!parent || parent->showsChild(window));
    if (!shown) {
        view.widget().hide();
        return;
    }
    view.widget().show();
    followFocus();  // the focus may have waited for this window
}

void FltkBackend::showChildrenAsTold(IWindow& parent) {
    // Only direct children are updated.
    for (auto& [window, view] : views_)
        if (window->parent() == &parent) updateVisible(*view);
}

void FltkBackend::followFocus() {
    View* owner = viewOf(app().focusWindow());
    // With no focus window, or one without a view, the target is null and Fl::focus(nullptr) takes
    // FLTK's focus away.
    Fl_Widget* target = owner ? &owner->focusWidget() : nullptr;
    // FLTK would show a hidden window to focus a widget in it; the focus waits for the window.
    if (target && !target->visible_r()) target = nullptr;
    // When FLTK already agrees, nothing is done, which also keeps redraws down.
    if (Fl::focus() == target) return;
    followingFocus = true;
    Fl::focus(target);
    // The redraw lets the widget draw its focus mark.
    if (target) target->redraw();
    followingFocus = false;
}

// Tab moves to the next control of the frame with the tab-stop style that a person can
// reach, in the order the controls were made; Shift+Tab to the one before.
void FltkBackend::moveFocusByTab(IWindow& frame, bool backwards) {
    std::vector<IWindow*> stops;
    for (IWindow* window : app().windows()) {
        // Only tab stops whose widgets are visible and active all the way up are counted.
        if (!isWithin(*window, frame) || !window->style().contains(IWindow::tabStop)) continue;
        View* view = viewOf(window);
        if (view && view->widget().visible_r() && view->widget().active_r()) stops.push_back(window);
    }
    if (stops.empty()) return;
    const auto current = std::find(stops.begin(), stops.end(), app().focusWindow());
    std::size_t next = 0;
    if (current != stops.end()) {
        const std::size_t index = static_cast<std::size_t>(current - stops.begin());
        // Adding size() before subtracting keeps the unsigned index from wrapping. With 3 stops,
        // backwards from 0 gives (0 + 3 - 1) % 3 = 2.
        next = backwards ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
    } else if (backwards) {
        // When the focus is not on a stop, Tab goes to the first stop and Shift+Tab to the last.
        next = stops.size() - 1;
    }
    stops[next]->setFocus();
}

// A control left behind on the page turned away gives the focus to the notebook, as a click on
// its tab would.
void FltkBackend::turnPageByKey(IFrameWindow& frame, int step) {
    INotebook* notebook = notebookFor(frame);
    if (!notebook) return;
    turnNotebookPage(*notebook, step);
    const IWindow* focus = app().focusWindow();
    // This also covers a focus window that hides with the page it sat on.
    if (!focus || !focus->isShowing()) notebook->setFocus();
}

bool FltkBackend::waitForInput() {
    // With no window shown, the loop has nothing to wait for and the caller learns so from false.
    if (!Fl::first_window()) return false;
    Fl::wait();
    return true;
}

// Safe from other threads because the constructor called Fl::lock.
void FltkBackend::wake() { Fl::awake(); }
