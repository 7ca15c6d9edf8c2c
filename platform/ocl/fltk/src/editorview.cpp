// The multi-line editor: a fixed-width font, word wrap only when its style asks, scroll bars
// where the text needs them. Every change a person makes is made to the core's text at the same
// place (widgettext.h), with the cursor where the widget has it: the widget's text is only what
// it shows, and the bytes it cannot show stay in the core.
#include "paste.h"
#include "views.h"
#include "widgettext.h"

#include "ocl/multilineedit.h"

#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

#include <cstdlib>

namespace {

class EditorView : public Fl_Text_Editor, public View {
public:
    EditorView(IMultiLineEdit& editor, const IRectangle& place)
        : Fl_Text_Editor(place.topLeft().x, place.topLeft().y, place.width(), place.height()),
          View(editor), editor_(editor), buffer_(std::make_unique<Fl_Text_Buffer>()) {
        buffer(buffer_.get());
        textfont(FL_COURIER);
        textsize(12);
        if (editor.style().contains(IMultiLineEdit::wordWrap)) wrap_mode(WRAP_AT_BOUNDS, 0);
        buffer_->add_modify_callback(
            [](int position, int inserted, int deleted, int, const char*, void* self) {
                static_cast<EditorView*>(self)->edited(position, inserted, deleted);
            },
            this);
    }
    ~EditorView() override {
        buffer(nullptr);  // the display lets go of the buffer before the buffer goes
    }
    Fl_Widget& widget() override { return *this; }
    int handle(int event) override {
        if (event == FL_PUSH || event == FL_FOCUS) focusFromUser(editor_);
        if (event == FL_PASTE) {
            takePaste();
            return 1;
        }
        const std::optional<SelectionSource> asked = pasteAsked(event, FL_PUSH);
        if (!asked) return Fl_Text_Editor::handle(event);
        if (event == FL_PUSH) {
            if (Fl_Group::handle(event)) return 1;  // on a scroll bar
            cursorToMouse();
        }
        pasteInto(*this, editor_, *asked);
        return 1;
    }
    void update(IWindowAspect aspect) override {
        if (aspect == IWindowAspect::text) {
            const std::string shown = toWidgetText(editor_.text().str());
            if (shownText() != shown) {
                copying_ = true;
                buffer_->text(shown.c_str());
                copying_ = false;
            }
            aspect = IWindowAspect::selection;
        }
        if (aspect == IWindowAspect::selection && !copying_) {
            insert_position(static_cast<int>(toWidgetPosition(editor_.text().str(), editor_.cursorPosition())));
            show_insert_position();
        }
    }

private:
    std::string shownText(int from, int to) const {
        char* text = buffer_->text_range(from, to);
        std::string copy(text);
        free(text);
        return copy;
    }
    std::string shownText() const { return shownText(0, buffer_->length()); }
    // The widget moves its cursor behind an insertion only after telling of it. What a paste
    // brings that the widget cannot show is shown anew by the update the new text sends.
    void edited(int position, int inserted, int deleted) {
        if (copying_) return;
        const CoreEdit edit = applyWidgetEdit(editor_.text().str(), static_cast<std::size_t>(position),
                                              static_cast<std::size_t>(deleted),
                                              shownText(position, position + inserted));
        copying_ = true;
        editor_.setText(IString(edit.text));
        editor_.setCursorPosition(static_cast<unsigned long>(edit.cursor));
        copying_ = false;
    }

    // A middle click pastes where it points, and not over the selection.
    void cursorToMouse() {
        buffer_->unselect();
        insert_position(xy_to_position(Fl::event_x(), Fl::event_y(), CURSOR_POS));
    }
    // In place of the selection, else at the cursor.
    void takePaste() {
        int start = insert_position(), end = start;
        if (buffer_->selected()) buffer_->selection_position(&start, &end);
        const CoreEdit edit = applyWidgetEdit(editor_.text().str(), static_cast<std::size_t>(start),
                                              static_cast<std::size_t>(end - start), pastedText());
        editor_.setText(IString(edit.text));
        editor_.setCursorPosition(static_cast<unsigned long>(edit.cursor));
    }

    IMultiLineEdit& editor_;
    std::unique_ptr<Fl_Text_Buffer> buffer_;
    bool copying_ = false;
};

}  // namespace

std::unique_ptr<View> makeEditorView(IMultiLineEdit& editor, const IRectangle& place) {
    return std::make_unique<EditorView>(editor, place);
}
