#pragma once
// Simulated linear memory and the selectors that describe parts of it. Every access outside
// mapped memory raises a SimulationError, so a stray pointer fails the test.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "vmm/error.h"

namespace vmm {

class LinearMemory {
public:
    void map(uint32_t base, uint32_t size, uint8_t fill = 0);
    bool is_mapped(uint32_t linear, uint32_t size) const;
    uint8_t read8(uint32_t linear) const;
    uint16_t read16(uint32_t linear) const;
    uint32_t read32(uint32_t linear) const;
    void write8(uint32_t linear, uint8_t value);
    void write16(uint32_t linear, uint16_t value);
    void write32(uint32_t linear, uint32_t value);
    // One block store (REP STOSB): `size` bytes from `linear` on take the value.
    void fill(uint32_t linear, uint32_t size, uint8_t value);
    // Runs before each write with the bytes it will change: a test watches who writes where.
    std::function<void(uint32_t linear, uint32_t size)> on_write;

private:
    // A region's bytes are mapped from the system, which supplies each page, zeroed, when it is
    // first touched: a large region that is mostly unused costs next to nothing.
    class Region {
    public:
        Region(uint32_t size, uint8_t fill);
        ~Region();
        Region(const Region&) = delete;
        Region& operator=(const Region&) = delete;
        uint8_t* bytes() const { return bytes_; }
        uint32_t size() const { return size_; }

    private:
        uint8_t* bytes_;
        uint32_t size_;
    };
    uint8_t* at(uint32_t linear, uint32_t size) const;
    std::map<uint32_t, Region> regions_;
};

struct Descriptor {
    uint32_t base;
    uint32_t limit;
};

class Selectors {
public:
    void define(uint16_t selector, uint32_t base, uint32_t limit);
    uint16_t allocate(uint32_t base, uint32_t limit);
    std::optional<Descriptor> find(uint16_t selector) const;

private:
    std::map<uint16_t, Descriptor> table_;
    uint16_t next_ = 0x0107;  // LDT selectors, ring 3
};

}  // namespace vmm
