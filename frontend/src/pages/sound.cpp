// The "Sound" page: mixer, MIDI, Sound Blaster, GUS and PC speaker settings.
#include "kvguiImpl.h"
#include "ocl/frame.h"
#include "pagelayout.h"
#include "settingspage.h"
#include "windowids.h"

namespace {

using enum PageWindowKind;
// Every label and settings row on this page adds the group style. The group boxes use kPlain,
// though makeSettingsPageWindows does not read a group box's style.
constexpr IWindow::Style kGroup = IWindow::group;
constexpr IWindow::Style kPlain{};

// The windows are built in this order, with offsets 83 to 136 each used once. Five group boxes
// each lead their rows. Every setting offset must have a row in the settings table, or
// makeSettingControl's value() throws std::bad_optional_access.
const SettingsPageWindow kSoundWindows[] = {
    {83, groupBox, {15, 6, 175, 146}, kPlain, "Mixer"},
    {84, setting, {20, 32, 140, 22}, kGroup},
    {85, setting, {84, 58, 76, 21}, kGroup},
    {86, label, {20, 58, 38, 20}, kGroup, "Rate"},
    {87, label, {20, 84, 66, 20}, kGroup, "Blocksiz"},
    {88, setting, {94, 84, 66, 21}, kGroup},
    {89, label, {20, 109, 79, 20}, kGroup, "Prebuffer"},
    {90, setting, {113, 109, 47, 20}, kGroup},
    {91, groupBox, {205, 6, 253, 146}, kPlain, "Soundblaster"},
    {92, label, {208, 32, 42, 20}, kGroup, "Type"},
    {93, setting, {276, 32, 86, 21}, kGroup},
    {94, setting, {276, 58, 66, 21}, kGroup},
    {95, label, {208, 58, 55, 20}, kGroup, "Adress"},
    {96, setting, {383, 58, 54, 21}, kGroup},
    {97, label, {352, 58, 26, 20}, kGroup, "IRQ"},
    {98, label, {208, 84, 35, 20}, kGroup, "DMA"},
    {99, setting, {247, 84, 47, 21}, kGroup},
    {100, label, {333, 84, 45, 20}, kGroup, "HDMA"},
    {101, setting, {390, 84, 47, 21}, kGroup},
    {102, label, {208, 109, 32, 20}, kGroup, "OPL"},
    {103, setting, {247, 109, 70, 21}, kGroup},
    {104, label, {319, 109, 38, 20}, kGroup, "Rate"},
    {105, setting, {361, 109, 76, 21}, kGroup},
    {106, setting, {366, 32, 71, 22}, kGroup},
    {107, groupBox, {205, 158, 252, 163}, kPlain, "GUS"},
    {108, setting, {210, 186, 84, 22}, kGroup},
    {109, label, {305, 188, 55, 20}, kGroup, "Adress"},
    {110, setting, {375, 185, 66, 24}, kGroup},
    {111, setting, {258, 212, 47, 24}, kGroup},
    {112, label, {210, 216, 35, 20}, kGroup, "IRQ1"},
    {113, setting, {375, 212, 47, 24}, kGroup},
    {114, label, {326, 216, 35, 20}, kGroup, "IRQ2"},
    {115, label, {210, 240, 44, 20}, kGroup, "DMA1"},
    {116, setting, {258, 236, 47, 24}, kGroup},
    {117, label, {326, 240, 44, 20}, kGroup, "DMA2"},
    {118, setting, {375, 236, 47, 24}, kGroup},
    {119, label, {210, 264, 38, 20}, kGroup, "Rate"},
    {120, setting, {258, 263, 76, 24}, kGroup},
    {121, label, {210, 290, 30, 19}, kGroup, "Dir"},
    {122, setting, {258, 289, 188, 20}, kGroup},
    {123, groupBox, {15, 162, 173, 153}, kPlain, "Midi"},
    {124, setting, {20, 199, 84, 22}, kGroup},
    {125, setting, {20, 224, 109, 22}, kGroup},
    {126, label, {20, 249, 54, 20}, kGroup, "Device"},
    {127, setting, {82, 246, 96, 23}, kGroup},
    {128, label, {20, 271, 52, 20}, kGroup, "Config"},
    {129, setting, {82, 271, 96, 20}, kGroup},
    {130, groupBox, {15, 323, 442, 77}, kPlain, "PC Speaker"},
    {131, setting, {35, 344, 124, 22}, kGroup},
    {132, setting, {35, 368, 81, 22}, kGroup},
    {133, label, {200, 344, 135, 20}, kGroup, "PC Speaker rate"},
    {134, setting, {350, 344, 76, 24}, kGroup},
    {135, label, {200, 368, 92, 20}, kGroup, "Tandy rate"},
    {136, setting, {350, 368, 76, 24}, kGroup},
};

// The order in which the page's settings controls are connected to their writer.
const unsigned long kSoundWriters[] = {84,  85,  88,  90,  93,  106, 94,  96,  99,  101, 103, 105, 108, 110,
                                       111, 113, 116, 118, 120, 122, 124, 125, 127, 129, 131, 132, 134, 136};

}  // namespace

// The page is made once. settingWindow also calls this when a sound row's control is missing, so
// the early return keeps it from building twice.
void kvguiImpl::makeSoundPage() {
    if (soundCanvas_) return;
    CreationBracket bracket(*this);
    soundCanvas_ = &makePageCanvas(Page::sound, kvid::soundCanvas);
    // makeSettingsPageWindows first resizes settingWindows_ to the table size, then creates every
    // window above and records each setting control by its row.
    makeSettingsPageWindows(*soundCanvas_, kSoundWindows);
    soundCanvas_->setMinimumSize(pagelayout::kMinimumPageSize);
    // The page's 28 setting controls are connected only after all of them exist, because
    // connectSettingWriters dereferences each row's window.
    connectSettingWriters(kSoundWriters);
}
