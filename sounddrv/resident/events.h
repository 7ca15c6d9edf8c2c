#pragma once
// The three event routines through which the Windows driver is called back in the system
// virtual machine, and their scheduling.
#include <cstdint>

#include "vmm/client_regs.h"
#include "vmm/ddb.h"

namespace sndvirtd {

void SNDVIRTD_Stream_Event(uint32_t vm, uint32_t ref_data, vmm::Client_Reg_Struc& client);
void SNDVIRTD_DMA_Event(uint32_t vm, uint32_t ref_data, vmm::Client_Reg_Struc& client);
void SNDVIRTD_MIDI_Event(uint32_t vm, uint32_t ref_data, vmm::Client_Reg_Struc& client);

// Queues the routine for the system virtual machine, to run once it accepts interrupts.
void schedule_event(vmm::Event_Proc routine, uint32_t ref_data);
// Schedules the stream event unless one is already pending.
void schedule_stream_event(uint32_t ref_data);

}  // namespace sndvirtd
