#pragma once
// The shared items as the interrupt handler reads and writes them: each a byte or a 16-bit
// word, accessed whole through the linear addresses of a registration.
#include <cstdint>

#include "resident/flat_memory.h"
#include "resident/shared_table.h"

namespace sndvirtd {

class Shared_Items {
public:
    explicit Shared_Items(const Registration& registration) : r_(registration) {}

    uint8_t byte(Shared_Entry e, uint32_t index = 0) const { return peek8(r_.items[e] + index); }
    void set_byte(Shared_Entry e, uint32_t index, uint8_t value) const { poke8(r_.items[e] + index, value); }
    // The first `count` bytes of a byte item, in one block store.
    void clear_bytes(Shared_Entry e, uint32_t count) const { poke_fill(r_.items[e], count, 0); }
    uint16_t word(Shared_Entry e, uint32_t index = 0) const { return peek16(r_.items[e] + 2 * index); }
    void set_word(Shared_Entry e, uint32_t index, uint16_t value) const { poke16(r_.items[e] + 2 * index, value); }
    uint8_t rate(uint32_t stage, uint16_t sample) const { return peek8(r_.rate_tables[stage] + sample); }
    uint8_t level(uint32_t stage, uint16_t sample) const { return peek8(r_.level_tables[stage] + sample); }
    // Whether the items per sample and the stage tables reach this sample number.
    bool has_sample(uint16_t sample) const { return sample < r_.samples; }

private:
    const Registration& r_;
};

}  // namespace sndvirtd
