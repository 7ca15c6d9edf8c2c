#include "resident/events.h"
#include "resident/flat_memory.h"
#include "resident/midi_ring.h"
#include "resident/resident_data.h"
#include "sndvirtd.h"
#include "vmm/ports.h"

namespace sndvirtd {

namespace {

constexpr uint8_t Midi_Byte_Waiting = 0x01;

}  // namespace

// One received byte per NMI goes into the ring; the NMI then goes on down the chain.
void SNDVIRTD_NMI_Handler()
{
    if (resident.device_init_complete && (vmm::inp(resident.ports[Midi_Control]) & Midi_Byte_Waiting)) {
        const uint8_t byte = vmm::inp(resident.ports[Midi_Data]);
        const uint8_t index = midi_ring_index();
        poke8(resident.midi_ring + index, byte);
        poke8(midi_ring_index_address(), static_cast<uint8_t>(index + 1));
    }
    resident.previous_nmi_handler();
}

bool SNDVIRTD_NMI_Event()
{
    if (!resident.device_init_complete || resident.midi_busy || resident.nmi_reentry)
        return false;
    resident.nmi_reentry = 1;
    resident.midi_busy = 1;
    schedule_event(SNDVIRTD_MIDI_Event, 0);
    resident.nmi_reentry = 0;
    return false;
}

}  // namespace sndvirtd
