// Acts on the headless core as a user would, and answers modal dialogs from queued answers.
// While it lives it is the application's display backend. It starts only on a clean core (no
// message waiting) and never drops what the program posted before it.
//
// A user's action moves the focus first, as a real click or key press does: clicking a
// button or check box, typing into a field, spin button or editor, spinning, selecting a
// list line, turning a notebook page (the notebook takes the focus). An action the control
// refuses (disabled, not showing, read-only, limit reached) changes nothing further and
// returns false. A control shows when it and its parents are visible and each notebook on the
// way has its page on top. After each action the posted messages run, as in the real loop;
// pump() runs those that the program's own changes posted. Asking a control for an action it
// has not (typing into a button) is a test error.
//
// Dialogs: a file dialog takes the next queued file-dialog answer, a question the next
// queued message-box answer; with none queued they are cancelled (No) and counted as
// unanswered. Information messages are acknowledged on their own; a queued OK at the front
// of the queue is used up by them.
#pragma once

#include "ocl/backend.h"
#include "ocl/dialogs.h"
#include "ocl/window.h"

#include <chrono>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class IFrameWindow;
class INotebook;
class IVBNotebookPage;
class IListBox;
class ITextSpinButton;

class TestDriver : public IDisplayBackend {
public:
    TestDriver();
    ~TestDriver() override;
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    // Acting.
    bool click(IWindow& control);
    bool typeInto(IWindow& control, std::string_view keys);  // '\n' in an editor: line break
    bool replaceText(IWindow& control, std::string_view keys);  // empties first, then types
    bool moveFocusTo(IWindow& window);
    bool spinUp(ITextSpinButton& spinButton, unsigned times = 1);
    bool spinDown(ITextSpinButton& spinButton, unsigned times = 1);
    bool selectLine(IListBox& list, unsigned long index);
    bool turnTo(INotebook& notebook, IVBNotebookPage& page);
    void closeFrame(IFrameWindow& frame);  // through the system menu
    void pump();                           // runs posted messages until none is left
    // Waits up to the timeout for a message that another thread posts, then runs the messages;
    // false when none came.
    bool waitForPostFromAnyThread(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Answers for the next dialogs.
    void answerFileDialog(std::string_view path);
    void cancelFileDialog();
    void answerMessageBox(IMessageBox::Response response);

    // What was shown.
    const std::vector<IMessageBoxRequest>& messages() const { return messages_; }
    const std::vector<IFileDialogRequest>& fileDialogs() const { return fileDialogs_; }
    std::size_t unansweredDialogs() const { return unanswered_; }
    std::size_t unusedAnswers() const { return fileAnswers_.size() + boxAnswers_.size(); }

    // The live window with that id, of the class asked for.
    template <class T = IWindow>
    T& find(unsigned long id) const {
        auto* window = dynamic_cast<T*>(findWindow(id));
        if (!window) throw std::invalid_argument("no window of that class with id " + std::to_string(id));
        return *window;
    }

    // Backend.
    IFileDialogAnswer runFileDialog(const IFileDialogRequest& request) override;
    unsigned long runMessageBox(const IMessageBoxRequest& request) override;
    bool waitForInput() override { return false; }

private:
    static IWindow* findWindow(unsigned long id);
    bool spin(ITextSpinButton& spinButton, unsigned times, bool up);
    bool settle(bool acted);

    IDisplayBackend* previous_;
    std::deque<IFileDialogAnswer> fileAnswers_;
    std::deque<unsigned long> boxAnswers_;
    std::vector<IMessageBoxRequest> messages_;
    std::vector<IFileDialogRequest> fileDialogs_;
    std::size_t unanswered_ = 0;
};
