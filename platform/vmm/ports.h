#pragma once
// Byte and word port I/O. Every access is logged and routed to the attached device; a port
// that no device answers reads as all ones and ignores writes.
#include <cstdint>
#include <optional>

namespace vmm {

class PortDevice {
public:
    virtual ~PortDevice() = default;
    // nullopt / false: the port is not this device's.
    virtual std::optional<uint8_t> read8(uint16_t port) = 0;
    virtual bool write8(uint16_t port, uint8_t value) = 0;
    virtual std::optional<uint16_t> read16(uint16_t port) = 0;
    virtual bool write16(uint16_t port, uint16_t value) = 0;
};

uint8_t inp(uint16_t port);
uint16_t inpw(uint16_t port);
void outp(uint16_t port, uint8_t value);
void outpw(uint16_t port, uint16_t value);

// An empty counted loop of the CPU: its only effect is time passing, which the machine counts.
void cpu_spin(uint32_t iterations);

}  // namespace vmm
