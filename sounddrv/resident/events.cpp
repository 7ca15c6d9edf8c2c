#include "resident/events.h"

#include "resident/midi_ring.h"
#include "resident/resident_data.h"
#include "vmm/constants.h"
#include "vmm/services.h"

namespace sndvirtd {

namespace {

// Far-calls the callback in nested execution, with the system VM's registers kept around it;
// `pending` is cleared once the VM is ready to run the callback. A callback never registered
// is not called, and its flag is cleared all the same.
void call_back(Far_Address callback, uint8_t* pending)
{
    if (!callback.registered()) {
        if (pending)
            *pending = 0;
        return;
    }
    vmm::Client_State_Buffer saved;
    vmm::Save_Client_State(saved);
    vmm::Begin_Nest_Exec();
    if (pending)
        *pending = 0;
    vmm::Simulate_Far_Call(callback.segment, callback.offset);
    vmm::Resume_Exec();
    vmm::End_Nest_Exec();
    vmm::Restore_Client_State(saved);
}

Far_Address registered(Far_Address Registration::*callback)
{
    const Registration* r = resident.registrations.current();
    return r ? r->*callback : Far_Address{};
}

}  // namespace

void schedule_event(vmm::Event_Proc routine, uint32_t ref_data)
{
    vmm::Call_Priority_VM_Event(vmm::Time_Critical_Boost, vmm::Get_Sys_VM_Handle(), vmm::PEF_Wait_For_STI,
                                ref_data, routine, 0);
}

void schedule_stream_event(uint32_t ref_data)
{
    if (resident.stream_event_pending)
        return;
    resident.stream_event_pending = 1;
    schedule_event(SNDVIRTD_Stream_Event, ref_data);
}

void SNDVIRTD_Stream_Event(uint32_t, uint32_t, vmm::Client_Reg_Struc&)
{
    call_back(registered(&Registration::stream_callback), &resident.stream_event_pending);
}

// With a codec the DMA event is scheduled at every terminal count, so it has no flag to clear.
void SNDVIRTD_DMA_Event(uint32_t, uint32_t, vmm::Client_Reg_Struc&)
{
    const bool guarded = (resident.card_flags & Card_Codec) == 0;
    call_back(registered(&Registration::dma_callback), guarded ? &resident.dma_event_pending : nullptr);
}

// MIDI busy stays set until the callback has returned. A byte that came in while the callback
// ran scheduled nothing, so the event runs again for it rather than wait for the next NMI.
void SNDVIRTD_MIDI_Event(uint32_t, uint32_t ref_data, vmm::Client_Reg_Struc&)
{
    const uint8_t index_before = midi_ring_index();
    call_back(resident.midi_callback, nullptr);
    if (resident.midi_callback.registered() && midi_ring_index() != index_before) {
        schedule_event(SNDVIRTD_MIDI_Event, ref_data);
        return;
    }
    resident.midi_busy = 0;
}

}  // namespace sndvirtd
