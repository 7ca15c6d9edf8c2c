/*
 * Maps 257 bytes at the next system linear address: the 256-byte MIDI ring, then its 8-bit write
 * index, which wraps exactly at the ring's end.
 */
#include "resident/midi_ring.h"

#include "resident/flat_memory.h"
#include "resident/resident_data.h"

namespace sndvirtd {

uint32_t place_midi_ring()
{
    vmm::Machine& machine = vmm::Machine::current();
    const uint32_t linear = machine.next_system_linear(1);
    machine.memory().map(linear, Midi_Ring_Size + 1);
    return linear;
}

uint32_t midi_ring_index_address() { return resident.midi_ring + Midi_Ring_Size; }

uint8_t midi_ring_index() { return peek8(midi_ring_index_address()); }

}  // namespace sndvirtd
