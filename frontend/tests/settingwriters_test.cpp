// When the System and Sound pages' controls write their keys into the settings text.
#include "settingsfront.h"
#include "ocl/buttons.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks when each kind of settings control writes its key line into the config editor's text. The
// fixture starts a front end, and act turns to a page, runs one user action and pumps the driver.
// Check boxes and entry fields write only once the focus leaves them, and spin buttons write at
// each keystroke or step. Reading a text into the controls writes nothing back, and a value typed
// into the config editor reaches its control when the editor is left.
constexpr unsigned long kXms = 56, kCycles = 61, kMixerRate = 85, kGusDir = 122, kMidiDevice = 127;
constexpr unsigned long kEms = 57, kGusEnable = 108;

// A fresh front end on the System or Sound page of the control it acts on.
struct Writers : ::testing::Test {
    SettingsFront front;
    void act(kvguiImpl::Page page, const std::function<void()>& action) {
        front.turnTo(page);
        action();
        // Pumping lets queued handlers run before the test looks at the text. A value still
        // unchanged afterwards therefore means the control has not written yet.
        front.driver.pump();
    }
    std::optional<std::string> value(const std::string& section, const std::string& key) {
        // The key's value as the frame reads it from the current config text, or nothing if the
        // key is not found.
        return front.frame().valueOfKey(section, key);
    }
};

}  // namespace

TEST_F(Writers, ACheckBoxWritesWhenItLosesTheFocus) {
    act(kvguiImpl::Page::system, [&] { front.driver.click(front.control<ICheckBox>(kXms)); });
    // Still the template value after the click and the pump, because the check box still has the
    // focus.
    EXPECT_EQ(value("[dos]", "xms="), "false");
    front.driver.moveFocusTo(front.control<IWindow>(kEms));
    EXPECT_EQ(value("[dos]", "xms="), "true");
}

TEST_F(Writers, AnEntryFieldWritesItsTextAsTypedWhenLeft) {
    act(kvguiImpl::Page::sound,
        [&] { front.driver.replaceText(front.control<IEntryField>(kGusDir), "C:\\ULTRASND"); });
    // Typing alone writes nothing; the text is written with its letter case kept only once the
    // focus moves.
    EXPECT_EQ(value("[gus]", "ultradir="), "c:\\ultrasnd");
    front.driver.moveFocusTo(front.control<IWindow>(kGusEnable));
    EXPECT_EQ(value("[gus]", "ultradir="), "C:\\ULTRASND");
}

TEST_F(Writers, ASpinButtonWritesAtEveryKeystrokeAndStep) {
    const std::string before = front.configText();
    act(kvguiImpl::Page::system,
        [&] { front.driver.replaceText(front.control<ITextSpinButton>(kCycles), "1"); });
    EXPECT_EQ(value("[cpu]", "cycles="), "1");
    // typeInto appends to the "1" already there, giving 128, and the write happens at the
    // keystroke without any focus change.
    front.driver.typeInto(front.control<ITextSpinButton>(kCycles), "28");
    EXPECT_EQ(value("[cpu]", "cycles="), "128");

    act(kvguiImpl::Page::sound, [&] { front.driver.spinUp(front.control<ITextSpinButton>(kMixerRate)); });
    EXPECT_EQ(value("[mixer]", "rate="), "44100");
    // Only the [mixer] rate= changed; the same key under [gus] keeps 22050.
    EXPECT_EQ(value("[gus]", "rate="), "22050");
    // From "default" round to the last item, the empty text.
    front.driver.spinDown(front.control<ITextSpinButton>(kMidiDevice));
    EXPECT_EQ(value("[midi]", "device="), "");

    std::string expected = before;
    // The expected text is predicted from the starting one. The mixer pair includes the blank line
    // and [midi] so it matches only the rate= line just before [midi].
    for (const auto& [from, to] : {std::pair{"cycles=3000", "cycles=128"},
                                   {"rate=22050\r\n\r\n[midi]", "rate=44100\r\n\r\n[midi]"},
                                   {"device=default", "device="}}) {
        expected.replace(expected.find(from), std::string(from).size(), to);
    }
    EXPECT_EQ(front.configText(), expected);
}

TEST_F(Writers, AMissingSectionGoesAboveAutoexec) {
    std::string text = front.configText();
    const std::size_t gus = text.find("[gus]"), speaker = text.find("[speaker]");
    // Cuts from [gus] up to [speaker], removing the whole [gus] section.
    text.erase(gus, speaker - gus);
    front.impl().configEditor().setText(IString(text));
    act(kvguiImpl::Page::sound, [&] { front.driver.click(front.control<ICheckBox>(kGusEnable)); });
    // The focus leaving the check box is what makes it write.
    front.driver.moveFocusTo(front.control<IWindow>(kGusDir));
    const std::string after = front.configText();
    // The new section lands directly above [autoexec], not at the end.
    EXPECT_NE(after.find("[gus]\r\ngus=true\r\n[autoexec]"), std::string::npos) << after;
}

TEST_F(Writers, AReadSetsTheControlsAndWritesNothingBack) {
    std::string text = front.configText();
    // The reader accepts these spaced and differently cased forms, but a writer would rewrite them
    // in its own form, so the final comparison catches any write-back.
    text.replace(text.find("rate=22050"), 10, "rate = 44100");
    text.replace(text.find("output=surface"), 14, "Output=Overlay");
    front.impl().configEditor().setText(IString(text));
    front.frame().readConfText(text);
    EXPECT_EQ(front.control<ITextSpinButton>(kMixerRate).text().str(), "44100");
    EXPECT_EQ(front.control<ITextSpinButton>(71).text().str(), "Overlay");
    EXPECT_EQ(front.configText(), text);
}

TEST_F(Writers, AValueTypedIntoTheConfigEditorReachesItsControlWhenLeft) {
    act(kvguiImpl::Page::config, [&] {
        IMultiLineEdit& editor = front.impl().configEditor();
        // The cursor goes right after "cycles=3000", which is 11 characters, so typing 5 makes the
        // line cycles=30005.
        editor.setCursorPosition(static_cast<unsigned long>(front.configText().find("cycles=3000") + 11));
        front.driver.typeInto(editor, "5");
    });
    // The control keeps 3000 while the editor still has the focus.
    EXPECT_EQ(front.control<ITextSpinButton>(kCycles).text().str(), "3000");
    front.driver.moveFocusTo(front.impl().notebook());
    EXPECT_EQ(front.control<ITextSpinButton>(kCycles).text().str(), "30005");
}
