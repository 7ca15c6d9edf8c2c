/*
 * Implements port I/O through the machine's attached device, and logs each access with its width
 * and value. A read logs the value the caller receives, including the all-ones substitute. A write
 * is logged before the device sees it, so a write that makes the device throw still appears in the
 * log.
 */
#include "vmm/ports.h"

#include "vmm/machine.h"

namespace vmm {

uint8_t inp(uint16_t port)
{
    Machine& m = Machine::current();
    // No attached device and a device that declines the port both read as 0xFF.
    std::optional<uint8_t> v = m.port_device() ? m.port_device()->read8(port) : std::nullopt;
    m.log().port(LogEntry::Kind::PortIn, false, port, v.value_or(0xFF));
    return v.value_or(0xFF);
}

uint16_t inpw(uint16_t port)
{
    Machine& m = Machine::current();
    std::optional<uint16_t> v = m.port_device() ? m.port_device()->read16(port) : std::nullopt;
    m.log().port(LogEntry::Kind::PortIn, true, port, v.value_or(0xFFFF));
    return v.value_or(0xFFFF);
}

void outp(uint16_t port, uint8_t value)
{
    Machine& m = Machine::current();
    m.log().port(LogEntry::Kind::PortOut, false, port, value);
    // The device's bool result is ignored, so a write nobody claims is simply dropped.
    if (m.port_device())
        m.port_device()->write8(port, value);
}

void outpw(uint16_t port, uint16_t value)
{
    Machine& m = Machine::current();
    m.log().port(LogEntry::Kind::PortOut, true, port, value);
    if (m.port_device())
        m.port_device()->write16(port, value);
}

void cpu_spin(uint32_t iterations)
{
    Machine& m = Machine::current();
    m.log().service("cpu_spin", {iterations});
    // Only the count is recorded; no real time passes.
    m.add_spin(iterations);
}

}  // namespace vmm
