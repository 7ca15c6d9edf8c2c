/*
 * Tests window behaviour through observers that write into one shared log. Enable and focus
 * changes are logged only when they really change, a focus loss comes before the gain, clicks go
 * through the test driver, a close is posted to the application loop, and a destroyed window's
 * queued messages are dropped. The fixture builds a frame with two entry fields and a button,
 * switches notification on for all four, and watches focus and enable on the frame and both fields
 * only. A last test uses a TestDriver subclass to see the backend calls of a window's life.
 */
#include "ocl/application.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/testdriver.h"

#include "testparts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct WindowTest : testing::Test {
    WindowTest() {
        for (IWindow* w : std::initializer_list<IWindow*>{&frame, &first, &second, &button}) {
            w->enableNotification();
        }
        // The button gets no logger, so its focus and enable changes never reach the log; only its
        // clicks, through a connection, are seen.
        for (auto [w, observer] : {std::pair<IWindow*, LoggingObserver*>{&frame, &frameLog},
                                   {&first, &firstLog}, {&second, &secondLog}}) {
            observer->handleNotificationsFor(*w, IWindow::focusId);
            observer->handleNotificationsFor(*w, IWindow::enableId);
        }
    }
    // Declared first, the driver exists before any window is built and outlives them all.
    TestDriver driver;
    std::vector<std::string> log;
    // The frame has no parent or owner and starts hidden; the fields and button take it as both,
    // with empty rectangles.
    IFrameWindow frame{15001, nullptr, nullptr, IRectangle(75, 8, 578, 601), IFrameWindow::defaultStyle(), "Test"};
    IEntryField first{15010, &frame, &frame, IRectangle()};
    IEntryField second{15011, &frame, &frame, IRectangle()};
    IPushButton button{15012, &frame, &frame, IRectangle()};
    LoggingObserver frameLog{"frame", log}, firstLog{"first", log}, secondLog{"second", log};
};

TEST_F(WindowTest, EnableNotifiesOnlyARealChangeOfTheOwnFlag) {
    frame.enable();
    frame.disable();
    frame.disable();
    EXPECT_TRUE(first.isEnabled());  // a child keeps its own flag
    frame.enable();
    // The first enable is no change and the second disable repeats the state, so only two entries
    // appear.
    EXPECT_EQ(log, (std::vector<std::string>{"frame:IWindow::enable=0", "frame:IWindow::enable=1"}));
}

TEST_F(WindowTest, FocusMovesLossFirstThenGainAlsoInAHiddenFrame) {
    ASSERT_FALSE(frame.isVisible());
    first.setFocus();
    second.setFocus();
    // Focusing the window that already holds the focus logs nothing, so three entries, not four.
    second.setFocus();
    EXPECT_TRUE(second.hasFocus());
    EXPECT_EQ(log, (std::vector<std::string>{"first:IWindow::focus=1", "first:IWindow::focus=0",
                                             "second:IWindow::focus=1"}));
}

TEST_F(WindowTest, LossActionThatMovesTheFocusOnLeavesNoStaleGain) {
    // On first's loss (data 0) the action moves the focus to the frame before second gains it, so
    // second must end neither focused nor logged.
    FunctionConnection redirect([&](const INotificationEvent& event) {
        if (event.eventData() == 0) frame.setFocus();
    });
    redirect.handleNotificationsFor(first, IWindow::focusId);
    first.setFocus();
    log.clear();
    second.setFocus();
    EXPECT_TRUE(frame.hasFocus());
    EXPECT_EQ(log, (std::vector<std::string>{"first:IWindow::focus=0", "frame:IWindow::focus=1"}));
}

TEST_F(WindowTest, ClickTakesTheFocusFirstSoTheFocusLossActionRunsBeforeTheClick) {
    frame.show();
    FunctionConnection clicked([&](const INotificationEvent&) { log.push_back("click"); });
    clicked.handleNotificationsFor(button, IButton::buttonClickId);
    // Typing into first gives it the focus; that gain is then cleared from the log.
    driver.typeInto(first, "a");
    log.clear();
    // The click takes the focus from first before the click action runs; the button's own gain is
    // unlogged, as nothing watches it.
    EXPECT_TRUE(driver.click(button));
    EXPECT_EQ(log, (std::vector<std::string>{"first:IWindow::focus=0", "click"}));

    log.clear();
    button.disable();
    first.setFocus();
    // A disabled button refuses the click and leaves the focus where it was.
    EXPECT_FALSE(driver.click(button));
    EXPECT_TRUE(first.hasFocus());
    button.enable();
    frame.disable();  // a user cannot reach a control of a disabled frame
    EXPECT_FALSE(driver.click(button));
    // Only first's gain and the frame's disable show; the button's disable and enable have no
    // observer.
    EXPECT_EQ(log, (std::vector<std::string>{"first:IWindow::focus=1", "frame:IWindow::enable=0"}));
}

TEST_F(WindowTest, CloseIsPostedAndEndsTheLoopWhenProcessed) {
    frame.show();
    // close only posts a message: the frame stays visible until run processes it, which also ends
    // the loop.
    frame.close();
    EXPECT_TRUE(frame.isVisible());
    ICurrentApplication::current().run();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(ICurrentApplication::current().isLoopEnded());
}

TEST_F(WindowTest, DestroyedWindowLosesItsMessagesAndTheFocus) {
    auto box = std::make_unique<ICheckBox>(15020, &frame, &frame);
    box->enableNotification();
    int selects = 0;
    FunctionConnection counter([&](const INotificationEvent&) { ++selects; });
    counter.handleNotificationsFor(*box, ISettingButton::selectId);
    // The selection's notification is not delivered at once; destroying the box before the pump
    // drops it, so the counter stays 0.
    box->select();
    box->setFocus();
    box.reset();
    driver.pump();
    EXPECT_EQ(selects, 0);
    // Destroying the focused box clears the application's focus window and its lookup by id.
    EXPECT_EQ(ICurrentApplication::current().focusWindow(), nullptr);
    EXPECT_EQ(ICurrentApplication::current().windowWithId(15020), nullptr);
}

// A backend sees each window complete, each change of its state, and its end.
class RecordingBackend : public TestDriver {
public:
    std::vector<std::string> events;
    void windowCreated(IWindow& w) override {
        // A window is reported once complete, so its dynamic type is already IEntryField here.
        events.push_back(dynamic_cast<IEntryField*>(&w) ? "created entry" : "created other");
    }
    void windowChanged(IWindow&, IWindowAspect aspect) override {
        events.push_back("changed " + std::to_string(static_cast<int>(aspect)));
    }
    void windowDestroyed(IWindow&) override { events.push_back("destroyed"); }
};

TEST(Backend, SeesCreationChangesAndDestruction) {
    RecordingBackend backend;
    {
        // Built while the backend exists, the field reports its creation, one change per aspect in
        // the order set, and its destruction at the end of the scope.
        IEntryField field(1, nullptr, nullptr);
        field.setText("x");
        field.hide();
    }
    EXPECT_EQ(backend.events, (std::vector<std::string>{
                                  "created entry",
                                  "changed " + std::to_string(static_cast<int>(IWindowAspect::text)),
                                  "changed " + std::to_string(static_cast<int>(IWindowAspect::visible)),
                                  "destroyed"}));
}

}  // namespace
