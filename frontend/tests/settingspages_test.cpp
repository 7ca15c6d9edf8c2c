// The System and Sound pages on the headless class library: their controls, the enable links
// and the writers that keep the settings text in step.
#include "settingsfront.h"
#include "logic/settingstable.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"

#include <gtest/gtest.h>

namespace {

// Checks the System and Sound pages of the started front end against the settings table, and the
// links between their controls. The first test walks every table row: its control must sit on its
// page's canvas, show the value the frame reads for its key, and match the row's label, offered
// items or kind. Two tests follow the enable links between the full-screen and eatmem check boxes
// and their dependents in both directions, pumping the driver so queued link handlers run. The
// last changes the resource library after typing into a spin button and checks the images, the
// item counts and the typed text.
constexpr unsigned long kSystemCanvas = 42, kSoundCanvas = 82;
constexpr unsigned long kFullScreen = 45, kDoubleBuffering = 46, kFixedSize = 47, kResolution = 44;
constexpr unsigned long kEatmem = 79, kEatmemSize = 80;

}  // namespace

TEST(SettingsPages, EveryControlStandsOnItsPageWithTheTemplatesValue) {
    SettingsFront front;
    for (const Setting& s : settingsTable()) {
        SCOPED_TRACE(s.section + s.key);
        // Fetched as a plain window so any control kind passes; the casts for each kind come in
        // the switch.
        IWindow& control = front.control<IWindow>(s.idOffset);
        const bool onSystem = s.page == SettingsPage::system;
        // The parent must be the canvas of the row's page: 42 for System, 82 for Sound.
        EXPECT_EQ(control.parent(), &front.control<ICanvas>(onSystem ? kSystemCanvas : kSoundCanvas));
        // The control must show exactly what the frame reads for the key from the current text,
        // with check boxes shown as true or false by settingText.
        EXPECT_EQ(front.frame().valueOfKey(s.section, s.key), settingText(control));
        switch (s.kind) {
            case ControlKind::checkBox:
                EXPECT_EQ(front.control<ICheckBox>(s.idOffset).text().str(), s.label);
                break;
            case ControlKind::spinButton: {
                std::vector<std::string> items;
                for (const IString& item : front.control<ITextSpinButton>(s.idOffset).items()) {
                    items.push_back(item.str());
                }
                EXPECT_EQ(items, s.offered);
                break;
            }
            // An entry field has no items to check; the typed fetch only has to succeed, which
            // shows the control has that type.
            case ControlKind::entryField: EXPECT_NO_THROW(front.control<IEntryField>(s.idOffset)); break;
        }
    }
    // Controls outside the table: the DOS group box, the eatmem size spin button with its starting
    // text, and the read-only resolution spin button.
    EXPECT_EQ(front.control<IGroupBox>(77).text().str(), "DOS");
    EXPECT_EQ(front.control<ITextSpinButton>(kEatmemSize).text().str(), "64");
    EXPECT_TRUE(front.control<ITextSpinButton>(kResolution).isReadOnly());
}

TEST(SettingsPages, ADependentControlIsEnabledOnlyWhileItsCheckBoxIsSelected) {
    SettingsFront front;
    front.turnTo(kvguiImpl::Page::system);
    auto enabled = [&](unsigned long offset) { return front.control<IWindow>(offset).isEnabled(); };
    auto click = [&](unsigned long offset) {
        EXPECT_TRUE(front.driver.click(front.control<ICheckBox>(offset))) << offset;
        front.driver.pump();
    };
    // All four dependents start disabled, because neither full screen nor eatmem is selected at
    // first.
    for (unsigned long dependent : {kDoubleBuffering, kFixedSize, kResolution, kEatmemSize}) {
        EXPECT_FALSE(enabled(dependent)) << dependent;
    }
    click(kFullScreen);
    EXPECT_TRUE(enabled(kDoubleBuffering));
    EXPECT_TRUE(enabled(kFixedSize));
    // Resolution stays disabled because it follows Fixed size, which is not yet selected.
    EXPECT_FALSE(enabled(kResolution));
    click(kFixedSize);
    EXPECT_TRUE(enabled(kResolution));
    // Off again: both dependents go grey but keep their selection; the resolution follows
    // the selection of "Fixed size", not its enabled state.
    click(kFullScreen);
    EXPECT_FALSE(enabled(kDoubleBuffering));
    EXPECT_FALSE(enabled(kFixedSize));
    EXPECT_TRUE(front.control<ICheckBox>(kFixedSize).isSelected());
    EXPECT_TRUE(enabled(kResolution));
    click(kEatmem);
    EXPECT_TRUE(enabled(kEatmemSize));
}

TEST(SettingsPages, EnablingADependentSelectsItsCheckBox) {
    SettingsFront front;
    // Enabling a dependent directly, without a click, selects its check box at once, before any
    // pump.
    front.control<IWindow>(kFixedSize).enable();
    EXPECT_TRUE(front.control<ICheckBox>(kFullScreen).isSelected());
    front.driver.pump();  // the selection's own link then enables the other dependent too
    EXPECT_TRUE(front.control<IWindow>(kDoubleBuffering).isEnabled());
    // The reverse link: disabling the eatmem size deselects the eatmem check box.
    front.control<IWindow>(kEatmemSize).disable();
    EXPECT_FALSE(front.control<ICheckBox>(kEatmem).isSelected());
}

TEST(SettingsPages, ANewResourceLibraryShowsItsImagesAndOffersEachValueOnce) {
    SettingsFront front;
    auto& cycles = front.control<ITextSpinButton>(61);
    front.turnTo(kvguiImpl::Page::system);
    // A value is typed first so the test can see that changing the library keeps the shown text.
    ASSERT_TRUE(front.driver.replaceText(cycles, "128"));
    front.frame().setResourceLibrary("other");
    const auto icon = IResourceLibrary::resourceOf(front.frame().icon());
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->libraryName.str(), "other");
    EXPECT_EQ(icon->id, kvid::frameIcon);
    // The reload must not add items twice: the count still equals the row's offered list, and
    // eatmem size still has seven.
    EXPECT_EQ(cycles.items().size(), settingsTable().at(*settingRowAtOffset(61)).offered.size());
    EXPECT_EQ(front.control<ITextSpinButton>(kEatmemSize).items().size(), 7u);
    EXPECT_EQ(cycles.text().str(), "128");
}
