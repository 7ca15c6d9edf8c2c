#pragma once
// The MIDI ring and its write index, in memory the Windows driver maps with function 3.
#include <cstdint>

namespace sndvirtd {

inline constexpr uint32_t Midi_Ring_Size = 256;

// Windows loads the module's data: places the ring and its index, both zero.
uint32_t place_midi_ring();
uint32_t midi_ring_index_address();
uint8_t midi_ring_index();

}  // namespace sndvirtd
