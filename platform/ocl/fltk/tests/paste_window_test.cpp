// Pastes into the text controls of the real window, the copied text offered by xclip and xsel,
// which send a large text in pieces: each paste arrives whole, or is refused with a message
// that says why and changes nothing.
#include "windowtest.h"

#include <chrono>
#include <functional>
#include <optional>

namespace {

using Program = ClipboardOwner::Program;
using Selection = ClipboardOwner::Selection;

// Message boxes are told here instead of shown, and answered at once.
class RecordingBackend : public FltkBackend {
public:
    // Returns 1 at once, so a refused paste never leaves the test waiting on a box that someone
    // would have to answer.
    unsigned long runMessageBox(const IMessageBoxRequest& request) override {
        messages.push_back(request.title.str() + ": " + request.text.str());
        return 1;
    }
    // Each entry reads "title: text", which is the form the refusal test compares whole.
    std::vector<std::string> messages;
};

class PasteWindow : public WindowTest {
protected:
    // WindowTest builds its backend through this override. messages() depends on it when it casts
    // backend_ back to RecordingBackend.
    std::unique_ptr<FltkBackend> makeBackend() override { return std::make_unique<RecordingBackend>(); }
    const std::vector<std::string>& messages() const {
        return static_cast<RecordingBackend&>(*backend_).messages;
    }
    // Waits, while the window works, until the condition holds.
    bool waitUntil(const std::function<bool()>& condition) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Fl::wait(0.05);
            ICurrentApplication::current().processMessages();
        }
        return true;
    }
};

enum class Target { editor, name, spin, program };
enum class Gesture { ctrlV, shiftInsert, middleClick };

struct Control {
    IWindow& window;
    std::function<std::string()> text;
    std::function<void()> empty;
};

// The lambdas hold the control by reference, so a Control is only usable while ui lives. The throw
// is reached only for a value outside the enum.
Control control(TestFrame& ui, Target target) {
    const auto of = [](auto& shown) {
        return Control{shown, [&shown] { return shown.text().str(); }, [&shown] { shown.setText(""); }};
    };
    switch (target) {
    case Target::editor: return of(ui.editor);
    case Target::name: return of(ui.nameEntry);
    case Target::spin: return of(ui.memory);
    case Target::program: return of(ui.programEntry);
    }
    throw std::logic_error("no such control");
}

// That many bytes of lines "echo line 1" on, LF after each; a line break cut at the end is a
// '.', since a one-line field drops line breaks and blanks at a paste's end.
std::string echoLines(std::size_t bytes) {
    std::string text;
    for (int line = 1; text.size() < bytes; ++line) text += "echo line " + std::to_string(line) + "\n";
    text.resize(bytes);
    if (!text.empty() && text.back() == '\n') text.back() = '.';
    return text;
}

// The editor keeps its core text with CR LF breaks, so each LF in the copied text is expected back
// as CR LF.
std::string withCrLf(const std::string& text) {
    std::string kept;
    for (const char c : text) kept += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return kept;
}

// Where two long texts part, so that a failure does not print megabytes.
std::string difference(const std::string& shown, const std::string& expected) {
    // at ends as the length of the common prefix. The min keeps the tail slice within a shown text
    // shorter than 20 bytes.
    std::size_t at = 0;
    while (at < shown.size() && at < expected.size() && shown[at] == expected[at]) ++at;
    return "sizes " + std::to_string(shown.size()) + " and " + std::to_string(expected.size()) +
           ", first difference at " + std::to_string(at) + ", shown ends \"" +
           shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 20)) + "\"";
}

// Near the widget's upper-left corner, where the click before it put the cursor.
void askToPaste(XInput& input, const Fl_Widget& widget, Gesture gesture) {
    // The +8 offsets match the clickOn(…, 8, 8) that placed the cursor. A middle click, button 2,
    // pastes the primary selection under X, which is why those cases own kPrimary.
    const std::string x = std::to_string(widget.x() + 8), y = std::to_string(widget.y() + 8);
    switch (gesture) {
    case Gesture::ctrlV: input.key("ctrl+v"); break;
    case Gesture::shiftInsert: input.key("shift+Insert"); break;
    case Gesture::middleClick: input.xdotool({"mousemove", "--window", "%w", x, y, "click", "2"}); break;
    }
}

constexpr Selection kClipboard = Selection::clipboard, kPrimary = Selection::primary;

TEST_F(PasteWindow, APasteArrivesWholeInEveryTextControlByEveryGesture) {
    const struct {
        const char* name;
        Program program;
        Selection selection;
        std::size_t bytes;
        Target target;
        Gesture gesture;
    } cases[] = {
        {"xsel, 300 kB, editor, Ctrl+V", Program::xsel, kClipboard, 300000, Target::editor,
         Gesture::ctrlV},
        {"xclip, 1.1 MB, editor, Ctrl+V", Program::xclip, kClipboard, 1100000, Target::editor,
         Gesture::ctrlV},
        {"xclip, one piece, editor, Shift+Insert", Program::xclip, kClipboard, 40, Target::editor,
         Gesture::shiftInsert},
        {"xsel, primary, 300 kB, editor, middle click", Program::xsel, kPrimary, 300000, Target::editor,
         Gesture::middleClick},
        {"xsel, 300 kB, name entry, Ctrl+V", Program::xsel, kClipboard, 300000, Target::name,
         Gesture::ctrlV},
        {"xclip, 1.1 MB, name entry, Shift+Insert", Program::xclip, kClipboard, 1100000, Target::name,
         Gesture::shiftInsert},
        {"xclip, one piece, name entry, Ctrl+V", Program::xclip, kClipboard, 40, Target::name,
         Gesture::ctrlV},
        {"xclip, primary, 1.1 MB, name entry, middle click", Program::xclip, kPrimary, 1100000, Target::name,
         Gesture::middleClick},
        {"xsel, 300 kB, spin button, Ctrl+V", Program::xsel, kClipboard, 300000, Target::spin,
         Gesture::ctrlV},
    };
    // Each case empties the control, clicks into it, then pastes and polls until the whole text
    // has arrived. The owner object exists only for this one case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string copied = echoLines(c.bytes);
        // Only the editor turns LF into CR LF; the one-line fields and the spin button are
        // expected to hold the copied bytes as they are.
        const std::string expected = c.target == Target::editor ? withCrLf(copied) : copied;
        const ClipboardOwner owner(c.program, c.selection, copied);
        const Control pasted = control(*ui_, c.target);
        pasted.empty();
        clickOn(pasted.window, 8, 8);
        askToPaste(*input_, widget(pasted.window), c.gesture);
        EXPECT_TRUE(waitUntil([&] { return pasted.text() == expected; }))
            << difference(pasted.text(), expected);
        // An empty list means no message box was asked for: nothing was refused along the way.
        EXPECT_EQ(messages(), std::vector<std::string>{});
    }
}

// The window holds the clipboard itself: it hands the text over without asking the X server.
TEST_F(PasteWindow, ATextCopiedInTheWindowItselfPastesAtOnce) {
    // The editor starts with "[sdl]\r\nfullscreen=false\r\n", as TestFrame sets it. The entry
    // field is expected to keep the inner break as LF and drop the trailing one.
    clickOn(ui_->editor, 8, 8);
    input_->key("ctrl+a");
    input_->key("ctrl+c");
    ui_->nameEntry.setText("");
    clickOn(ui_->nameEntry, 8, 8);
    input_->key("ctrl+v");
    // There is no waitUntil here: with the clipboard owned by the window itself, the text is
    // expected to be in place once the key has been sent.
    EXPECT_EQ(ui_->nameEntry.text().str(), "[sdl]\nfullscreen=false");
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

// (16u << 20) + 1 is 16 777 217 bytes, one byte more than 16 MiB. The 100-character limit is the
// one TestFrame gives programEntry with setLimit(100), so 120 bytes go past it. The silent owner
// takes no text at all.
TEST_F(PasteWindow, APasteThatCannotArriveWholeIsRefusedWithAMessage) {
    const struct {
        const char* name;
        Program program;
        std::size_t bytes;
        Target target;
        const char* message;
    } cases[] = {
        {"the owner never answers", Program::silent, 0, Target::editor,
         "Paste: Nothing was pasted: the program that holds the copied text sent nothing for 10 seconds."},
        {"larger than a paste takes", Program::xclip, (16u << 20) + 1, Target::editor,
         "Paste: Nothing was pasted: the copied text is larger than 16 MiB, the most a paste takes."},
        {"beyond the field's limit", Program::xsel, 120, Target::program,
         "Paste: Nothing was pasted: this field takes at most 100 characters, and with the copied text "
         "it would hold 120."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Control refused = control(*ui_, c.target);
        const std::string before = refused.text();
        const ClipboardOwner owner(c.program, kClipboard, echoLines(c.bytes));
        // Messages pile up across cases, so the wait looks for a count above the one taken here
        // rather than for any message.
        const std::size_t shown = messages().size();
        clickOn(refused.window, 8, 8);
        input_->key("ctrl+v");
        // ASSERT, because without a new message back() would compare an earlier case's message.
        ASSERT_TRUE(waitUntil([&] { return messages().size() > shown; }));
        EXPECT_EQ(messages().back(), c.message);
        // Lets any late event reach the control, so the comparison shows that the refusal really
        // left the text untouched.
        XInput::settle();
        EXPECT_TRUE(refused.text() == before) << difference(refused.text(), before);
    }
}

}  // namespace
