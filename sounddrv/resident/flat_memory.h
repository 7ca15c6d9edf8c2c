#pragma once
// The driver runs in the system's flat address space: a linear address reaches any memory the
// system has mapped, the Windows driver's included.
#include <cstdint>

#include "vmm/machine.h"

namespace sndvirtd {

inline uint8_t peek8(uint32_t linear) { return vmm::Machine::current().memory().read8(linear); }
inline uint16_t peek16(uint32_t linear) { return vmm::Machine::current().memory().read16(linear); }
inline void poke8(uint32_t linear, uint8_t value) { vmm::Machine::current().memory().write8(linear, value); }
inline void poke16(uint32_t linear, uint16_t value) { vmm::Machine::current().memory().write16(linear, value); }

}  // namespace sndvirtd
