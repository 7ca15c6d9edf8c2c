/*
 * Turns a request to paste into an FL_PASTE event on the widget. pasteAsked reads which source an
 * event wants. pasteInto lets FLTK hand over text this process copied itself; any other text it
 * fetches through receiveSelection and delivers by standing in as FLTK's event text.
 * pasteIntoField splices that event text into a one-line field's text. Every refusal (silent
 * owner, too large, over the field's limit) goes to refusePaste, which shows a message box on the
 * outermost window.
 */
#include "paste.h"

#include "ocl/dialogs.h"
#include "ocl/window.h"

#include <FL/x.H>

namespace {

std::string silentOwner() {
    return "the program that holds the copied text sent nothing for " +
           std::to_string(kOwnerSilence.count()) + " seconds.";
}

std::string tooLarge() {
    // The shift by 20 gives whole MiB: kMostSelectionBytes, 16 << 20 bytes, reads as 16.
    return "the copied text is larger than " + std::to_string(kMostSelectionBytes >> 20) +
           " MiB, the most a paste takes.";
}

std::string beyondLimit(unsigned long limit, std::size_t size) {
    return "this field takes at most " + std::to_string(limit) +
           " characters, and with the copied text it would hold " + std::to_string(size) + ".";
}

void refusePaste(IWindow& control, const std::string& why) {
    IWindow* frame = &control;
    while (frame->parent()) frame = frame->parent();
    IMessageBox box(frame);
    box.setTitle("Paste");
    box.show(IString("Nothing was pasted: " + why), IMessageBox::information);
}

// As FLTK hands over a text: the event's text stands for the handling only.
void deliver(Fl_Widget& widget, std::string& text) {
    // The earlier event text is put back after handling, so whoever handled the outer event still
    // sees its own text; e_text points into "text", which must outlive the handle call.
    char* const earlierText = Fl::e_text;
    const int earlierLength = Fl::e_length;
    Fl::e_text = text.data();
    Fl::e_length = static_cast<int>(text.size());
    widget.handle(FL_PASTE);
    Fl::e_text = earlierText;
    Fl::e_length = earlierLength;
}

// Space and '\t' through '\r': tab, line feed, vertical tab, form feed and carriage return.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<SelectionSource> pasteAsked(int event, int middleButtonEvent) {
    if (event == middleButtonEvent && Fl::event_button() == FL_MIDDLE_MOUSE) return SelectionSource::primary;
    if (event != FL_KEYBOARD) return std::nullopt;
    // Other state bits, such as Num Lock or the mouse buttons, are masked off, so Ctrl+V still
    // counts with Num Lock on, while Ctrl+Shift+V does not.
    const int modifiers = Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
    const int key = Fl::event_key();
    if ((modifiers == FL_CTRL && key == 'v') || (modifiers == FL_SHIFT && key == FL_Insert))
        return SelectionSource::clipboard;
    return std::nullopt;
}

// A text this process copied is FLTK's to hand over, at once.
void pasteInto(Fl_Widget& widget, IWindow& control, SelectionSource source) {
    if (holdsSelection(source)) {
        // FLTK's 1 asks for the clipboard, 0 for the primary selection.
        Fl::paste(widget, source == SelectionSource::clipboard ? 1 : 0);
        return;
    }
    SelectionText received = receiveSelection(source, fl_event_time);
    switch (received.outcome) {
    case SelectionText::Outcome::text: deliver(widget, received.text); break;
    case SelectionText::Outcome::none: break;
    case SelectionText::Outcome::silent: refusePaste(control, silentOwner()); break;
    case SelectionText::Outcome::tooLarge: refusePaste(control, tooLarge()); break;
    }
}

std::string_view pastedText() {
    const char* text = Fl::event_text();
    // The length is taken from the event, not from a NUL, so embedded NUL bytes stay in.
    return text ? std::string_view(text, static_cast<std::size_t>(Fl::event_length())) : std::string_view();
}

std::optional<FieldPaste> pasteIntoField(IWindow& field, const std::string& text, std::size_t from,
                                         std::size_t to, unsigned long limit) {
    std::string_view pasted = pastedText();
    while (!pasted.empty() && isBlank(pasted.back())) pasted.remove_suffix(1);
    if (pasted.empty()) return std::nullopt;
    // "to" is clamped between "from" and the text's end, so a range past the end or reversed
    // replaces nothing beyond it. Example: "abcdef", from 2, to 4, pasted "XY" gives "abXYef",
    // cursor 4.
    from = std::min(from, text.size());
    const std::string rest = text.substr(std::clamp(to, from, text.size()));
    FieldPaste after{text.substr(0, from) + std::string(pasted) + rest, from + pasted.size()};
    // The limit is checked in bytes of the whole result, not in characters.
    if (limit != 0 && after.text.size() > limit) {
        refusePaste(field, beyondLimit(limit, after.text.size()));
        return std::nullopt;
    }
    return after;
}
