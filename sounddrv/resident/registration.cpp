#include <algorithm>
#include <optional>

#include "resident/api_functions.h"
#include "resident/flat_memory.h"
#include "resident/resident_data.h"
#include "vmm/services.h"

namespace sndvirtd {

namespace {

constexpr uint32_t Unmapped = 0xFFFFFFFF;
constexpr uint32_t V86_Segment_Size = 0x10000;
constexpr uint32_t Table_Size = Far_Pointer_Size * Shared_Entry_Count;

// Where a far pointer of the caller leads: its linear address, and how many bytes from there
// its segment still covers.
struct Mapped {
    uint32_t linear;
    uint32_t reach;
};

Far_Address pop_far_address()
{
    Far_Address a;
    a.offset = vmm::Simulate_Pop();
    a.segment = vmm::Simulate_Pop();
    return a;
}

uint32_t reach(const vmm::Client_Reg_Struc& client, Far_Address a)
{
    if (client.v86)
        return V86_Segment_Size - a.offset;
    const std::optional<uint32_t> limit = segment_limit(a.segment);
    return limit && *limit >= a.offset ? *limit - a.offset + 1 : 0;
}

// Maps a far pointer of the caller through its ES:DI, where it stays afterwards.
std::optional<Mapped> map_far_pointer(vmm::Client_Reg_Struc& client, Far_Address a)
{
    client.ES = a.segment;
    client.EDI.set_x(a.offset);
    const uint32_t linear = vmm::Map_Flat(vmm::Client_Seg::ES, vmm::Client_Off::DI);
    if (linear == Unmapped)
        return std::nullopt;
    return Mapped{linear, reach(client, a)};
}

// Maps the far pointer stored at `at` (offset, then segment). Its segment must cover the
// item's whole fixed size; an item per sample bounds the sample numbers instead.
std::optional<uint32_t> map_item(vmm::Client_Reg_Struc& client, uint32_t at, Item_Size size, Registration& next)
{
    const std::optional<Mapped> item = map_far_pointer(client, {peek16(at + 2), peek16(at)});
    if (!item || item->reach < size.fixed)
        return std::nullopt;
    if (size.per_sample != 0)
        next.samples = std::min(next.samples, item->reach / size.per_sample);
    return item->linear;
}

template <std::size_t N, typename Size_Of>
bool map_pointer_array(vmm::Client_Reg_Struc& client, uint32_t linear, std::array<uint32_t, N>& into,
                       Registration& next, Size_Of size_of)
{
    for (std::size_t i = 0; i < N; ++i) {
        const uint32_t at = linear + static_cast<uint32_t>(i) * Far_Pointer_Size;
        const std::optional<uint32_t> item = map_item(client, at, size_of(i), next);
        if (!item)
            return false;
        into[i] = *item;
    }
    return true;
}

Item_Size entry_size(std::size_t e) { return item_size(static_cast<Shared_Entry>(e)); }
Item_Size stage_table_size(std::size_t) { return {0, 1}; }

}  // namespace

// Nothing of a registration is used until all of it is mapped and checked; one that fails
// leaves the previous one in force.
bool register_callbacks_and_table(vmm::Client_Reg_Struc& client)
{
    Registration& next = resident.registrations.spare();
    next.stream_callback = pop_far_address();
    next.dma_callback = pop_far_address();
    next.samples = Sample_Numbers;
    const std::optional<Mapped> table = map_far_pointer(client, pop_far_address());
    if (!table || table->reach < Table_Size ||
        !map_pointer_array(client, table->linear, next.items, next, entry_size) ||
        !map_pointer_array(client, next.items[Rate_Tables], next.rate_tables, next, stage_table_size) ||
        !map_pointer_array(client, next.items[Level_Tables], next.level_tables, next, stage_table_size))
        return false;
    resident.registrations.switch_to_spare();
    client.EAX.set_x(1);
    return true;
}

}  // namespace sndvirtd
