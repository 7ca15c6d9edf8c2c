// Views of the simple controls: buttons, check boxes, entry fields, static texts, group
// boxes and list boxes.
#include "paste.h"
#include "views.h"

#include "ocl/buttons.h"
#include "ocl/listbox.h"
#include "ocl/textcontrols.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>

#include <climits>

namespace {

// Widgets take the focus through the core, and only when a person acts on them.
template <class Widget>
int handleWithFocus(Widget& widget, IWindow& window, int event) {
    // A click or a keyboard focus is first reported to the core through focusFromUser. The
    // qualified call then runs the base widget's handle directly rather than the view's override,
    // so the view is not re-entered.
    if (event == FL_PUSH || event == FL_FOCUS) focusFromUser(window);
    return widget.Widget::handle(event);
}

class PushButtonView : public Fl_Button, public View {
public:
    PushButtonView(IPushButton& button, const IRectangle& place)
        : Fl_Button(place.topLeft().x, place.topLeft().y, place.width(), place.height()),
          View(button), button_(button) {
        clear_flag(SHORTCUT_LABEL);  // '&' is plain text here
        // The view passes itself as the callback's user data; the capture-free lambda converts to
        // FLTK's plain function pointer and forwards a press to the core's click.
        callback([](Fl_Widget*, void* self) { static_cast<PushButtonView*>(self)->button_.click(); },
                 this);
    }
    Fl_Widget& widget() override { return *this; }
    int handle(int event) override { return handleWithFocus<Fl_Button>(*this, button_, event); }
    void update(IWindowAspect aspect) override {
        if (aspect == IWindowAspect::text) copy_label(labelText(button_.text().str()).c_str());
    }

private:
    IPushButton& button_;
};

class CheckBoxView : public Fl_Check_Button, public View {
public:
    CheckBoxView(ICheckBox& checkBox, const IRectangle& place)
        : Fl_Check_Button(place.topLeft().x, place.topLeft().y, place.width(), place.height()),
          View(checkBox), checkBox_(checkBox) {
        clear_flag(SHORTCUT_LABEL);
        callback([](Fl_Widget*, void* self) { static_cast<CheckBoxView*>(self)->toggle(); }, this);
    }
    Fl_Widget& widget() override { return *this; }
    int handle(int event) override { return handleWithFocus<Fl_Check_Button>(*this, checkBox_, event); }
    void update(IWindowAspect aspect) override {
        if (aspect == IWindowAspect::text) copy_label(labelText(checkBox_.text().str()).c_str());
        // The mark is always set from the core's state, never kept from what the widget drew.
        if (aspect == IWindowAspect::selection) value(checkBox_.isSelected() ? 1 : 0);
    }

private:
    // The button flipped its own mark already; the core decides what is shown.
    void toggle() {
        // The new state comes from the core's own, not from the widget's value. For example, an
        // unselected box asks select(true), and update then sets value(1) only as the core now
        // reports it.
        checkBox_.select(!checkBox_.isSelected());
        update(IWindowAspect::selection);
    }
    ICheckBox& checkBox_;
};

class EntryFieldView : public Fl_Input, public View {
public:
    EntryFieldView(IEntryField& field, const IRectangle& place)
        : Fl_Input(place.topLeft().x, place.topLeft().y, place.width(), place.height()),
          View(field), field_(field) {
        // FL_WHEN_CHANGED fires the callback on every keystroke, so the core's text follows each
        // edit rather than only when editing ends.
        when(FL_WHEN_CHANGED);
        callback([](Fl_Widget*, void* self) { static_cast<EntryFieldView*>(self)->typed(); }, this);
    }
    Fl_Widget& widget() override { return *this; }
    int handle(int event) override {
        // When the paste helper takes the event, it returns 1 and the focus step below is skipped
        // for that event.
        if (handleFieldPaste(*this, field_, event)) return 1;
        return handleWithFocus<Fl_Input>(*this, field_, event);
    }
    void update(IWindowAspect aspect) override {
        // typed() calls update right after setText, so text the core kept as typed leaves the
        // widget alone; only text the core changed is written back.
        if (aspect == IWindowAspect::text && field_.text().str() != value()) value(field_.text().c_str());
        if (aspect == IWindowAspect::appearance) {
            readonly(field_.isReadOnly() ? 1 : 0);
            color(field_.isReadOnly() ? FL_BACKGROUND_COLOR : FL_BACKGROUND2_COLOR);
            // A limit of 0 means no limit and becomes INT_MAX; any other limit is the widget's
            // maximum length.
            maximum_size(field_.limit() == 0 ? INT_MAX : static_cast<int>(field_.limit()));
            redraw();
        }
    }

private:
    void typed() {
        field_.setText(IString(value()));
        update(IWindowAspect::text);
    }
    IEntryField& field_;
};

// Maps the core's six alignments to FLTK's. Any value outside the switch falls back to left,
// centred vertically.
Fl_Align flAlignment(IStaticText::Alignment alignment) {
    switch (alignment) {
    case IStaticText::topLeft: return FL_ALIGN_TOP_LEFT;
    case IStaticText::topCenter: return FL_ALIGN_TOP;
    case IStaticText::topRight: return FL_ALIGN_TOP_RIGHT;
    case IStaticText::centerLeft: return FL_ALIGN_LEFT;
    case IStaticText::centerCenter: return FL_ALIGN_CENTER;
    case IStaticText::centerRight: return FL_ALIGN_RIGHT;
    }
    return FL_ALIGN_LEFT;
}

class StaticTextView : public Fl_Box, public View {
public:
    StaticTextView(IStaticText& text, const IRectangle& place)
        : Fl_Box(FL_NO_BOX, place.topLeft().x, place.topLeft().y, place.width(), place.height(), nullptr),
          View(text), text_(text) {}
    Fl_Widget& widget() override { return *this; }
    // The rectangle is the text's own: no margin inside it, so short texts fit tight places.
    void draw() override { draw_label(x(), y(), w(), h(), align()); }
    void update(IWindowAspect aspect) override {
        if (aspect == IWindowAspect::text) copy_label(labelText(text_.text().str()).c_str());
        if (aspect == IWindowAspect::appearance) {
            // FL_ALIGN_INSIDE keeps the text within the control's rectangle, and FL_ALIGN_CLIP
            // cuts what overflows it.
            align(flAlignment(text_.alignment()) | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
            redraw_label();  // without a box of its own, the window repaints the background first
        }
    }

private:
    IStaticText& text_;
};

// A thin engraved frame whose title interrupts its upper edge.
class GroupBoxView : public Fl_Box, public View {
public:
    GroupBoxView(IGroupBox& groupBox, const IRectangle& place)
        : Fl_Box(FL_NO_BOX, place.topLeft().x, place.topLeft().y, place.width(), place.height(), nullptr),
          View(groupBox), groupBox_(groupBox) {}
    Fl_Widget& widget() override { return *this; }
    // draw() reads the label, so a new title needs a full redraw of frame and gap.
    void update(IWindowAspect aspect) override {
        if (aspect == IWindowAspect::text) {
            copy_label(labelText(groupBox_.text().str()).c_str());
            redraw();
        }
    }
    void draw() override {
        fl_font(labelfont(), labelsize());
        const int textHeight = fl_height();
        // The frame starts half a text line down, so the title's middle sits on its upper edge.
        // With fl_height 14, the frame runs from y+7 and is h-7 tall.
        fl_draw_box(FL_ENGRAVED_FRAME, x(), y() + textHeight / 2, w(), h() - textHeight / 2, color());
        // Without a title only the frame is drawn, with no gap in it.
        if (!label() || !*label()) return;
        int textWidth = 0, unusedHeight = 0;
        measure_label(textWidth, unusedHeight);
        fl_color(color());
        // Fills the box's colour from x+6 to x+10+textWidth, erasing the frame line there. The
        // title then drawn at x+8 keeps two pixels of gap on each side.
        fl_rectf(x() + 6, y(), textWidth + 4, textHeight);
        draw_label(x() + 8, y(), textWidth, textHeight, FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    }

private:
    IGroupBox& groupBox_;
};

class ListBoxView : public Fl_Hold_Browser, public View {
public:
    ListBoxView(IListBox& list, const IRectangle& place)
        : Fl_Hold_Browser(place.topLeft().x, place.topLeft().y, place.width(), place.height()),
          View(list), list_(list) {
        // A format character of 0 turns off FLTK's '@' codes at line starts, and a column
        // character of 0 turns off splitting at tabs, so each item shows exactly as the core holds
        // it.
        format_char(0);
        column_char(0);
        when(FL_WHEN_CHANGED);
        callback([](Fl_Widget*, void* self) { static_cast<ListBoxView*>(self)->picked(); }, this);
    }
    Fl_Widget& widget() override { return *this; }
    int handle(int event) override { return handleWithFocus<Fl_Hold_Browser>(*this, list_, event); }
    void update(IWindowAspect aspect) override {
        if (aspect == IWindowAspect::items) {
            clear();
            for (unsigned long line = 0; line < list_.count(); ++line) add(list_.itemText(line).c_str());
            // Rebuilding the lines drops the widget's selection, so control falls through to apply
            // the core's selection again.
            aspect = IWindowAspect::selection;
        }
        if (aspect == IWindowAspect::selection) {
            const unsigned long selected = list_.selection();
            if (selected == IListBox::notFound) deselect();
            else value(static_cast<int>(selected) + 1);
        }
    }

private:
    void picked() {
        // value() is 0 when no line is chosen; the core is then left unchanged. Either way, update
        // shows the core's selection.
        if (value() > 0) list_.select(static_cast<unsigned long>(value() - 1));
        update(IWindowAspect::selection);
    }
    IListBox& list_;
};

}  // namespace

// The view classes live in an anonymous namespace, so these factories are how other files create
// them; each returns its view owned by the caller.
std::unique_ptr<View> makePushButtonView(IPushButton& button, const IRectangle& place) {
    return std::make_unique<PushButtonView>(button, place);
}
std::unique_ptr<View> makeCheckBoxView(ICheckBox& checkBox, const IRectangle& place) {
    return std::make_unique<CheckBoxView>(checkBox, place);
}
std::unique_ptr<View> makeEntryFieldView(IEntryField& field, const IRectangle& place) {
    return std::make_unique<EntryFieldView>(field, place);
}
std::unique_ptr<View> makeStaticTextView(IStaticText& text, const IRectangle& place) {
    return std::make_unique<StaticTextView>(text, place);
}
std::unique_ptr<View> makeGroupBoxView(IGroupBox& groupBox, const IRectangle& place) {
    return std::make_unique<GroupBoxView>(groupBox, place);
}
std::unique_ptr<View> makeListBoxView(IListBox& list, const IRectangle& place) {
    return std::make_unique<ListBoxView>(list, place);
}
