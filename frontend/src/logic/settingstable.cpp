/*
 * Builds, once, the table of emulator settings that the page controls edit, and answers lookups on
 * it. The three makers fix a row's control kind. A check box offers "true" and "false" and starts
 * at "false"; a spin button offers its given list with its initial value; an entry field offers
 * nothing but keeps an initial text. settingsTable builds the vector on its first call and hands
 * out the same one afterwards. settingRowAtOffset finds a row by its idOffset, and writeTrigger
 * tells when a control's value is written.
 */
#include "logic/settingstable.h"

#include <algorithm>

namespace {

using Values = std::vector<std::string>;
constexpr SettingsPage kSystem = SettingsPage::system;
constexpr SettingsPage kSound = SettingsPage::sound;

// Shared lists: several rows offer the same choices; for example, the mixer, Sound Blaster, GUS
// and speaker rates all use kRates.
const Values kRates = {"11025", "22050", "44100"};
const Values kPorts = {"210", "220", "240", "260", "280"};
const Values kIrqs = {"3", "5", "7", "10", "11"};
const Values kDmas = {"0", "1", "3"};
// The scales step by 0.10 from 0.10 to 2.00, twenty values kept as text exactly as written.
const Values kScales = {"0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "0.70", "0.80", "0.90", "1.00",
                        "1.10", "1.20", "1.30", "1.40", "1.50", "1.60", "1.70", "1.80", "1.90", "2.00"};
// The sensitivities rise by 10 up to 110, then in wider steps up to 1000.
const Values kSensitivities = {"10",  "20",  "30",  "40",  "50",  "60",  "70",  "80",
                               "90",  "100", "110", "130", "160", "200", "250", "300",
                               "400", "500", "600", "700", "800", "900", "1000"};
// The cycles start at 500, then step by 1000 up to 10000 and by 5000 after that.
const Values kCycles = {"500",  "1000", "2000", "3000",  "4000",  "5000",  "6000",
                        "7000", "8000", "9000", "10000", "15000", "20000", "25000"};
// The last item is the empty text: no device at all.
const Values kMidiDevices = {"default", "alsa", "oss", "win32", "coreaudio", "none", ""};

Setting checkBox(const char* section, const char* key, SettingsPage page, const char* group,
                 unsigned long idOffset, const char* label) {
    // Every check box starts at "false", whatever its row.
    return {section, key, ControlKind::checkBox, page, group, idOffset, {"true", "false"}, "false", label};
}

Setting spin(const char* section, const char* key, SettingsPage page, const char* group,
             unsigned long idOffset, Values offered, const char* initial, const char* label) {
    // offered is taken by value and moved into the row, so a shared list such as kRates is copied
    // into the parameter first.
    return {section, key, ControlKind::spinButton, page, group, idOffset, std::move(offered), initial, label};
}

Setting entry(const char* section, const char* key, SettingsPage page, const char* group,
              unsigned long idOffset, const char* initial, const char* label) {
    // An entry field gets an empty offered list; its initial text may itself be empty, as in the
    // midi config row.
    return {section, key, ControlKind::entryField, page, group, idOffset, {}, initial, label};
}

std::vector<Setting> makeTable() {
    // A row's index is its position in this list; the idOffset values follow neither this order
    // nor ascending order.
    return {
        checkBox("[sdl]", "fullscreen=", kSystem, "Fullscreen", 45, "Full screen mode"),
        checkBox("[sdl]", "fulldouble=", kSystem, "Fullscreen", 46, "Double buffering"),
        checkBox("[sdl]", "fullfixed=", kSystem, "Fullscreen", 47, "Fixed size"),
        spin("[sdl]", "fullresolution=", kSystem, "Fullscreen", 44, {"1024x768", "600x800", "640x480"},
             "1024x768", ""),
        spin("[sdl]", "output=", kSystem, "Screen", 71, {"surface", "overlay"}, "surface", "Output"),
        spin("[sdl]", "hwscale=", kSystem, "Screen", 73, kScales, "1.00", "Scaling"),
        checkBox("[sdl]", "autolock=", kSystem, "Mouse", 49, "Autolock mouse"),
        spin("[sdl]", "sensitivity=", kSystem, "Mouse", 50, kSensitivities, "100", "Sensitivity"),
        spin("[kavrun]", "machine=", kSystem, "Screen", 69, {"vga", "cga", "tandy", "hercules"}, "vga",
             "Screen"),
        spin("[kavrun]", "memsize=", kSystem, "Memory", 53, {"8", "16", "32", "64", "128"}, "16", "Size"),
        checkBox("[render]", "aspect=", kSystem, "Screen", 74, "Aspect correction"),
        spin("[cpu]", "core=", kSystem, "CPU", 59, {"simple", "normal", "full", "dynamic"}, "normal", "Core"),
        spin("[cpu]", "cycles=", kSystem, "CPU", 61, kCycles, "3000", "Cycles"),
        entry("[cpu]", "cycleup=", kSystem, "CPU", 64, "500", "Up"),
        entry("[cpu]", "cycledown=", kSystem, "CPU", 66, "500", "Down"),
        checkBox("[mixer]", "nosound=", kSound, "Mixer", 84, "Disable sound"),
        spin("[mixer]", "blocksize=", kSound, "Mixer", 88, {"512", "1024", "2048", "3072", "4096"}, "2048",
             "Blocksiz"),
        entry("[mixer]", "prebuffer=", kSound, "Mixer", 90, "10", "Prebuffer"),
        spin("[mixer]", "rate=", kSound, "Mixer", 85, kRates, "22050", "Rate"),
        checkBox("[midi]", "mpu401=", kSound, "Midi", 124, "Enable"),
        checkBox("[midi]", "intelligent=", kSound, "Midi", 125, "Intelligent"),
        spin("[midi]", "device=", kSound, "Midi", 127, kMidiDevices, "default", "Device"),
        entry("[midi]", "config=", kSound, "Midi", 129, "", "Config"),
        spin("[sblaster]", "base=", kSound, "Soundblaster", 94, kPorts, "220", "Adress"),
        spin("[sblaster]", "type=", kSound, "Soundblaster", 93,
             {"none", "sb1", "sb2", "sbpro1", "sbpro2", "sb16"}, "sb16", "Type"),
        spin("[sblaster]", "irq=", kSound, "Soundblaster", 96, kIrqs, "7", "IRQ"),
        spin("[sblaster]", "dma=", kSound, "Soundblaster", 99, kDmas, "1", "DMA"),
        spin("[sblaster]", "hdma=", kSound, "Soundblaster", 101, {"5", "6", "7"}, "5", "HDMA"),
        spin("[sblaster]", "oplmode=", kSound, "Soundblaster", 103, {"auto", "cms", "opl2", "dual", "opl3"},
             "auto", "OPL"),
        spin("[sblaster]", "oplrate=", kSound, "Soundblaster", 105, kRates, "22050", "Rate"),
        checkBox("[sblaster]", "mixer=", kSound, "Soundblaster", 106, "Mixer"),
        spin("[gus]", "base=", kSound, "GUS", 110, kPorts, "240", "Adress"),
        spin("[gus]", "rate=", kSound, "GUS", 120, kRates, "22050", "Rate"),
        checkBox("[gus]", "gus=", kSound, "GUS", 108, "Enable"),
        spin("[gus]", "irq1=", kSound, "GUS", 111, kIrqs, "5", "IRQ1"),
        spin("[gus]", "irq2=", kSound, "GUS", 113, kIrqs, "5", "IRQ2"),
        spin("[gus]", "dma1=", kSound, "GUS", 116, kDmas, "3", "DMA1"),
        spin("[gus]", "dma2=", kSound, "GUS", 118, kDmas, "3", "DMA2"),
        entry("[gus]", "ultradir=", kSound, "GUS", 122, "c:\\ultrasnd", "Dir"),
        checkBox("[speaker]", "pcspeaker=", kSound, "PC Speaker", 131, "PC Speaker"),
        checkBox("[speaker]", "disney=", kSound, "PC Speaker", 132, "Disney"),
        spin("[speaker]", "pcrate=", kSound, "PC Speaker", 134, kRates, "22050", "PC Speaker rate"),
        spin("[speaker]", "tandyrate=", kSound, "PC Speaker", 136, kRates, "22050", "Tandy rate"),
        checkBox("[dos]", "xms=", kSystem, "Memory", 56, "XMS"),
        checkBox("[dos]", "ems=", kSystem, "Memory", 57, "EMS"),
    };
}

}  // namespace

const std::vector<Setting>& settingsTable() {
    // The function-local static is initialized once, on the first call, and the same vector is
    // returned from then on.
    static const std::vector<Setting> table = makeTable();
    return table;
}

WriteTrigger writeTrigger(ControlKind kind) {
    // Only spin buttons write on each text change; every other kind writes when it loses focus.
    return kind == ControlKind::spinButton ? WriteTrigger::textChanged : WriteTrigger::focusLost;
}

std::optional<std::size_t> settingRowAtOffset(unsigned long idOffset) {
    const auto& table = settingsTable();
    const auto row =
        std::find_if(table.begin(), table.end(), [&](const Setting& s) { return s.idOffset == idOffset; });
    if (row == table.end()) return std::nullopt;
    // The iterator distance is never negative here, so the cast to size_t keeps its value; an
    // unknown offset returns nothing.
    return static_cast<std::size_t>(row - table.begin());
}
