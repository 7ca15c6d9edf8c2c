// Pastes into the text controls (entry fields, spin buttons' fields, editors). Every way a
// person asks for one (Ctrl+V, Shift+Insert, the middle button) comes here instead of to FLTK's
// own receipt (selectionreceipt.h says why); the text then reaches the widget as an FL_PASTE
// event, whole, as FLTK's own copies and drops do, and the widget puts it into the core. A paste
// refused is told in a message box owned by the control's frame, and changes nothing.
#pragma once

#include "selectionreceipt.h"

#include "ocl/istring.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

class Fl_Widget;
class IWindow;

// The paste the event asks for: Ctrl+V and Shift+Insert the clipboard's text, the middle button
// the primary selection's, on the event the widget takes it (a field on release, an editor on
// press).
std::optional<SelectionSource> pasteAsked(int event, int middleButtonEvent);

// Brings the source's text to the control's widget as an FL_PASTE event; nothing when there is
// none, or when the paste is refused.
void pasteInto(Fl_Widget& widget, IWindow& control, SelectionSource source);

// The FL_PASTE event's text, NUL bytes and all.
std::string_view pastedText();

struct FieldPaste {
    std::string text;
    std::size_t cursor;  // just after the paste
};
// A one-line field's text after the pasted text replaced its bytes from..to, line breaks and
// blanks at the paste's end dropped as FLTK's field does. None when nothing is left to paste, or
// when the text would be longer than the field's limit (0: none): that paste is refused.
std::optional<FieldPaste> pasteIntoField(IWindow& field, const std::string& text, std::size_t from,
                                         std::size_t to, unsigned long limit);

// A one-line field's paste events (Control: IEntryField or ITextSpinButton): false for any other.
template <class Control>
bool handleFieldPaste(Fl_Input& input, Control& control, int event) {
    const std::optional<SelectionSource> asked = pasteAsked(event, FL_RELEASE);
    if (!asked && event != FL_PASTE) return false;
    if (control.isReadOnly()) {
        fl_beep();
    } else if (asked) {
        Fl::event_is_click(0);  // a middle click then starts no double click
        pasteInto(input, control, *asked);
    } else {
        const int cursor = input.position(), mark = input.mark();
        const std::optional<FieldPaste> after =
            pasteIntoField(control, control.text().str(), static_cast<std::size_t>(std::min(cursor, mark)),
                           static_cast<std::size_t>(std::max(cursor, mark)), control.limit());
        if (!after) return true;
        control.setText(IString(after->text));
        input.position(static_cast<int>(after->cursor));
    }
    return true;
}
