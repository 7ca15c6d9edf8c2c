#include <optional>

#include "resident/api_functions.h"
#include "resident/flat_memory.h"
#include "resident/resident_data.h"
#include "vmm/services.h"

namespace sndvirtd {

namespace {

constexpr uint32_t Unmapped = 0xFFFFFFFF;
constexpr uint32_t Far_Pointer_Size = 4;

Far_Address pop_far_address()
{
    Far_Address a;
    a.offset = vmm::Simulate_Pop();
    a.segment = vmm::Simulate_Pop();
    return a;
}

// Maps a far pointer of the caller through its ES:DI, where it stays afterwards.
std::optional<uint32_t> map_far_pointer(vmm::Client_Reg_Struc& client, Far_Address a)
{
    client.ES = a.segment;
    client.EDI.set_x(a.offset);
    const uint32_t linear = vmm::Map_Flat(vmm::Client_Seg::ES, vmm::Client_Off::DI);
    return linear == Unmapped ? std::nullopt : std::optional<uint32_t>(linear);
}

// A far pointer stored in memory: offset, then segment.
Far_Address far_pointer_at(uint32_t linear) { return {peek16(linear + 2), peek16(linear)}; }

template <std::size_t N>
bool map_pointer_array(vmm::Client_Reg_Struc& client, uint32_t linear, std::array<uint32_t, N>& into)
{
    for (std::size_t i = 0; i < N; ++i) {
        const auto mapped = map_far_pointer(client, far_pointer_at(linear + static_cast<uint32_t>(i) * Far_Pointer_Size));
        if (!mapped)
            return false;
        into[i] = *mapped;
    }
    return true;
}

}  // namespace

// Nothing of a registration is used until all of it is mapped; one that cannot be mapped
// leaves the previous one in force.
bool register_callbacks_and_table(vmm::Client_Reg_Struc& client)
{
    Registration& next = resident.registrations.spare();
    next.stream_callback = pop_far_address();
    next.dma_callback = pop_far_address();
    const auto table = map_far_pointer(client, pop_far_address());
    if (!table || !map_pointer_array(client, *table, next.items) ||
        !map_pointer_array(client, next.items[Rate_Tables], next.rate_tables) ||
        !map_pointer_array(client, next.items[Level_Tables], next.level_tables))
        return false;
    resident.registrations.switch_to_spare();
    client.EAX.set_x(1);
    return true;
}

}  // namespace sndvirtd
