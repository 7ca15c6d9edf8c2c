/*
 * Implements the VMM memory services on the simulated machine: page allocation, flattening a
 * client far pointer, and mapping a linear address back to a client address. _PageAllocate checks
 * its arguments first. When alignment is asked, it claims a run of physical pages found by the
 * helpers below, and in every case it maps fresh linear memory. Map_Flat and Map_Lin_To_VM_Addr
 * read the system VM's client registers. They use real-mode segment arithmetic when the client is
 * in V86 mode and the selector table otherwise. Each service logs its arguments on entry, before
 * it can throw or return.
 */
#include "vmm/constants.h"
#include "vmm/hex.h"
#include "vmm/machine.h"
#include "vmm/services.h"

namespace vmm {

namespace {

// True only if none of the `count` pages starting at `first` is in use; a count of zero gives
// true.
bool pages_free(const Machine& m, uint32_t first, uint32_t count)
{
    for (uint32_t p = first; p < first + count; ++p)
        if (m.physical_page_used(p))
            return false;
    return true;
}

// Lowest run of free physical pages whose first page number has no bit of the mask set
// and whose last page lies below the limit.
std::optional<uint32_t> find_physical_run(const Machine& m, uint32_t pages, uint32_t mask,
                                          uint32_t min_phys, uint32_t max_phys)
{
    // Start pages are tried upward from min_phys, so the first match is the lowest fit. The loop
    // condition keeps the run's last page, p + pages - 1, below max_phys. With mask 7, only starts
    // 0, 8, 0x10 and so on pass the mask test.
    for (uint32_t p = min_phys; p + pages <= max_phys; ++p)
        if ((p & mask) == 0 && pages_free(m, p, pages))
            return p;
    return std::nullopt;
}

}  // namespace

Page_Block _PageAllocate(uint32_t pages, uint32_t page_type, uint32_t vm, uint32_t align_mask,
                         uint32_t min_phys, uint32_t max_phys, uint32_t* phys_addr, uint32_t flags)
{
    Machine& m = Machine::current();
    m.log().service("_PageAllocate", {pages, page_type, vm, align_mask, min_phys, max_phys, flags});
    // The VM handle must match the page type: 0 for PG_SYS pages, the system VM's handle for PG_VM
    // pages.
    if (pages == 0 || (page_type != PG_SYS && page_type != PG_VM) || (page_type == PG_SYS && vm != 0) ||
        (page_type == PG_VM && vm != Machine::Sys_VM_Handle))
        throw SimulationError("_PageAllocate: bad page count, type or VM");
    const bool aligned = (flags & PageUseAlign) != 0;
    if (aligned && ((flags & PageFixed) == 0 || phys_addr == nullptr || min_phys > max_phys))
        throw SimulationError("_PageAllocate: PageUseAlign needs PageFixed, a place for the physical "
                              "address and a valid page range");
    if ((flags & PageContig) && !aligned)
        throw SimulationError("_PageAllocate: PageContig is valid only with PageUseAlign");
    // This check comes after the argument checks, so bad arguments still throw while the machine
    // is set to refuse; a refusal is a zero handle.
    if (m.refuse_page_allocate)
        return {0, 0};
    uint32_t first = 0;
    if (aligned) {
        auto run = find_physical_run(m, pages, align_mask, min_phys, max_phys);
        if (!run)
            return {0, 0};
        first = *run;
        // The run is marked used before the memory is mapped, so a later aligned request skips it.
        // The physical address is the first page number times Page_Size.
        for (uint32_t p = first; p < first + pages; ++p)
            m.use_physical_page(p);
        *phys_addr = first * Page_Size;
    }
    // An unaligned request gets linear memory only and claims no physical pages.
    const uint32_t linear = m.next_system_linear(pages);
    // Memory not asked to be cleared holds what was there before.
    m.memory().map(linear, pages * Page_Size, (flags & PageZeroInit) ? 0x00 : 0xA5);
    // The handle is a fixed offset plus the block's linear page number.
    return {0x00A10000u + linear / Page_Size, linear};
}

uint32_t Map_Flat(Client_Seg segment, Client_Off offset)
{
    Machine& m = Machine::current();
    const Client_Reg_Struc& c = m.sys_vm().client;
    const uint16_t seg = c.seg(segment);
    const uint16_t off = c.off(offset);
    m.log().service("Map_Flat", {seg, off});
    // In V86 mode the segment register holds a real-mode segment: ES 0x1234 with DI 5 gives
    // 0x12345.
    if (c.v86)
        return (uint32_t{seg} << 4) + off;
    auto d = m.selectors().find(seg);
    // Offsets up to and including the limit are valid. An unknown selector, or an offset past the
    // limit, gives 0xFFFFFFFF.
    return d && off <= d->limit ? d->base + off : 0xFFFFFFFFu;
}

std::optional<VM_Addr> Map_Lin_To_VM_Addr(uint32_t linear, uint32_t limit)
{
    Machine& m = Machine::current();
    m.log().service("Map_Lin_To_VM_Addr", {linear, limit});
    if (limit > 0xFFFF)
        throw SimulationError("Map_Lin_To_VM_Addr: limit above 64 KB");
    // `limit` is the last valid offset, so limit + 1 bytes must be mapped. An address listed in
    // refused_vm_mappings fails whatever its size.
    if (m.refused_vm_mappings.count(linear) != 0 || !m.memory().is_mapped(linear, limit + 1))
        return std::nullopt;
    if (m.sys_vm().client.v86) {
        // The whole range must lie below the conventional memory size. The address then splits
        // into a segment and a low nibble: 0x12345 gives 1234:0005.
        if (linear + limit >= Machine::Conventional_Size)
            return std::nullopt;
        return VM_Addr{static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 0xF)};
    }
    // A protected-mode client gets a new selector whose base is the address and whose limit is
    // `limit`, with offset 0.
    return VM_Addr{m.selectors().allocate(linear, limit), 0};
}

}  // namespace vmm
