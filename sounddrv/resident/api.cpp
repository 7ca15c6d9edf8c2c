/*
 * Dispatches the API on AX. Functions 0 to 6 each run a handler or set a result, and any other
 * number fails. A failure sets AX to 0 and the carry flag; success clears carry. Functions 1 and 3
 * hand results back by pushing words onto the caller's stack.
 */
#include "resident/api_functions.h"
#include "resident/midi_ring.h"
#include "resident/resident_data.h"
#include "sndvirtd.h"
#include "vmm/services.h"

namespace sndvirtd {

namespace {

enum Api_Function : uint16_t {
    Register_Callbacks,
    Get_Dma_Buffer,
    No_Operation,
    Register_Midi,
    Get_Card_Flags,
    Get_Version,
    Set_Stream_Half_Length,
};

constexpr uint32_t Ring_Limit = Midi_Ring_Size - 1;
constexpr uint32_t Ring_Index_Limit = 0;  // one byte

}  // namespace

bool get_dma_buffer(vmm::Client_Reg_Struc& client)
{
    // The whole buffer is mapped for the caller. Four words are pushed: offset, segment, then the
    // physical address low and high, so the caller pops the physical high word first.
    const auto buffer = vmm::Map_Lin_To_VM_Addr(resident.buffer_linear, resident.buffer_size - 1);
    if (!buffer)
        return false;
    vmm::Simulate_Push(buffer->offset);
    vmm::Simulate_Push(buffer->segment);
    vmm::Simulate_Push(static_cast<uint16_t>(resident.buffer_physical));
    vmm::Simulate_Push(static_cast<uint16_t>(resident.buffer_physical >> 16));
    client.EAX.set_x(1);
    return true;
}

// The callback is kept even when the mappings fail; then nothing is pushed.
bool register_midi_callback(vmm::Client_Reg_Struc& client)
{
    Far_Address callback;
    // The callback is popped offset first, then segment, so the caller must push the segment
    // before the offset.
    callback.offset = vmm::Simulate_Pop();
    callback.segment = vmm::Simulate_Pop();
    resident.midi_callback = callback;
    const auto ring = vmm::Map_Lin_To_VM_Addr(resident.midi_ring, Ring_Limit);
    if (!ring)
        return false;
    const auto index = vmm::Map_Lin_To_VM_Addr(midi_ring_index_address(), Ring_Index_Limit);
    if (!index)
        return false;
    vmm::Simulate_Push(ring->offset);
    vmm::Simulate_Push(ring->segment);
    vmm::Simulate_Push(index->offset);
    vmm::Simulate_Push(index->segment);
    client.EAX.set_x(1);
    return true;
}

void SNDVIRTD_API(uint32_t, vmm::Client_Reg_Struc& client)
{
    // No_Operation and Set_Stream_Half_Length succeed without setting AX, which therefore keeps
    // the function number.
    bool done = true;
    switch (client.EAX.x()) {
    case Register_Callbacks:
        done = register_callbacks_and_table(client);
        break;
    case Get_Dma_Buffer:
        done = get_dma_buffer(client);
        break;
    case No_Operation:
        break;
    case Register_Midi:
        done = register_midi_callback(client);
        break;
    case Get_Card_Flags:
        client.EAX.set_x(1);
        client.ECX.set_x(resident.card_flags);
        break;
    case Get_Version:
        client.EAX.set_x(1);
        client.ECX.set_x(Driver_Version);
        break;
    case Set_Stream_Half_Length:
        resident.stream_half_length = client.ECX.x();
        // The stream ends are recomputed from the new half length on every call.
        resident.stream_ends = stream_ends_for(resident.stream_half_length);
        break;
    default:
        done = false;
        break;
    }
    if (!done)
        client.EAX.set_x(0);
    client.carry = !done;
}

}  // namespace sndvirtd
