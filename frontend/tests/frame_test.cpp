// The frame: its place, notebook and buttons, pages built once, "Save as default", ending.
#include "frontfixture.h"
#include "ocl/application.h"
#include "ocl/buttons.h"
#include "ocl/listbox.h"
#include "ocl/multilineedit.h"
#include "ocl/notebook.h"
#include "ocl/textcontrols.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Page = kvguiImpl::Page;

// Records each notification id it receives in the shared log, so a test can see which
// notifications were sent.
class LoggingObserver : public IObserver {
public:
    explicit LoggingObserver(std::vector<std::string>& log) : log_(log) {}
    IObserver& dispatchNotificationEvent(const INotificationEvent& event) override {
        log_.emplace_back(event.notificationId());
        return *this;
    }

private:
    // A reference to the test's vector, which must outlive the observer.
    std::vector<std::string>& log_;
};

TEST(Frame, OpensAtItsPlaceWithNinePagesAndTheButtonsInReadingOrder) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    kvgui& frame = front.frame();
    // The frame opens at this fixed rectangle with this title, with a dialog border and no
    // maximize button.
    EXPECT_EQ(frame.rect(), IRectangle(75, 8, 578, 601));
    EXPECT_EQ(frame.title().str(), "Kavrun Gui");
    EXPECT_TRUE(frame.style().contains(IFrameWindow::dialogBorder));
    EXPECT_FALSE(frame.style().contains(IFrameWindow::maximizeButton));
    EXPECT_EQ(kvgui::defaultId(), 15000u);
    EXPECT_EQ(front.control<INotebook>(kvid::notebook).id(), 15002u);

    std::vector<std::string> tabs;
    // Tab texts in notebook order; the Program page is on top at start.
    for (const IVBNotebookPage* page : front.impl().notebook().pages()) tabs.push_back(page->tabText().str());
    EXPECT_EQ(tabs, (std::vector<std::string>{"Program", "Imp. Exp.", "Mount", "System", "Sound", "Config",
                                              "Autoexec", "Rexx", "Settings"}));
    EXPECT_EQ(front.impl().notebook().topPage(), &front.impl().page(Page::program));

    // Each button's left x paired with its text; sorting by x gives the left-to-right order
    // regardless of how the buttons were created.
    std::vector<std::pair<long, std::string>> buttons;
    for (unsigned long offset : {kvid::loadButton, kvid::saveButton, kvid::exitButton, kvid::runButton}) {
        const auto& button = front.control<IPushButton>(offset);
        buttons.emplace_back(button.rect().topLeft().x, button.text().str());
    }
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::pair<long, std::string>>{
                           {68, "Load"}, {197, "Save"}, {326, "Run"}, {455, "Exit"}}));
}

TEST(Frame, ASecondReadyShowsTheSameFrame) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    front.frame().hide();
    // Calling initializePart again on a hidden frame shows it again.
    front.mainPart()->initializePart();
    EXPECT_TRUE(front.frame().isVisible());
    const auto& windows = ICurrentApplication::current().windows();
    // Only one window carries the frame's id, so the second call reused the frame instead of
    // building another.
    EXPECT_EQ(
        std::count_if(windows.begin(), windows.end(), [](IWindow* w) { return w->id() == kvid::frame; }), 1);
}

// Only a library with another handle refreshes the resources and tells the frame's observers.
TEST(Frame, ResourceLibraryChangeIsToldOnlyForAnotherLibrary) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    std::vector<std::string> heard;
    LoggingObserver observer(heard);
    observer.handleNotificationsFor(front.frame(), kvgui::resourceLibraryId);
    // An empty name sends no notification.
    front.frame().setResourceLibrary("");
    EXPECT_TRUE(heard.empty());
    front.frame().setResourceLibrary("pictures.dll");
    // The same library given a second time, as an IDynamicLinkLibrary, sends nothing, so only the
    // first change is heard.
    front.frame().setResourceLibrary(IDynamicLinkLibrary("pictures.dll"));
    EXPECT_EQ(heard, std::vector<std::string>{"kvgui::resourceLibraryId"});
    EXPECT_EQ(front.frame().resourceLibrary().name(), IString("pictures.dll"));
}

// The start-up parse of the mount section needs the page's list, so it builds the page.
TEST(Frame, APageIsBuiltOnceAndTurningKeepsIt) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    // start already built the mount page, so its window exists before the page is first turned to.
    IWindow* built = front.impl().page(Page::mount).window();
    ASSERT_NE(built, nullptr);
    front.turnTo(Page::mount);
    front.turnTo(Page::program);
    front.turnTo(Page::mount);
    // Turning away and back keeps the same window: the page is not rebuilt.
    EXPECT_EQ(front.impl().page(Page::mount).window(), built);
    // The list still holds the single entry start placed in it.
    EXPECT_EQ(front.control<IListBox>(kvid::mountList).count(), 1u);
}

TEST(Frame, ControlsOfAPageNotOnTopCannotBeReached) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    auto& save = front.control<IPushButton>(kvid::configSaveButton);
    // The Config page is not on top, so the driver cannot click its button.
    EXPECT_FALSE(front.driver.click(save));
    front.turnTo(Page::config);
    EXPECT_TRUE(front.driver.click(save));
}

// Each text page's "Save as default" writes its editor into its template, CR LF for every break (a
// lone CR too) and a final 0x1A; the template keeps its permissions. A template the user may not
// write stays as it is.
TEST(SaveAsDefault, WritesEachPagesTextIntoItsTemplateUnlessReadOnly) {
    const struct {
        const char* name;
        Page page;
        unsigned long editor, button;
        const char* file;
    } cases[] = {
        {"Config", Page::config, kvid::configEditor, kvid::configSaveButton, "conf.def"},
        {"Autoexec", Page::autoexec, kvid::autoexecEditor, kvid::autoexecSaveButton, "bat.def"},
        {"Rexx", Page::rexx, kvid::rexxEditor, kvid::rexxSaveButton, "cmd.def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEnd front({.location = "/opt/kv"});
        front.start();
        front.turnTo(c.page);
        const auto templatePath = front.work() / c.file;
        // Set to a known mode first so the check below can show the save kept it.
        std::filesystem::permissions(templatePath, std::filesystem::perms(0644));
        front.control<IMultiLineEdit>(c.editor).setText("/* one */\r\ntwo\rthree");
        ASSERT_TRUE(front.driver.click(front.control(c.button)));
        // CR LF for the existing break, CR LF in place of the lone CR, and a final 0x1A.
        EXPECT_EQ(testsupport::readFile(templatePath), "/* one */\r\ntwo\r\nthree\x1a");
        EXPECT_EQ(std::filesystem::status(templatePath).permissions(), std::filesystem::perms(0644));
        EXPECT_TRUE(front.messageTexts().empty());

        // Read-only now: the click reports the failure and the template keeps the previous text.
        std::filesystem::permissions(templatePath, std::filesystem::perms(0444));
        front.control<IMultiLineEdit>(c.editor).setText("changed");
        ASSERT_TRUE(front.driver.click(front.control(c.button)));
        // The message names the template by file name only, not by its full path.
        const std::string told = "Can't write file\n" + std::string(c.file) + ": Permission denied";
        EXPECT_EQ(front.messageTexts(), std::vector<std::string>{told});
        EXPECT_EQ(testsupport::readFile(templatePath), "/* one */\r\ntwo\r\nthree\x1a");
    }
}

TEST(SaveAsDefault, AnEmptyEditorWritesNothingAndAFailedWriteLeavesTheTemplateWhole) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    front.turnTo(Page::rexx);
    const std::string before = testsupport::readFile(front.work() / "cmd.def");
    // An empty editor leaves the template's bytes as they were and shows no message.
    front.control<IMultiLineEdit>(kvid::rexxEditor).setText("");
    ASSERT_TRUE(front.driver.click(front.control(kvid::rexxSaveButton)));
    EXPECT_EQ(testsupport::readFile(front.work() / "cmd.def"), before);
    EXPECT_TRUE(front.messageTexts().empty());

    front.turnTo(Page::config);
    std::filesystem::remove(front.work() / "conf.def");
    // A folder with a file inside stands where the template was.
    std::filesystem::create_directory(front.work() / "conf.def");  // the rename cannot replace it
    testsupport::writeFile(front.work() / "conf.def" / "kept", "old");
    ASSERT_TRUE(front.driver.click(front.control(kvid::configSaveButton)));
    EXPECT_EQ(front.messageTexts(),
              std::vector<std::string>{"Can't write file\nconf.def: not a regular file"});
    EXPECT_EQ(testsupport::readFile(front.work() / "conf.def" / "kept"), "old");
    std::size_t leftOver = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(front.work())) ++leftOver;
    // The three templates and the profile: the failed save removed the file it had been writing.
    EXPECT_EQ(leftOver, 4u);  // three templates and the profile, no private file left behind
}

TEST(Ending, ExitEndsTheProcessAtOnceWithStatusZero) {
    // The threadsafe style runs the statement in a freshly started copy of the test program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FrontEnd front({.location = "/opt/kv"});
            front.start();
            front.driver.click(front.control(kvid::exitButton));
            std::exit(3);  // not reached
        },
        testing::ExitedWithCode(0), "");
}

TEST(Ending, ClosingTheFrameHidesItAndEndsTheLoop) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    // Closing the frame ends the application loop and hides the frame.
    front.driver.closeFrame(front.frame());
    EXPECT_TRUE(ICurrentApplication::current().isLoopEnded());
    EXPECT_FALSE(front.frame().isVisible());
}

}  // namespace
