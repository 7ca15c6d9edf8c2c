/*
 * Starts the driver on its simulated machine and card and registers the Windows driver's table
 * with it, so that a test begins from a running driver with an empty log. Running_Driver owns the
 * Driver and a Windows_Driver built on the driver's machine. Its card member is a reference into
 * the driver, and its helpers pass through to the bench, the machine's event queue and the card's
 * record of register writes.
 */
#pragma once
// The driver started on its simulated machine and card, with the Windows driver's side
// ready to register: the common ground of the API, interrupt and MIDI tests.
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver_fixture.h"
#include "vmm/hex.h"
#include "windows_driver.h"

namespace wavecard {
// Lets GoogleTest print a RegisterWrite in failure messages, with int{} showing the voice as a
// number.
inline void PrintTo(const RegisterWrite& w, std::ostream* os)
{
    *os << "{voice " << int{w.voice} << ", reg " << vmm::hex(w.reg) << ", " << vmm::hex(w.value) << "}";
}
}  // namespace wavecard

enum class Codec_Fitted { None, Separate, On_Card };

struct Running_Driver {
    // Members are built in declaration order, so the driver exists before windows takes its
    // machine. The codec is fitted after the driver is constructed but before start(), where a
    // true result means failure. Clearing the log last leaves only the test's own entries.
    explicit Running_Driver(Codec_Fitted codec = Codec_Fitted::None, bool registered = true)
        : driver(codec_line(codec)), windows(driver.bench.machine)
    {
        if (codec == Codec_Fitted::Separate)
            card.add_separate_codec(0x530);
        if (codec == Codec_Fitted::On_Card)
            card.add_card_codec();
        if (driver.start())
            throw std::runtime_error("the driver did not start");
        if (registered)
            windows.register_table();
        log().clear();
    }

    static std::string codec_line(Codec_Fitted codec)
    {
        switch (codec) {
        case Codec_Fitted::Separate: return "codec_base=530\n";
        case Codec_Fitted::On_Card: return "codec_base=32C\n";
        case Codec_Fitted::None: break;
        }
        return "";
    }

    void interrupt() { driver.bench.interrupt(); }
    std::size_t run_events() { return driver.bench.machine.run_events(); }
    vmm::Log& log() { return driver.log(); }
    std::size_t pending_events() const { return driver.bench.machine.pending_events().size(); }
    // The card's register writes from position `from` on.
    std::vector<wavecard::RegisterWrite> writes_from(std::size_t from) const
    {
        // from must not exceed write_count(); when it equals write_count() the result is empty.
        const auto& all = card.register_writes();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }
    std::size_t write_count() const { return card.register_writes().size(); }

    Driver driver;
    wavecard::WaveCard& card = driver.card;
    Windows_Driver windows;
};
