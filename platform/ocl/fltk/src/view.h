// A view shows one window of the core with one FLTK widget and feeds a person's input on it
// back into the core. It keeps nothing the core lacks: update() copies the core's state in.
#pragma once

#include "ocl/backend.h"
#include "ocl/geometry.h"

#include <string>

class Fl_Group;
class Fl_Widget;
class IWindow;

class View {
public:
    explicit View(IWindow& window) : window_(window) {}
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View() = default;

    IWindow& window() const { return window_; }
    virtual Fl_Widget& widget() = 0;
    // The widget that holds the keyboard focus while the window owns it.
    virtual Fl_Widget& focusWidget() { return widget(); }
    // Copies one aspect of the core's state into the widget.
    virtual void update(IWindowAspect aspect) = 0;
    virtual void updateEnabled();

    // Containers: where child windows' widgets go, and where a child is placed.
    virtual Fl_Group* childGroup() { return nullptr; }
    virtual IRectangle placeOfChild(const IWindow& child);

private:
    IWindow& window_;
};

// The aspects a new view copies in once.
inline constexpr IWindowAspect allAspects[] = {
    IWindowAspect::text,  IWindowAspect::items, IWindowAspect::selection, IWindowAspect::image,
    IWindowAspect::appearance,
};

// Control texts drawn as labels: FLTK reads '@' and '&' as markup, so they are doubled.
std::string labelText(const std::string& text);

// A person's action reached a widget: moves the core's focus to the window first, unless
// the backend itself is moving FLTK's focus to follow the core.
void focusFromUser(IWindow& window);
// Shows or hides the widgets of the window's children as the window's view tells.
void showChildrenAsTold(IWindow& parent);
