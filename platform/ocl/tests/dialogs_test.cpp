/*
 * Tests the modal file dialog and the message box through `TestDriver`, which holds queued answers
 * and records each request shown. The fixture builds a frame with a push button inside it. It logs
 * the frame's enable, the button's focus and the dialog's OK into one shared log, so the tests can
 * check the order of events around a modal showing.
 */
#include "ocl/application.h"
#include "ocl/buttons.h"
#include "ocl/dialogs.h"
#include "ocl/frame.h"
#include "ocl/iexception.h"
#include "ocl/testdriver.h"

#include "testparts.h"

#include <gtest/gtest.h>

namespace {

struct DialogTest : testing::Test {
    DialogTest() {
        frame.enableNotification();
        button.enableNotification();
        dialog.enableNotification();
        frameLog.handleNotificationsFor(frame, IWindow::enableId);
        buttonLog.handleNotificationsFor(button, IWindow::focusId);
        okLog.handleNotificationsFor(dialog, IVBFileDialog::pressedOkId);
    }
    TestDriver driver;
    std::vector<std::string> log;
    IFrameWindow frame{15001, nullptr, nullptr, IRectangle(), IFrameWindow::defaultStyle(), "Kavrun Gui"};
    IPushButton button{15155, &frame, &frame};
    IVBFileDialog dialog{&frame};
    LoggingObserver frameLog{"frame", log}, buttonLog{"button", log}, okLog{"dialog", log};
};

TEST_F(DialogTest, FileDialogDisablesAndEnablesItsOwnerBeforeTheOk) {
    button.setFocus();
    log.clear();
    dialog.setFileName("*.cmd").setTitle("Save cmd file").setOKButtonText("Save");
    driver.answerFileDialog("/home/u/game.cmd");
    // The logged order shows that showing modally disables the owner, drops the button's focus,
    // re-enables the owner and restores focus. Only after that does the OK notification arrive.
    dialog.showModally();
    EXPECT_EQ(log, (std::vector<std::string>{"frame:IWindow::enable=0", "button:IWindow::focus=0",
                                             "frame:IWindow::enable=1", "button:IWindow::focus=1",
                                             "dialog:IVBFileDialog::pressedOkId"}));
    ASSERT_EQ(driver.fileDialogs().size(), 1u);
    const IFileDialogRequest& shown = driver.fileDialogs()[0];
    EXPECT_EQ(shown.title.str(), "Save cmd file");
    EXPECT_EQ(shown.fileName.str(), "*.cmd");
    EXPECT_EQ(shown.okButtonText.str(), "Save");
    // After OK, both the chosen name and the next initial name are the selected path.
    EXPECT_EQ(dialog.fileName(0).str(), "/home/u/game.cmd");
    EXPECT_EQ(dialog.initialFileName().str(), "/home/u/game.cmd");
}

// The file name raises before any choice and after a cancel. A cancel logs only the owner's
// disable and enable, with no OK.
TEST_F(DialogTest, FileNameRaisesUntilSomethingIsChosenAndCancelSendsNothing) {
    EXPECT_THROW(dialog.fileName(), IException);
    driver.cancelFileDialog();
    dialog.showModally();
    EXPECT_THROW(dialog.fileName(), IException);
    EXPECT_EQ(log, (std::vector<std::string>{"frame:IWindow::enable=0", "frame:IWindow::enable=1"}));
    dialog.showModally();  // nothing queued: cancelled and counted
    EXPECT_EQ(driver.unansweredDialogs(), 1u);
}

// Each row sets these names in turn ("ok:" a choice made with OK) and shows the dialog.
TEST_F(DialogTest, APatternStaysTheFilterWhileTheNameIsAFile) {
    // In each row, a name with a wildcard becomes the filter and a plain path leaves the filter as
    // it was. An empty name clears the filter, and a dialog that never had a pattern shows an
    // empty filter. For example, in "new pattern" "*.*" is replaced by "*.iso", while in "emptied,
    // then a path" the filter stays empty.
    const struct {
        const char* name;
        std::vector<std::string> names;
        const char* filter;
    } cases[] = {
        {"pattern", {"*.cmd"}, "*.cmd"},
        {"remembered path", {"*.exe;*.com", "/g/doom.exe"}, "*.exe;*.com"},
        {"chosen with OK", {"*.cmd", "ok:/g/keen.cmd"}, "*.cmd"},
        {"chosen twice", {"*.cmd", "ok:/g/keen.cmd", "ok:/g/maze.cmd"}, "*.cmd"},
        {"new pattern", {"*.*", "/g/x", "*.iso"}, "*.iso"},
        {"emptied", {"*.conf", ""}, ""},
        {"emptied, then a path", {"*.conf", "", "/g/doom.conf"}, ""},
        {"never a pattern", {"/g/doom.exe"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog per row keeps one row's filter from carrying into the next.
        IVBFileDialog shown{&frame};
        for (const std::string& name : c.names) {
            if (!name.starts_with("ok:")) {
                shown.setFileName(IString(name));
                continue;
            }
            driver.answerFileDialog(name.substr(3));
            shown.showModally();
        }
        // The final cancelled showing adds one more request, whose filter is the one checked.
        driver.cancelFileDialog();
        shown.showModally();
        EXPECT_EQ(driver.fileDialogs().back().filter.str(), c.filter);
    }
}

// The enable handler switches to save-as while the first showing is under way, but only the second
// request carries it.
TEST_F(DialogTest, ModeSetWhileOpeningCountsAtTheNextShowing) {
    FunctionConnection toSaveAs([&](const INotificationEvent&) { dialog.setSaveAsDialog(); });
    toSaveAs.handleNotificationsFor(frame, IWindow::enableId);
    driver.cancelFileDialog();
    driver.cancelFileDialog();
    dialog.showModally();
    dialog.showModally();
    ASSERT_EQ(driver.fileDialogs().size(), 2u);
    EXPECT_FALSE(driver.fileDialogs()[0].saveAs);
    EXPECT_TRUE(driver.fileDialogs()[1].saveAs);
}

TEST_F(DialogTest, MessageBoxDisablesEvenAHiddenOwnerAndAnswersYesOrNo) {
    ASSERT_FALSE(frame.isVisible());
    IMessageBox box(&frame);
    box.setTitle("KavrunGui");
    driver.answerMessageBox(IMessageBox::yes);
    // The information box returns ok even though a yes is queued, and the yes is left for the
    // question that follows.
    EXPECT_EQ(box.show("bat.def not found, put it in the same dir", IMessageBox::information), IMessageBox::ok);
    EXPECT_EQ(box.show("Overwrite existing file?", IMessageBox::yesNoButton | IMessageBox::questionIcon),
              IMessageBox::yes);
    driver.answerMessageBox(IMessageBox::ok);  // closed some other way
    driver.answerMessageBox(IMessageBox::ok);  // used up by the information message
    // A queued ok given to a yes/no question reads as no.
    EXPECT_EQ(box.show("Overwrite existing file?", IMessageBox::yesNoButton), IMessageBox::no);
    EXPECT_EQ(box.show("Can't open file", IMessageBox::information), IMessageBox::ok);
    EXPECT_EQ(box.show("Overwrite existing file?", IMessageBox::yesNoButton), IMessageBox::no);
    // Only the last question found no answer left, and every queued answer was used.
    EXPECT_EQ(driver.unansweredDialogs(), 1u);
    EXPECT_EQ(driver.unusedAnswers(), 0u);

    ASSERT_EQ(driver.messages().size(), 5u);
    EXPECT_EQ(driver.messages()[0].title.str(), "KavrunGui");
    EXPECT_FALSE(driver.messages()[0].question);
    EXPECT_TRUE(driver.messages()[1].question);
    // Each of the five messages disabled the frame even though it was never shown, and the frame
    // ends enabled.
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame:IWindow::enable=0"), 5);
    EXPECT_TRUE(frame.isEnabled());
}

TEST(DialogsWithoutDisplay, FileDialogIsCancelledAndQuestionAnsweredNo) {
    // With no display backend, the file dialog ends as cancelled and a yes/no question returns no.
    ICurrentApplication::current().setBackend(nullptr);
    IVBFileDialog dialog;
    dialog.showModally();
    EXPECT_THROW(dialog.fileName(), IException);
    IMessageBox box(nullptr);
    EXPECT_EQ(box.show("?", IMessageBox::yesNoButton), IMessageBox::no);
}

}  // namespace
