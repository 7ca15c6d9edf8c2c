#pragma once
// The driver runs in the system's flat address space: a linear address reaches any memory the
// system has mapped, the Windows driver's included.
#include <cstdint>
#include <optional>

#include "vmm/machine.h"

namespace sndvirtd {

inline uint8_t peek8(uint32_t linear) { return vmm::Machine::current().memory().read8(linear); }
inline uint16_t peek16(uint32_t linear) { return vmm::Machine::current().memory().read16(linear); }
inline void poke8(uint32_t linear, uint8_t value) { vmm::Machine::current().memory().write8(linear, value); }
inline void poke16(uint32_t linear, uint16_t value) { vmm::Machine::current().memory().write16(linear, value); }
inline void poke_fill(uint32_t linear, uint32_t size, uint8_t value)
{
    vmm::Machine::current().memory().fill(linear, size, value);
}

// The limit of the segment a selector of the system VM describes, as the processor's LSL
// instruction gives it; nullopt for a selector that describes nothing.
inline std::optional<uint32_t> segment_limit(uint16_t selector)
{
    const auto d = vmm::Machine::current().selectors().find(selector);
    return d ? std::optional<uint32_t>(d->limit) : std::nullopt;
}

}  // namespace sndvirtd
