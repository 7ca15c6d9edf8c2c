/*
 * Shared view behaviour: label texts with each '@' doubled, the widget following the window's
 * enabled state, and where a child's widget stands.
 */
#include "view.h"

#include "ocl/window.h"

#include <FL/Fl_Widget.H>

std::string labelText(const std::string& text) {
    std::string label;
    for (const char c : text) {
        label += c;
        if (c == '@') label += '@';
    }
    return label;
}

void View::updateEnabled() {
    if (window().isEnabled()) widget().activate();
    else widget().deactivate();
}

IRectangle View::placeOfChild(const IWindow& child) {
    Fl_Widget& self = widget();
    // A window's children count from its own corner; otherwise this widget's position is added: a
    // group at (10, 20) puts a child at (5, 5) at (15, 25).
    const int originX = self.as_window() ? 0 : self.x();
    const int originY = self.as_window() ? 0 : self.y();
    const IRectangle& rect = child.rect();
    return {originX + rect.topLeft().x, originY + rect.topLeft().y, rect.width(), rect.height()};
}
