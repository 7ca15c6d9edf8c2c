// The text spin button: a field with an up and a down arrow at its right. The arrows and the
// Up and Down keys step through the items; typing changes the text unless it is read-only.
#include "paste.h"
#include "views.h"

#include "ocl/spinbutton.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>

#include <climits>

namespace {

// The arrows take this much from the field's width.
constexpr int arrowWidth = 16;

class SpinField : public Fl_Input {
public:
    SpinField(int x, int y, int w, int h, ITextSpinButton& spinButton)
        : Fl_Input(x, y, w, h), spinButton_(spinButton) {}
    int handle(int event) override {
        // Focus is reported before any paste or key handling, so the control knows it has the
        // focus first.
        if (event == FL_PUSH || event == FL_FOCUS) focusFromUser(spinButton_);
        // Paste events go first, so Ctrl+V, Shift+Insert and the middle button never reach
        // Fl_Input's own paste.
        if (handleFieldPaste(*this, spinButton_, event)) return 1;
        if (event == FL_KEYBOARD && (Fl::event_key() == FL_Up || Fl::event_key() == FL_Down)) {
            // Up and Down are taken here and never reach Fl_Input.
            Fl::event_key() == FL_Up ? spinButton_.spinUp() : spinButton_.spinDown();
            return 1;
        }
        return Fl_Input::handle(event);
    }

private:
    ITextSpinButton& spinButton_;
};

class SpinArrow : public Fl_Button {
public:
    SpinArrow(int x, int y, int w, int h, const char* symbol, ITextSpinButton& spinButton, bool up)
        : Fl_Button(x, y, w, h, symbol), spinButton_(spinButton), up_(up) {
        // The arrows never take the keyboard focus, which stays with the field.
        clear_visible_focus();
        labelcolor(FL_FOREGROUND_COLOR);
        callback([](Fl_Widget*, void* self) { static_cast<SpinArrow*>(self)->spin(); }, this);
    }
    int handle(int event) override {
        if (event == FL_PUSH) focusFromUser(spinButton_);
        return Fl_Button::handle(event);
    }

private:
    void spin() { up_ ? spinButton_.spinUp() : spinButton_.spinDown(); }
    ITextSpinButton& spinButton_;
    bool up_;
};

class SpinButtonView : public Fl_Group, public View {
public:
    SpinButtonView(ITextSpinButton& spinButton, const IRectangle& place)
        : Fl_Group(place.topLeft().x, place.topLeft().y, place.width(), place.height()),
          View(spinButton), spinButton_(spinButton) {
        // A group no wider than an arrow gives the field its whole width; the arrows then start at
        // the group's right edge.
        const int fieldWidth = w() > arrowWidth ? w() - arrowWidth : w();
        field_ = new SpinField(x(), y(), fieldWidth, h(), spinButton);
        // Every change to the field, each keystroke included, calls typed().
        field_->when(FL_WHEN_CHANGED);
        field_->callback([](Fl_Widget*, void* self) { static_cast<SpinButtonView*>(self)->typed(); }, this);
        // An odd height gives the extra pixel to the down arrow: a height of 21 makes the up arrow
        // 10 and the down arrow 11.
        const int upper = h() / 2;
        new SpinArrow(x() + fieldWidth, y(), arrowWidth, upper, "@-38>", spinButton, true);
        new SpinArrow(x() + fieldWidth, y() + upper, arrowWidth, h() - upper, "@-32>", spinButton, false);
        end();
    }
    Fl_Widget& widget() override { return *this; }
    Fl_Widget& focusWidget() override { return *field_; }
    void update(IWindowAspect aspect) override {
        // The field is set only when its text differs, so the core's echo of what was just typed
        // leaves the field as it is.
        if (aspect == IWindowAspect::text && spinButton_.text().str() != field_->value())
            field_->value(spinButton_.text().c_str());
        if (aspect == IWindowAspect::appearance) {
            field_->readonly(spinButton_.isReadOnly() ? 1 : 0);
            // A limit of 0 means no limit, so the field's maximum becomes INT_MAX.
            field_->maximum_size(spinButton_.limit() == 0 ? INT_MAX : static_cast<int>(spinButton_.limit()));
        }
    }

private:
    void typed() {
        spinButton_.setText(IString(field_->value()));
        // The core may change the text it was given; update then writes the core's text back into
        // the field.
        update(IWindowAspect::text);
    }
    ITextSpinButton& spinButton_;
    SpinField* field_;
};

}  // namespace

std::unique_ptr<View> makeSpinButtonView(ITextSpinButton& spinButton, const IRectangle& place) {
    return std::make_unique<SpinButtonView>(spinButton, place);
}
