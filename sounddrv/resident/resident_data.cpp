/*
 * load_module resets the resident state first, because the reset would zero the MIDI ring address
 * placed after it.
 */
#include "resident/resident_data.h"

#include "init/init_data.h"
#include "resident/midi_ring.h"
#include "sndvirtd.h"

namespace sndvirtd {

Resident_Data resident;

void load_module()
{
    resident = Resident_Data{};
    resident.midi_ring = place_midi_ring();
    init = initial_init_data();
}

}  // namespace sndvirtd
