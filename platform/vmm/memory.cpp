/*
 * Backs the simulated linear address space with separately mmapped regions keyed by base address.
 * It also keeps the selector table that turns protected-mode selectors into a base and limit.
 * Every access resolves to a single region and throws SimulationError when unmapped. Writes call
 * the on_write hook after that check and before storing.
 */
#include "vmm/memory.h"

#include <algorithm>
#include <iterator>
#include <new>

#include <sys/mman.h>

#include "vmm/hex.h"

namespace vmm {

LinearMemory::Region::Region(uint32_t size, uint8_t fill) : size_(size)
{
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    bytes_ = static_cast<uint8_t*>(p);
    // Anonymous mappings start zeroed, so a fill of 0 needs no pass.
    if (fill != 0)
        std::fill_n(bytes_, size, fill);
}

LinearMemory::Region::~Region() { munmap(bytes_, size_); }

void LinearMemory::map(uint32_t base, uint32_t size, uint8_t fill)
{
    // The 64-bit sum catches ranges running past 4 GB, for example base 0xFFFFF000 with size
    // 0x2000.
    if (size == 0 || uint64_t{base} + size > 0x100000000ull)
        throw SimulationError("cannot map " + hex(size) + " bytes at " + hex(base));
    auto next = regions_.lower_bound(base);
    // The first region at or after base must start at or beyond base + size, and the region before
    // it must end at or before base.
    if (next != regions_.end() && next->first < base + size)
        throw SimulationError("mapping overlaps memory at " + hex(next->first));
    if (next != regions_.begin()) {
        auto prev = std::prev(next);
        if (prev->first + prev->second.size() > base)
            throw SimulationError("mapping overlaps memory at " + hex(prev->first));
    }
    regions_.try_emplace(base, size, fill);
}

uint8_t* LinearMemory::at(uint32_t linear, uint32_t size) const
{
    auto it = regions_.upper_bound(linear);
    if (it != regions_.begin()) {
        --it;
        const uint64_t offset = linear - it->first;
        // An access must fit inside one region; one straddling two adjacent regions throws.
        if (offset + size <= it->second.size())
            return it->second.bytes() + offset;
    }
    throw SimulationError("access to unmapped linear address " + hex(linear));
}

bool LinearMemory::is_mapped(uint32_t linear, uint32_t size) const
{
    try {
        at(linear, size);
        return true;
    } catch (const SimulationError&) {
        return false;
    }
}

uint8_t LinearMemory::read8(uint32_t linear) const { return *at(linear, 1); }

uint16_t LinearMemory::read16(uint32_t linear) const
{
    const uint8_t* p = at(linear, 2);
    // Little-endian: the bytes 0x34, 0x12 read as 0x1234.
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t LinearMemory::read32(uint32_t linear) const
{
    return read16(linear) | uint32_t{read16(linear + 2)} << 16;
}

void LinearMemory::write8(uint32_t linear, uint8_t value)
{
    uint8_t* p = at(linear, 1);
    if (on_write)
        on_write(linear, 1);
    *p = value;
}

void LinearMemory::write16(uint32_t linear, uint16_t value)
{
    uint8_t* p = at(linear, 2);
    if (on_write)
        on_write(linear, 2);
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

void LinearMemory::write32(uint32_t linear, uint32_t value)
{
    // Checking all four bytes first means a write never half-lands; on_write then sees two 2-byte
    // writes.
    at(linear, 4);
    write16(linear, static_cast<uint16_t>(value));
    write16(linear + 2, static_cast<uint16_t>(value >> 16));
}

void LinearMemory::fill(uint32_t linear, uint32_t size, uint8_t value)
{
    if (size == 0)
        return;
    uint8_t* p = at(linear, size);
    if (on_write)
        on_write(linear, size);
    std::fill_n(p, size, value);
}

void Selectors::define(uint16_t selector, uint32_t base, uint32_t limit)
{
    // Selectors 0 to 7 all count as null.
    if ((selector & ~7u) == 0)
        throw SimulationError("the null selector cannot describe memory");
    table_[selector] = Descriptor{base, limit};
}

uint16_t Selectors::allocate(uint32_t base, uint32_t limit)
{
    // Steps by 8 past selectors already defined, whether they were defined here or by define().
    while (table_.count(next_))
        next_ = static_cast<uint16_t>(next_ + 8);
    define(next_, base, limit);
    return next_;
}

std::optional<Descriptor> Selectors::find(uint16_t selector) const
{
    auto it = table_.find(selector);
    if (it == table_.end())
        return std::nullopt;
    return it->second;
}

}  // namespace vmm
