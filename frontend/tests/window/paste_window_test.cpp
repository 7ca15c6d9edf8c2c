// Large pastes into kvfront's Autoexec editor and Name entry, offered in chunks by xclip and xsel
// as they hold the clipboard, with real keys: each replaces the selected text, whole.
#include "livekvfront.h"
#include "ocl/application.h"
#include "ocl/multilineedit.h"
#include "ocl/textcontrols.h"
#include "windowids.h"
#include "xsession.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr int kProgramPage = 0, kAutoexecPage = 6;

class PasteWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

std::string echoLines(int count, const char* lineBreak) {
    std::string text;
    for (int line = 1; line <= count; ++line) text += "echo line " + std::to_string(line) + lineBreak;
    return text + "echo end";
}

std::string textOf(const IWindow& control) {
    if (const auto* editor = dynamic_cast<const IMultiLineEdit*>(&control)) return editor->text().str();
    return dynamic_cast<const IEntryField&>(control).text().str();
}

// Waits, while the window works, for the text; says where it parts from it when it does not come.
testing::AssertionResult comesToHold(const IWindow& control, const std::string& expected) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (textOf(control) != expected && std::chrono::steady_clock::now() < end) {
        Fl::wait(0.05);
        ICurrentApplication::current().processMessages();
    }
    const std::string shown = textOf(control);
    if (shown == expected) return testing::AssertionSuccess();
    const auto parted = std::mismatch(shown.begin(), shown.end(), expected.begin(), expected.end());
    return testing::AssertionFailure() << "holds " << shown.size() << " of " << expected.size()
                                       << " bytes, parting at " << parted.first - shown.begin();
}

TEST_F(PasteWindow, ALargePasteArrivesWholeInTheAutoexecEditorAndTheNameEntry) {
    const struct {
        const char* name;
        ClipboardOwner::Program program;
        int lines;  // about 13 bytes each
        int page;
        unsigned long control;
        const char* lineBreak;  // as the control holds it
    } cases[] = {
        {"xclip, 1.1 MB, Autoexec editor", ClipboardOwner::Program::xclip, 85000, kAutoexecPage,
         kvid::autoexecEditor, "\r\n"},
        {"xsel, 300 kB, Name entry", ClipboardOwner::Program::xsel, 24000, kProgramPage, kvid::nameEntry,
         "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LiveKvfront kvfront;
        const std::string copied = echoLines(c.lines, "\n");
        const ClipboardOwner owner(c.program, ClipboardOwner::Selection::clipboard, copied);
        kvfront.turnTo(c.page);
        kvfront.clickOn(kvfront.window(c.control));
        kvfront.key("ctrl+End");
        kvfront.key("ctrl+shift+Home");
        kvfront.key("ctrl+v");
        EXPECT_TRUE(comesToHold(kvfront.window(c.control), echoLines(c.lines, c.lineBreak)));
    }
}

}  // namespace
