/*
 * A test driver takes the place of the application's backend for its lifetime and acts on windows
 * as a user would. Each action requires the control to be showing and enabled within enabled
 * parents. It then focuses the control, changes it through its public methods and pumps posted
 * messages, so that results are visible when the call returns. The return value tells whether the
 * action happened. File dialogs and message boxes are answered from queues filled beforehand,
 * while requests are recorded along with a count of unanswered ones.
 */
#include "ocl/testdriver.h"

#include "ocl/application.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/listbox.h"
#include "ocl/multilineedit.h"
#include "ocl/notebook.h"
#include "ocl/spinbutton.h"

#include <string>

namespace {

ICurrentApplication& app() { return ICurrentApplication::current(); }

// A user reaches a window that is showing and enabled, within enabled parents.
bool isReachable(const IWindow& window) {
    if (!window.isShowing()) return false;
    // Walks from the window up through its parents, so a disabled ancestor also blocks it.
    for (const IWindow* w = &window; w; w = w->parent())
        if (!w->isEnabled()) return false;
    return true;
}

bool focusForUser(IWindow& window) {
    if (!isReachable(window)) return false;
    window.setFocus();
    return true;
}

// A limit of 0 means no limit.
bool isFull(const IString& text, unsigned long limit) { return limit != 0 && text.length() >= limit; }

// Entry fields and spin buttons take each key at the end of their text.
template <class Field>
void typeKey(Field& field, char key) {
    // A read-only or full field drops the key without an error.
    if (field.isReadOnly() || isFull(field.text(), field.limit())) return;
    field.setText(field.text() + IString(std::string(1, key)));
}

void typeKey(IMultiLineEdit& editor, char key) {
    // A typed newline becomes "\r\n", the editor's break, and the cursor moves past every inserted
    // byte.
    const std::string typed = key == '\n' ? std::string("\r\n") : std::string(1, key);
    std::string text = editor.text().str();
    const unsigned long cursor = editor.cursorPosition();
    text.insert(cursor, typed);
    editor.setText(IString(std::move(text)));
    editor.setCursorPosition(cursor + static_cast<unsigned long>(typed.size()));
}

void requireTextWindow(IWindow& control) {
    // Only these three kinds accept typing; any other control throws before the focus changes.
    if (!dynamic_cast<IEntryField*>(&control) && !dynamic_cast<IBaseSpinButton*>(&control) &&
        !dynamic_cast<IMultiLineEdit*>(&control))
        throw std::invalid_argument("typing needs an entry field, a spin button or an editor");
}

// Runs the action on the control as its own class.
template <class Action>
void onTextWindow(IWindow& control, Action action) {
    // The entry field is tried first, then the spin button, then the editor, so the first matching
    // kind wins.
    if (auto* field = dynamic_cast<IEntryField*>(&control))
        action(*field);
    else if (auto* spinButton = dynamic_cast<IBaseSpinButton*>(&control))
        action(*spinButton);
    else if (auto* editor = dynamic_cast<IMultiLineEdit*>(&control))
        action(*editor);
}

bool isEditable(IWindow& control) {
    if (auto* field = dynamic_cast<IEntryField*>(&control)) return !field->isReadOnly();
    if (auto* spinButton = dynamic_cast<IBaseSpinButton*>(&control)) return !spinButton->isReadOnly();
    // Editors have no read-only check here and always count as editable.
    return true;
}

}  // namespace

TestDriver::TestDriver() : previous_(app().backend()) {
    // Messages already queued would run during this driver's pumps, so they are refused up front.
    if (app().hasMessages()) throw std::logic_error("messages are waiting from before the test driver");
    app().setBackend(this);
}

TestDriver::~TestDriver() {
    // Restores the earlier backend and resets the application.
    app().setBackend(previous_);
    app().reset();
}

IWindow* TestDriver::findWindow(unsigned long id) { return app().windowWithId(id); }

bool TestDriver::click(IWindow& control) {
    auto* button = dynamic_cast<IButton*>(&control);
    auto* settingButton = dynamic_cast<ISettingButton*>(&control);
    // A control of the wrong kind throws, while an unreachable one returns false with nothing
    // changed.
    if (!button && !settingButton) throw std::invalid_argument("clicking needs a button or a check box");
    if (!focusForUser(control)) return false;
    // A check box toggles its selection instead of being clicked.
    if (button)
        button->click();
    else
        settingButton->select(!settingButton->isSelected());
    return settle(true);
}

bool TestDriver::typeInto(IWindow& control, std::string_view keys) {
    requireTextWindow(control);
    if (!focusForUser(control) || !isEditable(control)) return false;
    for (const char key : keys) onTextWindow(control, [key](auto& target) { typeKey(target, key); });
    return settle(true);
}

bool TestDriver::replaceText(IWindow& control, std::string_view keys) {
    requireTextWindow(control);
    if (!focusForUser(control) || !isEditable(control)) return false;
    // The text is cleared through setText before typing, so limits count from an empty text.
    onTextWindow(control, [](auto& target) { target.setText(IString()); });
    for (const char key : keys) onTextWindow(control, [key](auto& target) { typeKey(target, key); });
    return settle(true);
}

bool TestDriver::moveFocusTo(IWindow& window) { return settle(focusForUser(window)); }

bool TestDriver::spin(ITextSpinButton& spinButton, unsigned times, bool up) {
    if (!focusForUser(spinButton)) return false;
    for (unsigned step = 0; step < times; ++step) up ? spinButton.spinUp() : spinButton.spinDown();
    return settle(true);
}

bool TestDriver::spinUp(ITextSpinButton& spinButton, unsigned times) { return spin(spinButton, times, true); }

bool TestDriver::spinDown(ITextSpinButton& spinButton, unsigned times) {
    return spin(spinButton, times, false);
}

bool TestDriver::selectLine(IListBox& list, unsigned long index) {
    if (!focusForUser(list)) return false;
    list.select(index);
    return settle(true);
}

bool TestDriver::turnTo(INotebook& notebook, IVBNotebookPage& page) {
    if (!focusForUser(notebook)) return false;
    notebook.turnToPage(page);
    return settle(true);
}

void TestDriver::closeFrame(IFrameWindow& frame) {
    // Closing works through a posted message, so this pump is what hides the frame and ends the
    // loop.
    frame.close();
    settle(true);
}

// After a user's action the message loop runs what the action posted, as the real loop does.
bool TestDriver::settle(bool acted) {
    // Only actions that happened pump messages.
    if (acted) pump();
    return acted;
}

void TestDriver::pump() { app().processMessages(); }

bool TestDriver::waitForPostFromAnyThread(std::chrono::milliseconds timeout) {
    return app().waitForMessageFromAnyThread(timeout);
}

void TestDriver::answerFileDialog(std::string_view path) { fileAnswers_.push_back({true, IString(path)}); }

void TestDriver::cancelFileDialog() { fileAnswers_.push_back({false, IString()}); }

void TestDriver::answerMessageBox(IMessageBox::Response response) { boxAnswers_.push_back(response); }

IFileDialogAnswer TestDriver::runFileDialog(const IFileDialogRequest& request) {
    fileDialogs_.push_back(request);
    if (fileAnswers_.empty()) {
        ++unanswered_;
        // With no answer queued, the dialog returns a default answer and counts as unanswered.
        return {};
    }
    IFileDialogAnswer answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
}

unsigned long TestDriver::runMessageBox(const IMessageBoxRequest& request) {
    messages_.push_back(request);
    if (!request.question) {
        // An information box needs no answer and always returns ok; a queued ok is consumed so it
        // does not answer a later question.
        if (!boxAnswers_.empty() && boxAnswers_.front() == IMessageBox::ok) boxAnswers_.pop_front();
        return IMessageBox::ok;
    }
    if (boxAnswers_.empty()) {
        ++unanswered_;
        // An unanswered question returns no and is counted.
        return IMessageBox::no;
    }
    const unsigned long answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}
