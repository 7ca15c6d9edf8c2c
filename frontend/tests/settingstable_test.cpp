/*
 * Checks the shape of the settings table itself: its 45 rows by control kind, unique window
 * offsets and section-key pairs, the page each offset range belongs to, the order of sections, and
 * the items spin buttons offer. It also checks that settingRowAtOffset maps each row's offset back
 * to that row's index and gives nothing for an offset without a setting.
 */
#include "logic/settingstable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

TEST(SettingsTable, HoldsFourteenCheckBoxesTwentySixSpinButtonsFiveEntryFields) {
    const auto& table = settingsTable();
    const auto count = [&](ControlKind kind) {
        return std::count_if(table.begin(), table.end(), [&](const Setting& s) { return s.kind == kind; });
    };
    EXPECT_EQ(table.size(), 45u);
    EXPECT_EQ(count(ControlKind::checkBox), 14);
    EXPECT_EQ(count(ControlKind::spinButton), 26);
    EXPECT_EQ(count(ControlKind::entryField), 5);
}

TEST(SettingsTable, EachRowHasItsOwnWindowOnItsPageAndOneKeyPerSection) {
    std::set<unsigned long> offsets;
    std::set<std::string> keys;
    for (const Setting& s : settingsTable()) {
        SCOPED_TRACE(s.section + s.key);
        EXPECT_TRUE(offsets.insert(s.idOffset).second);
        EXPECT_TRUE(keys.insert(s.section + s.key).second);
        EXPECT_TRUE(s.key.ends_with('='));
        // Offsets 42 to 81 are the System page's range; every other offset in the table must be on
        // Sound.
        const bool onSystem = s.idOffset >= 42 && s.idOffset <= 81;
        EXPECT_EQ(s.page == SettingsPage::system, onSystem);
        // The pointer difference from the table's start is the row's index, which the lookup must
        // return.
        EXPECT_EQ(settingRowAtOffset(s.idOffset), &s - settingsTable().data());
    }
    EXPECT_EQ(settingRowAtOffset(78), std::nullopt);  // a DOS group control, no setting
}

TEST(SettingsTable, SectionsComeInReadingOrderEachInOneRun) {
    const std::vector<std::string> order = {"[sdl]", "[kavrun]", "[render]", "[cpu]", "[mixer]",
                                            "[midi]", "[sblaster]", "[gus]", "[speaker]", "[dos]"};
    std::vector<std::string> seen;
    for (const Setting& s : settingsTable()) {
        // A section is recorded each time it differs from the last one, so a section split into
        // two runs would appear twice and fail the comparison.
        if (seen.empty() || seen.back() != s.section) seen.push_back(s.section);
    }
    EXPECT_EQ(seen, order);
}

TEST(SettingsTable, SpinButtonsStartAtAnOfferedValue) {
    for (const Setting& s : settingsTable()) {
        SCOPED_TRACE(s.section + s.key);
        if (s.kind == ControlKind::entryField) {
            EXPECT_TRUE(s.offered.empty());
            continue;
        }
        // This holds for check boxes as well as spin buttons, since only entry fields skip it.
        EXPECT_NE(std::find(s.offered.begin(), s.offered.end(), s.initial), s.offered.end());
        // Only spin buttons write on a text change; the other kinds use a different trigger.
        EXPECT_EQ(writeTrigger(s.kind) == WriteTrigger::textChanged, s.kind == ControlKind::spinButton);
    }
    const Setting& scaling = settingsTable().at(*settingRowAtOffset(73));
    ASSERT_EQ(scaling.offered.size(), 20u);
    EXPECT_EQ(scaling.offered.front(), "0.10");
    EXPECT_EQ(scaling.offered.back(), "2.00");
    // The last midi device item is the empty text; stepping down from "default" wraps round to it
    // in the writers test.
    EXPECT_EQ(settingsTable().at(*settingRowAtOffset(127)).offered.back(), "");  // midi: no device
}
