/*
 * Tests entry fields, text spin buttons, check boxes and list boxes, with `TestDriver` simulating
 * the user. Each test attaches a `LoggingObserver` through `watched` and checks how many
 * notifications were logged. This shows which changes are reported, and that repeated values are
 * not.
 */
#include "ocl/buttons.h"
#include "ocl/listbox.h"
#include "ocl/spinbutton.h"
#include "ocl/testdriver.h"

#include "testparts.h"

#include <gtest/gtest.h>

namespace {

struct ControlTest : testing::Test {
    // Notification is enabled before attaching, because a disabled notifier sends nothing.
    void watched(IWindow& window, INotificationId id) {
        window.enableNotification();
        observer.handleNotificationsFor(window, id);
    }
    std::size_t heard() const { return log.size(); }

    TestDriver driver;
    std::vector<std::string> log;
    LoggingObserver observer{"w", log};
};

TEST_F(ControlTest, EntryFieldReportsEveryChangeAndEachKeystroke) {
    IEntryField field(1, nullptr, nullptr);
    watched(field, ITextControl::textId);
    field.setText("abc");
    // Setting the same text again sends no second notification, so the count stays at 1.
    field.setText("abc");
    EXPECT_EQ(heard(), 1u);
    EXPECT_TRUE(driver.replaceText(field, "xy"));
    EXPECT_EQ(field.text().str(), "xy");
    // Replacing "abc" with "xy" logs one notification for emptying and one for each of the two
    // keys: 1 + 1 + 2 = 4.
    EXPECT_EQ(heard(), 4u);  // emptied, then one per key

    // The limit of 3 lets only one of the three typed "z" into "xy". `setText` ignores the limit,
    // as the next lines show.
    field.setLimit(3);
    driver.typeInto(field, "zzz");
    EXPECT_EQ(field.text().str(), "xyz");
    field.setText("longer than the limit");
    EXPECT_EQ(field.text().str(), "longer than the limit");

    // A read-only field refuses typing and sends nothing, yet the driver's attempt still gives it
    // focus.
    field.setReadOnly();
    const std::size_t before = heard();
    EXPECT_FALSE(driver.typeInto(field, "q"));
    EXPECT_TRUE(field.hasFocus());
    EXPECT_EQ(heard(), before);
}

TEST_F(ControlTest, SpinButtonTakesAnyTextAndReportsOnlyRealChanges) {
    ITextSpinButton spin(2, nullptr, nullptr);
    watched(spin, IBaseSpinButton::textId);
    for (const char* item : {"8", "16", "32"}) spin.addAsLast(item);
    spin.setText("16");
    spin.setText("16");
    spin.setText("not an item");
    // Only "16" once and "not an item" once are reported, so the count is 2.
    EXPECT_EQ(heard(), 2u);
    EXPECT_EQ(spin.text().str(), "not an item");

    spin.spinUp();  // from the item last shown
    EXPECT_EQ(spin.text().str(), "32");
    spin.spinUp();  // wraps
    EXPECT_EQ(spin.text().str(), "8");
    spin.spinDown();
    EXPECT_EQ(spin.text().str(), "32");
    EXPECT_TRUE(driver.typeInto(spin, "1"));
    EXPECT_EQ(spin.text().str(), "321");
    // Adds "32", "8", "32" and "321" to the earlier 2, for 6 in all.
    EXPECT_EQ(heard(), 6u);
}

TEST_F(ControlTest, ReadOnlySpinButtonChangesOnlyBySpinning) {
    ITextSpinButton spin(3, nullptr, nullptr, IRectangle(), ITextSpinButton::defaultStyle() | IBaseSpinButton::readOnly);
    for (const char* item : {"A", "B"}) spin.addAsLast(item);
    EXPECT_FALSE(driver.typeInto(spin, "x"));
    EXPECT_EQ(spin.text().str(), "");
    // With nothing shown, spinning up starts at the first item.
    EXPECT_TRUE(driver.spinUp(spin));  // nothing shown yet: the first item
    EXPECT_EQ(spin.text().str(), "A");
    // Three steps down over two items go from "A" to "B", back to "A", then to "B".
    EXPECT_TRUE(driver.spinDown(spin, 3));
    EXPECT_EQ(spin.text().str(), "B");
}

TEST_F(ControlTest, SpinButtonEmptiedKeepsItsTextAndSpinsOnFromItWhenRefilled) {
    ITextSpinButton spin(3, nullptr, nullptr);
    for (const char* item : {"A", "B", "C"}) spin.addAsLast(item);
    spin.setText("B");
    // Removing every item leaves the text "B", and the next spin continues from that text once the
    // items return.
    spin.removeAll();
    EXPECT_TRUE(spin.items().empty());
    EXPECT_EQ(spin.text().str(), "B");
    for (const char* item : {"A", "B", "C"}) spin.addAsLast(item);
    spin.spinUp();
    EXPECT_EQ(spin.text().str(), "C");
}

TEST_F(ControlTest, CheckBoxSelectArrivesThroughTheQueueOncePerChange) {
    ICheckBox box(4, nullptr, nullptr);
    watched(box, ISettingButton::selectId);
    box.select();
    box.select();
    EXPECT_TRUE(box.isSelected());
    // `select` posts its notification through the message queue, so nothing is heard until the
    // driver's click runs the loop.
    EXPECT_EQ(heard(), 0u);
    EXPECT_TRUE(driver.click(box));  // the user's click deselects it; the loop runs after it
    EXPECT_FALSE(box.isSelected());
    // Two notifications arrive: the queued select and the click's deselect.
    EXPECT_EQ(heard(), 2u);
}

// Lines are sorted ignoring case first. Ties are broken by byte value, so "Mount" < "mount C" <
// "mount c". Equal lines are all kept.
TEST_F(ControlTest, ListBoxKeepsAscendingOrderIgnoringCaseThenByBytesAndEqualLines) {
    IListBox list(5, nullptr, nullptr);
    for (const char* line : {"mount d \"/\"", "mount c \"/a\"", "mount C \"/a\"", "mount c \"/a\"", "Mount c \"/a\""})
        list.add(line);
    std::vector<std::string> lines;
    for (unsigned long i = 0; i < list.count(); ++i) lines.push_back(list.itemText(i).str());
    EXPECT_EQ(lines, (std::vector<std::string>{"Mount c \"/a\"", "mount C \"/a\"", "mount c \"/a\"",
                                               "mount c \"/a\"", "mount d \"/\""}));
    list.removeAll();
    EXPECT_EQ(list.count(), 0u);
    for (const char* line : {"mount d \"/\"", "mount c \"/a\"", "mount C \"/a\"", "mount c \"/a\""}) list.add(line);

    EXPECT_EQ(list.selection(), IListBox::notFound);
    // Removing `notFound` deletes nothing and returns the count, 4.
    EXPECT_EQ(list.remove(IListBox::notFound), 4u);
    driver.selectLine(list, 3);
    list.add("a");  // the selection follows its line
    EXPECT_EQ(list.selection(), 4u);
    list.remove(0);
    EXPECT_EQ(list.selection(), 3u);
    list.remove(3);
    EXPECT_EQ(list.selection(), IListBox::notFound);
    EXPECT_EQ(list.count(), 3u);
}

}  // namespace
