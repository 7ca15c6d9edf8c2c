// Each of the 45 settings controls as the user reaches it: the value it shows before any settings
// text is read, and the one key line it writes when changed.
#include "settingsfront.h"
#include "logic/settingstable.h"

#include <gtest/gtest.h>

namespace {

// Drives every settings control the way a user reaches it and checks both what it shows and what
// it writes. Each ControlRow names a control by its window offset, with its section, its key, the
// value expected before any settings text is read, and the value to drive into it. The test first
// reads every control on a front end given only templates and a location. Then, on a default front
// end, it turns to each control's page, predicts the config text by swapping only that key's line,
// drives the control and compares. All rows run in turn on that one front end, so each prediction
// starts from the text the earlier rows left.
struct ControlRow {
    unsigned long offset;
    const char* section;
    const char* key;
    const char* first;   // shown before a settings text is read
    const char* driven;  // after a click, a step up, or typed into an entry field
};

// One row per table row, 45 in all, which the test checks against settingsTable().size(). The
// order is not offset order: fullresolution (44) follows fullfixed (47).
const ControlRow kControls[] = {
    {45, "[sdl]", "fullscreen=", "false", "true"},
    {46, "[sdl]", "fulldouble=", "false", "true"},
    {47, "[sdl]", "fullfixed=", "false", "true"},
    {44, "[sdl]", "fullresolution=", "1024x768", "600x800"},
    {71, "[sdl]", "output=", "surface", "overlay"},
    {73, "[sdl]", "hwscale=", "1.00", "1.10"},
    {49, "[sdl]", "autolock=", "false", "true"},
    {50, "[sdl]", "sensitivity=", "100", "110"},
    {69, "[kavrun]", "machine=", "vga", "cga"},
    {53, "[kavrun]", "memsize=", "16", "32"},
    {74, "[render]", "aspect=", "false", "true"},
    {59, "[cpu]", "core=", "normal", "full"},
    {61, "[cpu]", "cycles=", "3000", "4000"},
    {64, "[cpu]", "cycleup=", "500", "250"},
    {66, "[cpu]", "cycledown=", "500", "750"},
    {84, "[mixer]", "nosound=", "false", "true"},
    {88, "[mixer]", "blocksize=", "2048", "3072"},
    {90, "[mixer]", "prebuffer=", "10", "25"},
    {85, "[mixer]", "rate=", "22050", "44100"},
    {124, "[midi]", "mpu401=", "false", "true"},
    {125, "[midi]", "intelligent=", "false", "true"},
    {127, "[midi]", "device=", "default", "alsa"},
    {129, "[midi]", "config=", "", "sc55.cfg"},
    {94, "[sblaster]", "base=", "220", "240"},
    {93, "[sblaster]", "type=", "sb16", "none"},
    {96, "[sblaster]", "irq=", "7", "10"},
    {99, "[sblaster]", "dma=", "1", "3"},
    {101, "[sblaster]", "hdma=", "5", "6"},
    {103, "[sblaster]", "oplmode=", "auto", "cms"},
    {105, "[sblaster]", "oplrate=", "22050", "44100"},
    {106, "[sblaster]", "mixer=", "false", "true"},
    {110, "[gus]", "base=", "240", "260"},
    {120, "[gus]", "rate=", "22050", "44100"},
    {108, "[gus]", "gus=", "false", "true"},
    {111, "[gus]", "irq1=", "5", "7"},
    {113, "[gus]", "irq2=", "5", "7"},
    {116, "[gus]", "dma1=", "3", "0"},
    {118, "[gus]", "dma2=", "3", "0"},
    {122, "[gus]", "ultradir=", "c:\\ultrasnd", "d:\\gus"},
    {131, "[speaker]", "pcspeaker=", "false", "true"},
    {132, "[speaker]", "disney=", "false", "true"},
    {134, "[speaker]", "pcrate=", "22050", "44100"},
    {136, "[speaker]", "tandyrate=", "22050", "44100"},
    {56, "[dos]", "xms=", "false", "true"},
    {57, "[dos]", "ems=", "false", "true"},
};

// Turns to the control's page and gives the control back.
IWindow& reach(SettingsFront& front, unsigned long offset) {
    // The page comes from the table row found at this offset, and the optional is dereferenced, so
    // the offset must name a setting. Any page other than system is taken to be Sound.
    const bool onSystem = settingsTable().at(*settingRowAtOffset(offset)).page == SettingsPage::system;
    front.turnTo(onSystem ? kvguiImpl::Page::system : kvguiImpl::Page::sound);
    return front.control(offset);
}

// As the user changes a control: a click, a step up, or typing; then the focus leaves it.
void drive(SettingsFront& front, IWindow& control, const std::string& typed) {
    // Text spin buttons step up once and ignore the typed text, so their driven value must be the
    // item after the current one. Check boxes are clicked, and anything else has its text
    // replaced.
    if (auto* spin = dynamic_cast<ITextSpinButton*>(&control)) {
        EXPECT_TRUE(front.driver.spinUp(*spin));
    } else if (dynamic_cast<ICheckBox*>(&control)) {
        EXPECT_TRUE(front.driver.click(control));
    } else {
        EXPECT_TRUE(front.driver.replaceText(control, typed));
    }
    // Moving the focus away is what makes check boxes and entry fields write their line. Without
    // it the config text would still hold the old value.
    EXPECT_TRUE(front.driver.moveFocusTo(front.impl().notebook()));
}

}  // namespace

TEST(SettingsControls, EachShowsItsFirstValueAndWritesItsOwnKeyLine) {
    // Every table row must have a row here, so a new setting without one fails at this point.
    ASSERT_EQ(std::size(kControls), settingsTable().size());
    {
        // A separate front end, gone at the end of the block, so the values read are the ones
        // shown before any change.
        SettingsFront bare({.templates = {"bat.def", "cmd.def"}, .location = "/opt/kv"});
        for (const ControlRow& c : kControls)
            EXPECT_EQ(settingText(reach(bare, c.offset)), c.first) << "first value of " << c.section << c.key;
    }
    SettingsFront front;
    for (const ControlRow& c : kControls) {
        SCOPED_TRACE(std::string(c.section) + c.key);
        IWindow& control = reach(front, c.offset);
        // The expected text starts from the current editor text, which already holds the earlier
        // rows' driven values.
        std::string expected = front.configText();
        // The key's current line, framed by CR LF on both sides so that, for example, dma= cannot
        // match inside hdma=.
        const std::string line = "\r\n" + std::string(c.key) + settingText(control) + "\r\n";
        // The search starts at the section line, so rate= in [mixer] is skipped when the row is
        // [gus]'s rate=. If the section is missing, both finds give npos and the assertion stops
        // the test.
        const std::size_t at = expected.find(line, expected.find(std::string(c.section) + "\r\n"));
        ASSERT_NE(at, std::string::npos);
        expected.replace(at, line.size(), "\r\n" + std::string(c.key) + c.driven + "\r\n");
        drive(front, control, c.driven);
        // The whole text is compared, so an extra write anywhere else, or a missing one, shows as
        // a mismatch.
        EXPECT_EQ(front.configText(), expected);
    }
}
