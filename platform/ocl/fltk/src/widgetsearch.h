// Finding a widget of a kind inside a group, for dialogs that keep their widgets to themselves.
#pragma once

#include <FL/Fl_Group.H>

// The first widget of that kind, depth first in the order of the children; null for none.
template <class Widget>
Widget* firstOf(Fl_Group& group) {
    for (int i = 0; i < group.children(); ++i) {
        if (auto* found = dynamic_cast<Widget*>(group.child(i))) return found;
        if (Fl_Group* inner = group.child(i)->as_group())
            if (Widget* found = firstOf<Widget>(*inner)) return found;
    }
    return nullptr;
}
